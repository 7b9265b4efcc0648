/*
 * Maps DOS-style error codes to English texts and offers two sets of checks. Fileprocs keeps the
 * low byte of the last code and always shows a failure; Utils keeps the code and its text and
 * shows them only on request. Both read the pending I/O result, which clears it. Beside them sit
 * by-name erase, existence and attribute helpers.
 */
#include "core/files/dos_errors.h"

#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "core/files/closed_file_io.h"
#include "core/files/file_stream.h"
#include "core/files/io_result.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"
#include "platform/user_notices.h"

namespace fs = std::filesystem;

std::string DosErrorText(int32_t code) {
    static const std::map<int32_t, const char*> kTexts = {
        {2, "File Not Found"},
        {3, "Path Not Found"},
        {4, "Too Many Open Files"},
        {5, "File Access Denied"},
        {6, "Invalid File Handle"},
        {8, "Not Enough Memory"},
        {10, "Invalid Environment"},
        {11, "Invalid Format"},
        {15, "Invalid Drive"},
        {17, "Can't Rename Across Drives"},
        {18, "No More Files"},
        {100, "Unexpected End of File"},
        {101, "Disk Full"},
        {102, "File Not Assigned"},
        {103, "File Not Open"},
        {104, "File Not Open for Input"},
        {105, "File Not Open for Output"},
        {150, "Disk is Write Protected"},
        {152, "Drive not Ready"},
        {154, "CRC Error in Data"},
        {156, "Disk Seek Error"},
        {157, "Unknown Media Type"},
        {158, "Sector Not Found"},
        {160, "Device write fault"},
        {161, "Device read fault"},
        {162, "Hardware failure"},
        {255, "File has invalid data"},
    };
    const auto it = kTexts.find(code);
    // Codes outside the table, negative ones included, read as "Error: " followed by the number.
    return it == kTexts.end() ? "Error: " + std::to_string(code) : std::string(it->second);
}

uint8_t Fileprocs::FileError = 0;

void Fileprocs::DosError(int32_t code) {
    IOResult();
    Notices().showMessage(DosErrorText(code), "Error");
}

bool Fileprocs::ErrorCheck() {
    const int code = IOResult();
    // Only the low byte is kept, so the value fits the 8-bit field.
    FileError = static_cast<uint8_t>(code & 0xFF);
    if (code == 0)
        return true;
    DosError(FileError);
    return false;
}

std::unique_ptr<FileStream> Fileprocs::ResetRead(std::string_view name) {
    return Wtpjvw::ResetRead(name);
}

int32_t Fileprocs::GetFileTimeDate(std::string_view name) {
    const int32_t stamp = Filecopy::GetFileTimeDate(name);
    IOResult();
    return stamp;
}

int32_t Utils::ErrorCheckErrNum = 0;
std::string Utils::ErrorCheckErrStr = "No Error";

void Utils::DosError(int32_t code, bool showErrMsgDlg) {
    IOResult();
    ErrorCheckErrStr = DosErrorText(code);
    if (showErrMsgDlg)
        Notices().showMessage(ErrorCheckErrStr, "File Error");
}

bool Utils::ErrorCheck(bool showErrMsgDlg) {
    ErrorCheckErrNum = IOResult();
    if (ErrorCheckErrNum != 0) {
        DosError(ErrorCheckErrNum, showErrMsgDlg);
        return false;
    }
    // A passing check resets the text, so a stale message does not outlive its error.
    ErrorCheckErrStr = "No Error";
    return true;
}

int64_t Utils::SizeOfFile(std::string_view name) {
    return Qsdlib::SizeOfFile(name);
}

bool Utils::SafeClose(std::unique_ptr<FileStream>& file) {
    // Destroying the stream closes the file, so the result of the close is what this check
    // reports.
    file.reset();
    return IOResult() == 0;
}

bool EraseAnyFile(std::string_view name) {
    std::error_code ec;
    const fs::path path = NativePath(name);
    // symlink_status makes a dangling link count as present, so the link itself is removed. An
    // empty name counts as already gone.
    if (name.empty() || !fs::exists(fs::symlink_status(path, ec)))
        return true;
    // Clearing read-only first lets the removal of a protected file go ahead.
    ClearFileAttributes(name);
    if (!fs::remove(path, ec) || ec) {
        SetIOResult(DosErrorOfErrno(ec.value()));
        IOResult();
        return false;
    }
    return true;
}

bool ThisFIleExists(std::string_view name) {
    std::error_code ec;
    return !name.empty() && fs::exists(NativePath(name), ec);
}

void ClearFileAttributes(std::string_view name) {
    std::error_code ec;
    const fs::path path = NativePath(name);
    if (fs::exists(path, ec)) {
        // Only owner write is added; the other permission bits stay as they are.
        fs::permissions(path, fs::perms::owner_write, fs::perm_options::add, ec);
    }
    IOResult();
}
