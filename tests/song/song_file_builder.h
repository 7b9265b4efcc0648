// Builds song files byte by byte as the song writers of each file version
// laid them out, independently of the program's own writer, so that the
// readers can be tested on older versions and on damaged files.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/records_gen.h"

// SongFileBuilder holds the unpacked settings area in linear_ and the extra records in records_.
// Bytes() stores the event counts in linear_, packs it, and then appends the melody, soloist,
// records and trailer in that order.
class SongFileBuilder {
  public:
    // Offsets of the unpacked settings area.
    static constexpr int kTitle = 1;
    static constexpr int kStyleNum = 62;
    static constexpr int kKeyNum = 63;
    static constexpr int kTempo = 64;
    static constexpr int kChorusBegin = 2362;
    static constexpr int kChorusEnd = 2363;
    static constexpr int kChoruses = 2364;
    static constexpr int kTagExists = 2366;
    static constexpr int kBarTempo = 3398;
    static constexpr int kLyricLines = 3910;
    static constexpr int kStyleNameMark = 9045;
    static constexpr int kMelodyCount = 9327;
    static constexpr int kSavedPatches = 9329;
    static constexpr int kPushes = 9339;
    static constexpr int kMelodyHarmony = 11392;
    static constexpr int kTextsMark = 11395;
    static constexpr int kComposer1 = 11468;
    static constexpr int kV7Moved = 11599;
    static constexpr int kV7MarkNew = 11645;
    static constexpr int kV7MarkOld = 11600;
    // V7() adds kV7MarkNew + 1 to this index, so it lands in the area's absolute positions.
    static constexpr int kSoloistCount = 3094;  // in V7

    // The version goes in the first byte, then chorus 1 to 32, three choruses, tempo 120, key 1
    // and style 1. Version 68 and later also get the two marker bytes.
    explicit SongFileBuilder(uint8_t version) : version_(version), linear_(21646, 0) {
        linear_[0] = version;
        Set(kChorusBegin, 1);
        Set(kChorusEnd, 32);
        Set(kChoruses, 3);
        Set16(kTempo, 120);
        Set(kKeyNum, 1);
        Set(kStyleNum, 1);
        if (version >= 68) {
            Set(kV7Moved, 0xE2);
            Set(kV7MarkNew, 119);
        }
    }

    // at() throws on an index outside the 21646-byte area, so a wrong offset fails the test
    // instead of writing past the buffer.
    void Set(int index, uint8_t value) { linear_.at(size_t(index)) = value; }
    // Low byte first: 120 gives 120 and then 0.
    void Set16(int index, uint16_t value) {
        Set(index, uint8_t(value));
        Set(index + 1, uint8_t(value >> 8));
    }
    void Title(std::string_view text) {
        // A length byte, then the text copied right after it.
        Set(kTitle, uint8_t(text.size()));
        std::memcpy(linear_.data() + kTitle + 1, text.data(), text.size());
    }
    void Chord(int bar, int beat, uint8_t type, uint8_t root, uint8_t slash) {
        // Types start at 320 and roots at 1340, four bytes a bar, indexed by beat. Bar 2, beat 1
        // gives 325 and 1345. A slash adds 18 to the root byte.
        Set(320 + 4 * (bar - 1) + beat, type);
        Set(1340 + 4 * (bar - 1) + beat, uint8_t(root + 18 * slash));
    }
    void LyricLine(int line, std::string_view text) {
        const int at = kLyricLines + 79 * line;
        Set(at, uint8_t(text.size()));
        std::memcpy(linear_.data() + at + 1, text.data(), text.size());
    }
    void StyleName(std::string_view name, uint8_t mark = 66) {
        // Mark byte (66 unless given), then the name's length, then the name.
        Set(kStyleNameMark, mark);
        Set(kStyleNameMark + 1, uint8_t(name.size()));
        std::memcpy(linear_.data() + kStyleNameMark + 2, name.data(), name.size());
    }
    // Index 0 is written at 11646, the byte after the V7 mark.
    void V7(int index, uint8_t value) { Set(kV7MarkNew + 1 + index, value); }
    void Event(std::vector<BigEvent>& track, int32_t stamp, uint8_t status, uint8_t note,
               uint8_t velocity, uint16_t dur, uint16_t scoreBits = 0) {
        BigEvent ev{};
        ev.Stamp = stamp;
        ev.Data[0] = status;
        ev.Data[1] = note;
        ev.Data[2] = velocity;
        ev.Dur = dur;
        ev.ScoreBits = scoreBits;
        track.push_back(ev);
    }
    void Chunk(uint8_t type, const std::vector<uint8_t>& payload, uint8_t byte6 = 0) {
        // The claimed length equals the real payload size.
        Chunk(type, payload, uint32_t(payload.size()), byte6);
    }
    // A chunk header that may claim another length than the payload has.
    void Chunk(uint8_t type, const std::vector<uint8_t>& payload, uint32_t claimed,
               uint8_t byte6 = 0) {
        // The 14-byte header holds 242, the type, the claimed length in four low-first bytes, and
        // byte6 at offset 6. The rest stays zero, and the payload follows unchanged even when the
        // claim disagrees with it.
        uint8_t h[14] = {242, type};
        for (int i = 0; i < 4; ++i)
            h[2 + i] = uint8_t(claimed >> (8 * i));
        h[6] = byte6;
        records_.insert(records_.end(), h, h + 14);
        records_.insert(records_.end(), payload.begin(), payload.end());
    }
    void LyricRecord(uint8_t kind, const void* payload12) {
        // 241, the kind, and 12 payload bytes make a record as long as a chunk header.
        uint8_t h[14] = {241, kind};
        std::memcpy(h + 2, payload12, 12);
        records_.insert(records_.end(), h, h + 14);
    }

    std::vector<BigEvent> melody;
    std::vector<BigEvent> soloist;
    // When true and the melody has events, one extra event stamped 0xFFFFF follows them and is
    // counted.
    bool melodyEndEvent = true;
    bool fillCounts = true;  // the melody count and, from 68, the soloist count
    // When true, two 16-bit values end the file: the packed area's size and the event total.
    bool trailer = true;
    // When not empty, the packed settings area written as is.
    std::vector<uint8_t> packedOverride;

    // The packed settings area: zero runs and the version's end marker.
    std::vector<uint8_t> Packed() const {
        // Non-zero bytes are copied as they are. Each run of zeros becomes 0 and a count, at most
        // 255 per pair, so 300 zeros give 0,255,0,45.
        std::vector<uint8_t> raw;
        for (size_t i = 0; i < linear_.size();) {
            if (linear_[i] != 0) {
                raw.push_back(linear_[i++]);
                continue;
            }
            uint8_t run = 0;
            while (i < linear_.size() && linear_[i] == 0 && run < 255) {
                ++i;
                ++run;
            }
            raw.push_back(0);
            raw.push_back(run);
        }
        raw.push_back(0xA0);
        raw.push_back(0xB0);
        // The marker is 0xA0 0xB0, then 0xC1 above version 69 and 0xC0 otherwise.
        raw.push_back(version_ > 69 ? 0xC1 : 0xC0);
        return raw;
    }

    std::vector<uint8_t> Bytes() {
        // Counts go into linear_ before packing, since Packed() reads from it.
        if (fillCounts) {
            if (version_ >= 67) {
                // An empty melody stores 0. Otherwise the count includes the end event, so 10
                // events store 11.
                Set16(kMelodyCount,
                      uint16_t(melody.empty() ? 0 : melody.size() + (melodyEndEvent ? 1 : 0)));
            }
            if (version_ >= 68) {
                // The soloist count takes four V7 bytes, low byte first.
                const auto n = uint32_t(soloist.size());
                for (int i = 0; i < 4; ++i)
                    V7(kSoloistCount + i, uint8_t(n >> (8 * i)));
            }
        }
        std::vector<uint8_t> out = packedOverride.empty() ? Packed() : packedOverride;
        // The packed size is kept as 16 bits for the trailer.
        const auto part1 = uint16_t(out.size());
        for (const BigEvent& ev : melody)
            Append(out, ev);
        if (!melody.empty() && melodyEndEvent) {
            BigEvent end{};
            end.Stamp = 0xFFFFF;
            Append(out, end);
        }
        for (const BigEvent& ev : soloist)
            Append(out, ev);
        out.insert(out.end(), records_.begin(), records_.end());
        if (trailer) {
            // The same total the melody count uses, plus the soloist events.
            const auto events = uint16_t(melody.size() + soloist.size() +
                                         (!melody.empty() && melodyEndEvent ? 1 : 0));
            for (uint16_t v : {part1, events}) {
                out.push_back(uint8_t(v));
                out.push_back(uint8_t(v >> 8));
            }
        }
        return out;
    }

    void WriteTo(const std::string& path) {
        const std::vector<uint8_t> bytes = Bytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

  private:
    // Copies the event's raw object bytes, so each record is sizeof(BigEvent) long and laid out as
    // BigEvent is in memory.
    static void Append(std::vector<uint8_t>& out, const BigEvent& ev) {
        const auto* p = reinterpret_cast<const uint8_t*>(&ev);
        out.insert(out.end(), p, p + sizeof ev);
    }

    uint8_t version_;
    // The unpacked settings area, indexed by the offsets above.
    std::vector<uint8_t> linear_;
    // Chunk and lyric records in the order they were added. They are written after all events.
    std::vector<uint8_t> records_;
};

// The 768 bytes of the oldest song files (a fixed record).
inline std::vector<uint8_t> OldRecordBytes(uint8_t version, std::string_view title, uint8_t style,
                                           uint8_t key, int16_t tempo) {
    // Unlike the newer layout, this record is fixed at 768 bytes with no packing. The title is
    // length-prefixed at byte 1, and the tempo is stored low byte first at 64.
    std::vector<uint8_t> r(768, 0);
    r[0] = version;
    r[1] = uint8_t(title.size());
    std::memcpy(r.data() + 2, title.data(), title.size());
    r[62] = style;
    r[63] = key;
    r[64] = uint8_t(tempo);
    r[65] = uint8_t(uint16_t(tempo) >> 8);
    r[643] = 2;  // chorus begin
    r[644] = 9;  // chorus end
    r[645] = 1;  // middle choruses: 3 in all
    return r;
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Writes exactly the given bytes, with no packing, counts or trailer added, so tests can store
    // damaged data as is.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
