/*
 * Wraps single open-act-close steps on named files: block reads and writes of at most 32,768
 * bytes, size, existence, and the last-write stamp in packed DOS form. The block steps and
 * FileExists clear the thread's I/O result before returning, so callers learn of failure from the
 * return value. CopyFileWX chains these steps: it checks both names, reads the source into one
 * heap block, writes that block to the new name, then copies the stamp across.
 */
#include "core/files/closed_file_io.h"

#include <sys/stat.h>
#include <time.h>
#include <utime.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "core/files/dos_errors.h"
#include "core/files/file_stream.h"
#include "core/files/io_result.h"
#include "core/files/native_path.h"
#include "core/files/path_names.h"

namespace fs = std::filesystem;

int32_t PackDosDateTime(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    tm local{};
    if (!localtime_r(&t, &local))
        return 0;
    int year = local.tm_year + 1900;
    // Earlier moments pack as year offset 0, month 1, day 1 and a zero time half, which is the
    // first value the format holds.
    if (year < 1980)
        return (1 << 5 | 1) << 16;  // 1 January 1980
    // 2107 is the last year the 7-bit offset holds (1980 + 127), so later moments become the last
    // two-second step of that year.
    if (year > 2107) {
        year = 2107;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 58;
    }
    // The year offset goes in bits 9 to 15, the month 1 to 12 in bits 5 to 8 and the day in bits 0
    // to 4. The time half keeps seconds halved, so 17:30:45 packs as 17<<11 | 30<<5 | 22.
    const uint32_t date = ((year - 1980) << 9) | ((local.tm_mon + 1) << 5) | local.tm_mday;
    const uint32_t time = (local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2);
    return static_cast<int32_t>((date << 16) | time);
}

int64_t UnpackDosDateTime(int32_t packed) {
    const auto bits = static_cast<uint32_t>(packed);
    tm local{};
    // tm_year counts from 1900, so 80 is added to the offset from 1980. Seconds are doubled back,
    // so odd seconds are lost on a round trip.
    local.tm_year = static_cast<int>((bits >> 25) & 0x7F) + 80;
    local.tm_mon = static_cast<int>((bits >> 21) & 0x0F) - 1;
    local.tm_mday = static_cast<int>((bits >> 16) & 0x1F);
    local.tm_hour = static_cast<int>((bits >> 11) & 0x1F);
    local.tm_min = static_cast<int>((bits >> 5) & 0x3F);
    local.tm_sec = static_cast<int>(bits & 0x1F) * 2;
    // -1 lets mktime decide whether daylight saving applied at that moment.
    local.tm_isdst = -1;
    return static_cast<int64_t>(mktime(&local));
}

uint16_t Filecopy::BlockReadFromClosedFileToArray(std::string_view name, Block& buffer,
                                                  uint16_t count, int32_t offset, bool zeroIt) {
    // A count above the block's size is cut to it, so the read never runs past the array.
    const uint16_t wanted = std::min<uint16_t>(count, kBlockSize);
    if (zeroIt)
        std::memset(buffer.data(), 0, wanted);
    auto file = Wtpjvw::ResetRead(name);
    uint16_t done = 0;
    // A negative offset, or one at or beyond the end, reads nothing and returns 0. An empty file
    // never yields bytes.
    if (file && offset >= 0 && offset < file->Size() && file->Seek(offset)) {
        done = static_cast<uint16_t>(file->Read(buffer.data(), wanted));
    }
    // The file is closed before the I/O result is read, so an error from closing is cleared along
    // with any from opening.
    file.reset();
    IOResult();
    return done;
}

uint16_t Filecopy::BlockWriteFromArrayToClosedFile(std::string_view name, const Block& buffer,
                                                   uint16_t count, int32_t offset) {
    const uint16_t wanted = std::min<uint16_t>(count, kBlockSize);
    std::error_code ec;
    const bool exists = fs::exists(NativePath(name), ec);
    // An existing file is opened read-write rather than created, so its bytes outside the written
    // range stay.
    auto file = FileStream::Open(name, exists ? fmOpenReadWrite : fmCreate);
    const bool ok =
        file && offset >= 0 && file->Seek(offset) && file->Write(buffer.data(), wanted) == wanted;
    file.reset();
    IOResult();
    return ok ? wanted : 0;
}

int64_t Filecopy::SizeOfClosedFile(std::string_view name) {
    return ::SizeOfClosedFile(name);
}

int32_t Filecopy::GetFileTimeDate(std::string_view name) {
    struct stat st {};
    if (name.empty() || stat(NativePath(name).c_str(), &st) != 0) {
        SetIOResultFromErrno();
        return 0;
    }
    return PackDosDateTime(st.st_mtime);
}

void Filecopy::SetFileTimeDate(std::string_view name, int32_t packed) {
    const std::string path = NativePath(name).string();
    struct stat st {};
    if (name.empty() || stat(path.c_str(), &st) != 0)
        return;
    // The access time is kept; only the modification time is set from the packed stamp.
    const utimbuf times{st.st_atime, static_cast<time_t>(UnpackDosDateTime(packed))};
    utime(path.c_str(), &times);
}

bool Filecopy::FileExists(std::string_view name) {
    // Existence here means the file can be opened for reading, so a present but unreadable file
    // counts as missing.
    const bool ok = Wtpjvw::ResetRead(name) != nullptr;
    IOResult();
    return ok;
}

bool Filecopy::SafeClose(std::unique_ptr<FileStream>& file) {
    return Utils::SafeClose(file);
}

bool Filecopy::CopyFileWX(std::string_view sourceFolder, std::string_view destinationFolder,
                          std::string_view name, int32_t& error, int32_t resource,
                          int32_t resourceSize, int32_t packedDateTime) {
    error = 0;
    const std::string source = Qsdlib::AddBackSlash(sourceFolder) + std::string(name);
    const std::string destination = Qsdlib::AddBackSlash(destinationFolder) + std::string(name);
    // The existence checks apply only when copying from a file.
    if (resource < 1) {
        if (!ThisFIleExists(source)) {
            error = -1;
            return false;
        }
        if (ThisFIleExists(destination)) {
            error = -3;
            return false;
        }
    }
    auto buffer = std::make_unique<Block>();
    int64_t size = 0;
    int32_t stamp = packedDateTime;
    if (resource < 1) {
        size = SizeOfClosedFile(source);
        // A source larger than one block is refused before reading, so the 16-bit counts below
        // hold its size.
        if (size > kBlockSize) {
            error = -6;
            return false;
        }
        stamp = GetFileTimeDate(source);
        // The block is zeroed first, and a read shorter than the file's size fails the copy.
        if (BlockReadFromClosedFileToArray(source, *buffer, static_cast<uint16_t>(size), 0, true) !=
            size) {
            error = -4;
            return false;
        }
    } else {
        // The program's raw data resources are data files of this project
        // that are not made yet: nothing can be read.
        if (resourceSize > kBlockSize) {
            error = -6;
            return false;
        }
        error = -4;
        return false;
    }
    if (BlockWriteFromArrayToClosedFile(destination, *buffer, static_cast<uint16_t>(size), 0) !=
        size) {
        error = -5;
        return false;
    }
    // The stamp is set only after a full write, and for a file source it is that source's own
    // stamp.
    SetFileTimeDate(destination, stamp);
    return true;
}
