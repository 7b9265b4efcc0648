/*
 * Both ends of the command-line hand-off: the later start makes its file arguments absolute and
 * passes them over the socket, and the running instance turns each argument into one WM_COPYDATA
 * message to its main window, whose handler gathers them into NV.ParameterString and asks for
 * playback after the last.
 */
#include "ui/shell/instance_hand_off.h"

#include <filesystem>

#include "core/global_records.h"
#include "core/instance_control.h"
#include "platform/message_dispatch.h"
#include "platform/single_instance.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

std::string ThePriorString;

namespace {

constexpr uint16_t kNotLastArgument = 1;
constexpr uint16_t kLastArgument = 2;
constexpr size_t kParameterStringMax = 255;

std::vector<std::string> AbsoluteFileArguments(const std::vector<std::string>& arguments) {
    std::vector<std::string> out;
    for (const std::string& a : arguments) {
        std::error_code ec;
        // An argument that is not an existing file, or whose check or conversion sets the error
        // code, passes unchanged.
        const bool file = std::filesystem::is_regular_file(a, ec);
        const std::string absolute = file ? std::filesystem::absolute(a, ec).string() : a;
        out.push_back(ec ? a : absolute);
    }
    return out;
}

}  // namespace

bool LookForPrevWnd(const std::vector<std::string>& arguments) {
    const std::string socket = InstanceSocketPath();
    return !socket.empty() &&
           HandOffToRunningInstance(socket, JMVR_UNIQUE_ID, AbsoluteFileArguments(arguments));
}

bool SendCopyDataToPriorInstance(HWND window, const std::vector<std::string>& arguments) {
    LRESULT answer = 0;
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The receiver gets its own zero-terminated copy, as a message would.
        const std::string copy = arguments[i];
        const uint64_t position = i + 1;
        COPYDATASTRUCT data{};
        // With three arguments, the second gets (2 << 16) + 1 = 131073 and the third (3 << 16) + 2
        // = 196610.
        data.dwData =
            (position << 16) + (i + 1 == arguments.size() ? kLastArgument : kNotLastArgument);
        data.cbData = static_cast<uint32_t>(copy.size() + 1);
        data.lpData = copy.c_str();
        // Only the last message's answer decides the result.
        answer = SendMessage(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    }
    return !arguments.empty() && answer == kCopyDataAccepted;
}

LRESULT ReceiveCopyData(HWND mainWindow, const COPYDATASTRUCT* data) {
    if (data == nullptr || data->lpData == nullptr)
        return 0;
    const auto code = static_cast<uint16_t>(data->dwData & 0xFFFF);
    if (code != kNotLastArgument && code != kLastArgument)
        return 0;
    const auto* bytes = static_cast<const char*>(data->lpData);
    size_t length = 0;
    // The scan stops at cbData, so text without a terminator is read within its stated size.
    while (length < data->cbData && bytes[length] != '\0')
        ++length;
    const std::string text(bytes, length);
    if (text.empty())
        return 0;
    const auto position = static_cast<uint16_t>((data->dwData >> 16) & 0xFFFF);
    // Position 1 starts a new string; later ones append after a space, skipped when equal to the
    // argument just before, and the result is cut to 255 characters.
    if (position == 1)
        NV->ParameterString = std::string_view(text).substr(0, kParameterStringMax);
    else if (text != ThePriorString)
        NV->ParameterString =
            (NV->ParameterString.str() + " " + text).substr(0, kParameterStringMax);
    ThePriorString = text.substr(0, kParameterStringMax);
    if (code == kLastArgument)
        SendMessage(mainWindow, kPlayThisSongOrStyleMessage, kHandOffPlayRequest,
                    reinterpret_cast<LPARAM>(&NV->ParameterString));
    return kCopyDataAccepted;
}
