/*
 * Reads a file of System Exclusive messages, splits it into F0…F7 messages and appends them to a
 * process-wide capture list, which takes the place of a MIDI port. SplitMessages rejects the whole
 * file on the first framing error, so the capture receives all of a file's messages or none of
 * them. The file picker returns an empty name, which callers read as cancelled.
 */
#include "core/pending_midi_playback.h"

#include <fstream>
#include <iterator>

namespace {

constexpr int32_t kSent = 1;
constexpr int32_t kUnreadable = 2;
constexpr int32_t kMalformed = 3;

// The messages of a SysEx file, or none when any byte breaks the framing.
bool SplitMessages(const std::vector<uint8_t>& bytes, std::vector<std::vector<uint8_t>>& out) {
    std::vector<uint8_t> message;
    for (uint8_t b : bytes) {
        if (message.empty()) {
            if (b != 0xF0)
                return false;
            message.push_back(b);
        } else if (b == 0xF7) {
            message.push_back(b);
            out.push_back(std::move(message));
            message.clear();
        } else if (b >= 0x80) {
            return false;
        } else {
            message.push_back(b);
        }
    }
    // A file that ends inside a message fails, and so does an empty file. For example, F0 01 F7 F0
    // 02 leaves a message open and fails as a whole.
    return message.empty() && !out.empty();
}

}  // namespace

int32_t SendSysExFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return kUnreadable;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::vector<uint8_t>> messages;
    if (!SplitMessages(bytes, messages))
        return kMalformed;
    auto& capture = SysExOutCapture();
    capture.insert(capture.end(), messages.begin(), messages.end());
    return kSent;
}

std::vector<std::vector<uint8_t>>& SysExOutCapture() {
    static std::vector<std::vector<uint8_t>> capture;
    return capture;
}

std::string ChooseAFileName(uint64_t, const std::string&, const std::string&, bool) {
    return {};
}
