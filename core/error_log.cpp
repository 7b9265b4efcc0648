/*
 * Builds one log entry from the program version, the local date and time and the given text, and
 * appends it to the log file, creating the log's folder first.
 */
#include "core/error_log.h"

#include <time.h>

#include <exception>
#include <filesystem>

#include "core/files/file_tools.h"
#include "core/files/folder_locations.h"
#include "core/files/io_result.h"
#include "core/files/native_path.h"
#include "core/machine_state.h"
#include "core/text_routines.h"

namespace {

std::string ShortVersionString() {
    const ProgramVersion v = JamveraVersion();
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
}

std::string Now() {
    const time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    char text[40];
    strftime(text, sizeof text, "%Y-%m-%d,%H:%M:%S", &local);
    return text;
}

}  // namespace

std::string ErrorLogPath() {
    return DataPathSlash() + "Logs/JVWERROR.LOG";
}

void AddToErrorLog(std::string_view text) {
    std::string entry =
        " \n(" + ShortVersionString() + ") " + Now() + " - " + std::string(text.substr(0, 255));
    // This is true both while unwinding and inside a catch handler. The address is this function's
    // return address, that is, a point in its caller.
    if (std::uncaught_exceptions() > 0 || std::current_exception()) {
        const auto address = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
        entry += " at: " + HexStringBE(&address, sizeof address);
    }
    entry += "\n";
    const std::string path = ErrorLogPath();
    // The log's folder is made when missing, so that no entry is lost.
    std::error_code ec;
    std::filesystem::create_directories(NativePath(path).parent_path(), ec);
    FileAppendBlock(entry.data(), static_cast<int64_t>(entry.size()), path);
    // Reading the I/O result clears it, so a failed append is neither reported nor left for the
    // next file check.
    IOResult();
}
