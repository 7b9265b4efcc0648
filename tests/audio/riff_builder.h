// Builds RIFF/WAVE and AIFF files byte by byte, including malformed ones.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

// Appends to the public bytes vector in the chosen byte order. The constructor writes the header
// id, a zero size placeholder at bytes 4 to 7 and the form id, and finish() fills in that size in
// a copy.
class RiffBuilder {
  public:
    explicit RiffBuilder(bool bigEndian = false, std::string header = "RIFF",
                         std::string form = "WAVE")
        : be_(bigEndian) {
        id(header);
        u32(0);  // fixed by finish()
        id(form);
    }
    RiffBuilder& id(const std::string& s) {
        // Only the first four characters are used, so s needs at least four.
        bytes.insert(bytes.end(), s.begin(), s.begin() + 4);
        return *this;
    }
    RiffBuilder& u16(uint32_t v) {
        if (be_) {
            bytes.push_back(uint8_t(v >> 8));
            bytes.push_back(uint8_t(v));
        } else {
            bytes.push_back(uint8_t(v));
            bytes.push_back(uint8_t(v >> 8));
        }
        return *this;
    }
    RiffBuilder& u32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(be_ ? v >> (24 - 8 * i) : v >> (8 * i)));
        return *this;
    }
    RiffBuilder& raw(const std::vector<uint8_t>& b) {
        bytes.insert(bytes.end(), b.begin(), b.end());
        return *this;
    }
    // A chunk with a declared size (by default the contents' size), padded.
    RiffBuilder& chunk(const std::string& name, const std::vector<uint8_t>& contents,
                       int64_t declared = -1) {
        id(name);
        // A declared size different from the contents' length lets a test build a chunk whose
        // header disagrees with its data.
        u32(uint32_t(declared < 0 ? contents.size() : uint64_t(declared)));
        raw(contents);
        // Odd contents get one zero pad byte that the size does not count: 5 bytes of contents
        // write a size of 5 and 6 bytes of data.
        if (contents.size() % 2)
            bytes.push_back(0);
        return *this;
    }
    // The standard 16-byte format block.
    static std::vector<uint8_t> fmt(int tag, int channels, int rate, int bits,
                                    int blockAlign = -1) {
        // A scratch builder lends its little-endian writers, and clearing it drops the header its
        // constructor wrote.
        RiffBuilder b;
        b.bytes.clear();
        // Block align defaults to channels × bits / 8, so 2 channels of 16 bits give 4; the byte
        // rate is rate × align.
        const int align = blockAlign < 0 ? channels * bits / 8 : blockAlign;
        b.u16(uint32_t(tag)).u16(uint32_t(channels)).u32(uint32_t(rate));
        b.u32(uint32_t(rate * align)).u16(uint32_t(align)).u16(uint32_t(bits));
        return b.bytes;
    }
    static std::vector<uint8_t> shorts(const std::vector<int16_t>& v) {
        std::vector<uint8_t> out;
        for (int16_t s : v) {
            out.push_back(uint8_t(s));
            // Always little-endian, whatever order a builder uses.
            out.push_back(uint8_t(uint16_t(s) >> 8));
        }
        return out;
    }
    // Fixes the header's size field to the file length − 8.
    std::vector<uint8_t> finish() {
        std::vector<uint8_t> out = bytes;
        // The size counts everything after the id and size field, so a 44-byte file records 36.
        const uint32_t size = uint32_t(out.size() - 8);
        for (int i = 0; i < 4; ++i)
            out[size_t(4 + i)] = uint8_t(be_ ? size >> (24 - 8 * i) : size >> (8 * i));
        return out;
    }

    std::vector<uint8_t> bytes;

  private:
    bool be_;
};

}  // namespace audiotest
