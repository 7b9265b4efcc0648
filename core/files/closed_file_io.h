// Operations on a file that is not open: each opens the file by name, does
// one thing and closes it again. Copies through `Filecopy::CopyFileWX` are
// for small support files (at most 32,768 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class FileStream;

namespace Filecopy {

inline constexpr int kBlockSize = 32768;
using Block = std::array<uint8_t, kBlockSize>;

// Reads up to `count` bytes (at most the block's size) from `offset`; with
// `zeroIt` the first `count` bytes of the block are cleared first. The bytes
// read; 0 when the file cannot be opened or the offset is not in the file.
uint16_t BlockReadFromClosedFileToArray(std::string_view name, Block& buffer, uint16_t count,
                                        int32_t offset, bool zeroIt);
// Writes `count` bytes at `offset` (other bytes of an existing file stay); a
// missing file is created. The count, or 0 on any failure.
uint16_t BlockWriteFromArrayToClosedFile(std::string_view name, const Block& buffer, uint16_t count,
                                         int32_t offset);
int64_t SizeOfClosedFile(std::string_view name);
// The last-write time in the packed DOS form (date in the high 16 bits), in
// local time; 0 when the file cannot be opened.
int32_t GetFileTimeDate(std::string_view name);
void SetFileTimeDate(std::string_view name, int32_t packed);
bool FileExists(std::string_view name);
bool SafeClose(std::unique_ptr<FileStream>& file);
// Copies folder + name into another folder, keeping the date and time; the
// destination must not exist. With `resource` above 0 the program's raw
// data resource of that number is written instead. `error`: 0, -1 source
// missing, -2 no memory, -3 destination exists, -4 source not read whole,
// -5 destination not written whole, -6 larger than 32,768 bytes.
bool CopyFileWX(std::string_view sourceFolder, std::string_view destinationFolder,
                std::string_view name, int32_t& error, int32_t resource, int32_t resourceSize,
                int32_t packedDateTime);

}  // namespace Filecopy

// The packed DOS date and time of a moment given as seconds since 1970
// (local time); the years before 1980 and after 2107 are clamped.
int32_t PackDosDateTime(int64_t unixSeconds);
int64_t UnpackDosDateTime(int32_t packed);
