// The record stream of a song file after its events: the note lyrics as
// 14-byte records of kind 241 (the lyric event, then its text in 12-byte
// pieces) and typed data chunks of kind 242 (a 14-byte header with the type
// and the payload length, then the payload) for everything the settings
// area has no room for.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "song/files/read_problems.h"

class ByteSource;

using MetaHeader = std::array<uint8_t, 14>;

// The lyric document read from the song, until the opened hook hands it to
// the lyric window (LyricViewPointer / LyricViewSize).
extern std::vector<uint8_t> LyricView;
// The mask of the song memo's summary text (chunk 218).
constexpr uint8_t kSummaryMask = 0x4A;

// A chunk header: kind 242, the type, the length, byte 6 and the track
// flags; when `out` is given the 14 bytes are appended to it.
MetaHeader prepareMetaDataHeader(uint8_t type, uint32_t length, uint8_t byte6 = 0,
                                 const uint8_t* flags = nullptr,
                                 std::vector<uint8_t>* out = nullptr);
// Bytes 2..5 of a chunk header, 0 for any other record.
int32_t JunkMetaStoredSize(const MetaHeader& header);

// The writer's steps, appending to the file image.
void WriteLyricsToFile(std::vector<uint8_t>& out);
void WriteSmallMetasToFile(std::vector<uint8_t>& out);
// Chunks cut to fit their limit are named in `problems`.
void WriteBigMetaToFile(std::vector<uint8_t>& out, ReadProblems& problems);

// One lyric record (kind 241) held in NV.JunkMeta.
void ProcessJunkMeta();
// One chunk whose header is in NV.JunkMeta; `payload` holds its bytes.
void ProcessBigMeta(const uint8_t* payload, uint32_t size, ReadProblems& problems);

// Reads the record stream from `position` (just after the events) to the
// trailer of a file of `fileSize` bytes. A short read ends it.
void ReadChunkStream(const ByteSource& source, int64_t position, ReadProblems& problems);
