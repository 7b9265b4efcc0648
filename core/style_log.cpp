/*
 * Gathers the style log of one play in a shared list created on first use. StyleTxtInit clears it
 * and writes a header, StyleTxtmessage appends lines while the log is on, and StyleTxtDone saves
 * the list to a numbered file in the data folder and may open it through a replaceable opener.
 * Every entry point checks the JVStyleLog preference first.
 */
#include "core/style_log.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <utility>

#include "core/files/folder_locations.h"
#include "core/files/safe_save.h"
#include "core/globals_gen.h"
#include "core/program_launch.h"
#include "core/records_gen.h"

std::unique_ptr<TStringList8> StyleTxtStringList;
int32_t StyleLogCount = 0;

namespace {

constexpr int32_t kMaxLogNumber = 100;
constexpr size_t kTitleCut = 65;
constexpr size_t kLineCut = 255;

void OpenWithViewer(const std::string& path) {
    RunThisApplication(0, path);
}

StyleLogOpener& Opener() {
    static StyleLogOpener opener = OpenWithViewer;
    return opener;
}

TStringList8& List() {
    if (!StyleTxtStringList)
        StyleTxtStringList = std::make_unique<TStringList8>();
    return *StyleTxtStringList;
}

std::string SongLine() {
    // The "Song=" part is cut to 65 characters before the song and style names are added; the
    // whole line is then cut to 255.
    std::string line = ("Song=" + SongTitle.str()).substr(0, kTitleCut);
    line += " " + NewVar->gUserSongNameBig.str() + ", style= " + NV->gUserSTYNameBig.str();
    return line.substr(0, kLineCut);
}

// ISO 8601 local date and time, the same on every machine and language.
std::string DateLine() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the local record rather than a shared static one.
    localtime_r(&now, &local);
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return "Date=" + std::string(text, n);
}

}  // namespace

bool StyleTxtEnabled() {
    return JVWI && JVWI->JVStyleLog != 0;
}

bool StyleTxtPopups() {
    return JVWI && JVWI->JVStyleLog > 1;
}

void StyleTxtmessage(std::string_view line) {
    if (StyleTxtEnabled())
        List().Add(line);
}

void StyleTxtInit() {
    if (!StyleTxtEnabled())
        return;
    TStringList8& list = List();
    list.Clear();
    list.Add(
        ";StyleMaker menu item Styles-Write JVStyleLog.txt file-Display JVStyleLog.txt in Notepad "
        "with each play will cause this to be displayed with every press of PLAY");
    list.Add(
        ";StyleMaker menu item Styles-Write JVStyleLog.txt-Write JVStyleLog.txt to disk only will "
        "cause this file to be written to disk as JVStyleLog##.txt where ## is from 0-99");
    list.Add("");
    list.Add(SongLine());
    list.Add("");
    list.Add(DateLine());
    list.Add("");
}

void StyleTxtDone() {
    if (!StyleTxtEnabled())
        return;
    const std::string text = List().GetText();
    // The number advances before the save, whether or not the save succeeds.
    StyleLogCount = std::min(StyleLogCount + 1, kMaxLogNumber);
    const std::string folder = DataPathSlash();
    std::error_code ec;
    // Errors are ignored here; a folder that cannot be made shows up as a failed save below.
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "JVStyleLog" + std::to_string(StyleLogCount) + ".txt";
    if (SaveFileSafely(path, text.data(), text.size()).ok() && StyleTxtPopups())
        Opener()(path);
}

void SetStyleLogOpener(StyleLogOpener opener) {
    // An empty function is replaced by the viewer, so Opener never holds an empty function.
    Opener() = opener ? std::move(opener) : StyleLogOpener(OpenWithViewer);
}
