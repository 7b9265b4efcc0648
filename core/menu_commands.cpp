/*
 * Runs menu commands by message to the main window and opens help. A command id is sent first as
 * its own message at kMenuCommandBase plus the id, then as a parameter to the range router. An
 * HTML help file opens in the browser; any other falls back to launching an external viewer after
 * a one-time notice.
 */
#include "core/menu_commands.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/message_dispatch.h"

bool ShowedJVGHelpFailureMessage = false;
uint64_t InstanceToFind = 0;
HWND FoundHWndOfInstance = 0;

int64_t MenuItem(int32_t idNum) {
    const LRESULT r = SendMessage(GWindow, kMenuCommandBase + static_cast<UINT>(idNum), 0, 0);
    // Only the low 32 bits are tested: nonzero means the command's own handler took it, and the
    // router is not asked.
    if (static_cast<uint32_t>(r) != 0) {
        return r;
    }
    return SendMessage(GWindow, kRangeRouterMessage, static_cast<WPARAM>(idNum), 0);
}

bool PostMenuItem(int32_t idNum) {
    PostMessage(GWindow, kMenuCommandBase + static_cast<UINT>(idNum), 0, 0);
    // Both posts go out; the answer reflects only the router post.
    return PostMessage(GWindow, kRangeRouterMessage, static_cast<WPARAM>(idNum), 0);
}

bool PostMenuItemForSure(int32_t idNum) {
    PostMessageForSure(GWindow, kMenuCommandBase + static_cast<UINT>(idNum), 0, 0);
    return PostMessageForSure(GWindow, kRangeRouterMessage, static_cast<WPARAM>(idNum), 0);
}

namespace {

std::string UpperExtension(const std::string& fileName) {
    std::string ext = std::filesystem::path(fileName).extension().string();
    if (!ext.empty()) {
        // The leading dot is dropped, so "Guide.chm" gives "CHM" and a name without extension
        // gives an empty text.
        ext.erase(0, 1);
    }
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

bool IsHtmlHelp(const std::string& fileName) {
    const std::string ext = UpperExtension(fileName);
    return ext == "CHM" || ext == "HTM" || ext == "HTML";
}

// The system's old help viewer call; there is none here, so it fails and the
// fallback path runs.
bool WinHelp(HWND, const std::string&, uint32_t, uint32_t) {
    return false;
}

}  // namespace

std::string HtmlHelpPage(const std::string& helpFileName, uint32_t command, uint32_t data) {
    if (!IsHtmlHelp(helpFileName)) {
        return {};
    }
    namespace fs = std::filesystem;
    fs::path main(helpFileName);
    if (UpperExtension(helpFileName) == "CHM") {
        // A compiled help file is looked up as the HTML page of the same stem beside it.
        main.replace_extension(".html");
    }
    if (command == HELP_CONTEXT && data != 0) {
        fs::path topic = main;
        // A topic page is the stem, an underscore and the number: for help.html and context 12
        // that is help_12.html, used only when it exists as a regular file.
        topic.replace_filename(main.stem().string() + "_" + std::to_string(data) + ".html");
        std::error_code error;
        if (fs::is_regular_file(topic, error)) {
            return topic.string();
        }
    }
    return main.string();
}

bool VTWinHelp(HWND wnd, const std::string& helpFile, uint32_t command, uint32_t data) {
    // The program's own help setting picks the path; helpFile reaches only the old viewer call.
    const std::string programHelp = NewVar2 ? std::string(NewVar2->JVWHelpFileName.text()) : "";
    if (IsHtmlHelp(programHelp)) {
        if (command == HELP_QUIT) {
            return true;  // a browser page has nothing to close
        }
        return BrowseTo(wnd, HtmlHelpPage(programHelp, command, data)) > 32;
    }
    if (WinHelp(wnd, helpFile, command, data)) {
        return true;
    }
    // The flag is global, so the notice appears once per run.
    if (!ShowedJVGHelpFailureMessage) {
        PauseMessage(EnglishSR(20508));
        ShowedJVGHelpFailureMessage = true;
    }
    if (command == HELP_CONTEXT || command == HELP_QUIT || command == HELP_INDEX) {
        // The viewer gets "-N" and the context number, "-N7" for 7, followed by the program's help
        // file.
        const std::string contextArgument = ("-N" + std::to_string(data)).substr(0, 255);
        if (NewVar && NewVar->NTHelpFileExecutableHandle != 0) {
            // A viewer found from the recorded handle is sent WM_CLOSE first; for HELP_QUIT that
            // is the only step.
            if (const HWND viewer = FindInstanceWindow(NewVar->NTHelpFileExecutableHandle)) {
                SendMessage(viewer, WM_CLOSE, 0, 0);
            }
        }
        if (command != HELP_QUIT &&
            LaunchProgramWithArguments("Winhlp32.exe", {contextArgument, programHelp}) && NewVar) {
            NewVar->NTHelpFileExecutableHandle = 33;
        }
    }
    return true;
}

HWND FindInstanceWindow(uint64_t instance) {
    PauseMessage("Warning: FindInstanceWindow requires a valid THandle. See comments in jvwutils.");
    InstanceToFind = instance;
    FoundHWndOfInstance = 0;
    LaunchEnumWindowsToFindInstance();
    return FoundHWndOfInstance;
}

// Windows of other programs are not listed here, and none of the program's
// own windows belongs to another instance, so the search finds nothing.
void LaunchEnumWindowsToFindInstance() {}

bool EnumInSearchOfInstanceWindow(HWND window, int64_t lParam) {
    // Answers false, stopping the enumeration, once a window matches InstanceToFind.
    if (static_cast<uint64_t>(lParam) == InstanceToFind) {
        FoundHWndOfInstance = window;
    }
    return FoundHWndOfInstance == 0;
}

bool JapaneseDOCSNeeded() {
    return false;
}

void DisplayJapaneseDOC(int32_t num) {
    XLaunchApplication(JVWBootPathSlash() + "HELPJ" + std::to_string(num) + ".DOC", nullptr, 1);
}
