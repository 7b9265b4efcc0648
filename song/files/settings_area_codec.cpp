#include "song/files/settings_area_codec.h"

#include <cstring>

#include "song/files/song_file_layout.h"
#include "song/files/zero_run_codec.h"

using namespace songfile;

namespace {

bool IsMarkerAt(const uint8_t* bytes, int32_t at, int32_t size, uint8_t last) {
    return at + 2 < size && bytes[at] == kMarker0 && bytes[at + 1] == kMarker1 &&
           bytes[at + 2] == last;
}

}  // namespace

std::vector<uint8_t> GetRawArrayfromLinearArray(const uint8_t* linear, int32_t size) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(size) / 2 + 8);
    ForEachZeroRunToken(linear, size > 0 ? size_t(size) : 0, [&](size_t at, size_t run) {
        if (run != 0) {
            raw.push_back(0);
            raw.push_back(static_cast<uint8_t>(run));
            return;
        }
        raw.push_back(linear[at]);
        if (IsMarkerAt(linear, static_cast<int32_t>(at), size, kMarkerNew)) {
            raw.push_back(0);  // an empty zero run keeps the marker out of the code
            raw.push_back(0);
        }
    });
    raw.push_back(kMarker0);
    raw.push_back(kMarker1);
    raw.push_back(kMarkerNew);
    return raw;
}

UnpackedSettings GetLinearArrayfromRawArray(const uint8_t* raw, uint8_t version, uint8_t* linear) {
    std::memset(linear, 0, kLinearArraySize);
    const uint8_t last = EndMarkerLastByte(version);
    UnpackedSettings result;
    int32_t r = 0;
    int32_t n = 0;
    // RawEnd: past the limits, or the marker at a token start.
    while (n <= kDecodeLinearLimit && r <= kDecodeRawLimit) {
        if (IsMarkerAt(raw, r, kRawArraySize, last)) {
            result.markerFound = true;
            result.markerAt = r;
            break;
        }
        if (raw[r] != 0) {
            linear[n++] = raw[r++];
        } else {
            n += raw[r + 1];  // the area is zero already
            r += 2;
        }
    }
    // A stray A0 at the end of the unpacked bytes is cleared, as every
    // reader of the format does.
    for (int32_t at : {n - 1, n}) {
        if (at >= 0 && at < kLinearArraySize && linear[at] == kMarker0)
            linear[at] = 0;
    }
    result.linearCount = n;
    return result;
}
