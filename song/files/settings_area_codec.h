// Packing of a song file's settings area: zero runs (a zero byte followed by
// a count 1..255) and the end marker A0 B0 C1 right after the code.
//
// The reader stops at the first marker it meets at the start of a code
// token, so settings whose bytes contain A0 B0 C1 would cut the area short.
// The packer therefore writes such a literal A0 as A0 00 00: a zero run of
// length 0 stands for nothing, so every reader of the format unpacks the
// same bytes and never sees a marker inside the code.
#pragma once

#include <cstdint>
#include <vector>

// The packed form of the first `size` bytes of `linear`, marker included
// (GetRawArrayfromLinearArray).
std::vector<uint8_t> GetRawArrayfromLinearArray(const uint8_t* linear, int32_t size);

// Result of unpacking.
struct UnpackedSettings {
    int32_t linearCount = 0;  // bytes produced
    bool markerFound = false;
    int32_t markerAt = 0;  // where the marker starts in the packed area
};

// Unpacks `raw` (songfile::kRawArraySize bytes, zero past what was read)
// into `linear` (songfile::kLinearArraySize bytes, zero-filled first) until
// the end marker of `version` (GetLinearArrayfromRawArray).
UnpackedSettings GetLinearArrayfromRawArray(const uint8_t* raw, uint8_t version, uint8_t* linear);
