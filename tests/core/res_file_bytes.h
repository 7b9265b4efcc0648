// Compiled string-table resource files made in memory, for the tests of the
// string tables and the look-ups that read them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace resfile {

// Writes the value little-endian, low byte first, as the compiled resource format stores it.
inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Writes one 32-byte resource header: the data size, the header size 32, then the type and the
// name each as 0xFFFF followed by a number. After them come the data version, memory flags,
// language 0x0409, version and characteristics.
inline void Header(std::vector<uint8_t>& out, uint32_t dataSize, uint16_t type, uint16_t name) {
    Put32(out, dataSize);
    Put32(out, 32);
    Put16(out, 0xFFFF);
    Put16(out, type);
    Put16(out, 0xFFFF);
    Put16(out, name);
    Put32(out, 0);
    Put16(out, 0x1030);
    Put16(out, 0x0409);
    Put32(out, 0);
    Put32(out, 0);
}

// A compiled resource file holding the given strings (ASCII or UTF-16).
inline std::vector<uint8_t> ResFile(const std::map<int, std::u16string>& strings) {
    std::vector<uint8_t> out;
    // A compiled resource file opens with an empty resource whose header has no data.
    Header(out, 0, 0, 0);
    std::map<int, std::vector<uint8_t>> blocks;
    for (const auto& [number, text] : strings) {
        // Indexing the map creates each needed block once. For example, strings 0, 15 and 33 give
        // blocks 1 and 3, and block 3 covers strings 32 to 47.
        blocks[number / 16 + 1];
    }
    for (auto& [block, data] : blocks) {
        // Each block holds exactly 16 counted UTF-16 strings, and numbers with no text get a zero
        // length word.
        for (int n = (block - 1) * 16; n < block * 16; ++n) {
            const auto found = strings.find(n);
            const std::u16string text = found == strings.end() ? u"" : found->second;
            Put16(data, static_cast<uint16_t>(text.size()));
            for (char16_t c : text) {
                Put16(data, c);
            }
        }
        // Type 6 is the string-table type, and the block number is the resource name.
        Header(out, static_cast<uint32_t>(data.size()), 6, static_cast<uint16_t>(block));
        out.insert(out.end(), data.begin(), data.end());
        // Each resource is padded so the next header starts on a four-byte boundary.
        while (out.size() % 4) {
            out.push_back(0);
        }
    }
    return out;
}

}  // namespace resfile
