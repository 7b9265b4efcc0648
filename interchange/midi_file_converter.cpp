/*
 * Parses a Standard MIDI file image into tracks of events with absolute times, rebuilds them with
 * one of three transforms, and serializes the result. The output gets a new header, fresh deltas
 * and a new end-of-track on each track. ParseFile and ParseTrack fill a RawFile, each To* function
 * makes a new RawFile from it, and Serialize writes that out. RunMidiFileConverter reads the
 * instruction file, loads the input, converts it and saves the output.
 */
#include "interchange/midi_file_converter.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/files/safe_save.h"
#include "interchange/midi_file_image.h"

namespace {

// One event with its absolute time; bytes are the event as written in the
// file without its delta (status and data, or FF type length data, or F0/F7
// length data). End-of-track events are dropped and written anew.
struct RawEvent {
    // Absolute time in file ticks: the sum of every delta up to and including this event's.
    int64_t time = 0;
    std::vector<uint8_t> bytes;
};
struct RawTrack {
    std::vector<RawEvent> events;
};
struct RawFile {
    uint16_t division = 120;
    std::vector<RawTrack> tracks;
};

class Cursor {
  public:
    // Reads only within [pos, end). For a track, end is the chunk's end, so a broken event fails
    // instead of reading into the next chunk.
    Cursor(const uint8_t* data, size_t end, size_t pos) : data_(data), end_(end), pos_(pos) {}
    bool Byte(uint8_t& b) {
        if (pos_ >= end_)
            return false;
        b = data_[pos_++];
        return true;
    }
    // Seven bits a byte, high group first, with the top bit set on every byte but the last, so
    // 0x81 0x00 gives 128. A fifth byte or a missing byte fails.
    bool VarLen(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b = 0;
            if (!Byte(b))
                return false;
            value = (value << 7) | (b & 0x7F);
            if (b < 0x80)
                return true;
        }
        return false;
    }
    bool Take(size_t n, std::vector<uint8_t>& out) {
        if (n > end_ - pos_)
            return false;
        out.insert(out.end(), data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return true;
    }
    bool AtEnd() const { return pos_ >= end_; }

  private:
    const uint8_t* data_;
    size_t end_;
    size_t pos_;
};

uint32_t BigEndian(const uint8_t* p, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[4];
    const int n = EncodeVarLen(value, bytes);
    out.insert(out.end(), bytes, bytes + n);
}

// Running status: a data byte where a status is expected reuses the last channel status, and with
// none seen yet the track fails. Meta and system exclusive events leave it unchanged.
bool ParseTrack(Cursor cur, RawTrack& track) {
    int64_t time = 0;
    uint8_t running = 0;
    while (!cur.AtEnd()) {
        uint32_t delta = 0;
        uint8_t b = 0;
        if (!cur.VarLen(delta) || !cur.Byte(b))
            return false;
        time += delta;
        RawEvent ev{time, {}};
        if (b == 0xFF) {
            uint8_t type = 0;
            uint32_t length = 0;
            if (!cur.Byte(type) || !cur.VarLen(length))
                return false;
            // End of track ends the parse. Bytes after it are ignored, and Serialize writes a new
            // one.
            if (type == 0x2F)
                return true;
            ev.bytes = {0xFF, type};
            // The length is written anew in minimal form, so a padded 0x80 0x05 becomes 0x05 while
            // the data stays the same.
            AppendVarLen(ev.bytes, length);
            if (!cur.Take(length, ev.bytes))
                return false;
        } else if (b == 0xF0 || b == 0xF7) {
            uint32_t length = 0;
            if (!cur.VarLen(length))
                return false;
            ev.bytes = {b};
            AppendVarLen(ev.bytes, length);
            if (!cur.Take(length, ev.bytes))
                return false;
        } else {
            uint8_t first = b;
            if (b >= 0x80) {
                running = b;
                if (!cur.Byte(first))
                    return false;
            } else if (running == 0) {
                return false;
            }
            ev.bytes = {running, first};
            const uint8_t kind = running & 0xF0;
            // Program change and channel pressure carry one data byte; every other channel message
            // carries two.
            if (kind != 0xC0 && kind != 0xD0 && !cur.Take(1, ev.bytes))
                return false;
        }
        track.events.push_back(std::move(ev));
    }
    return true;
}

bool ParseFile(const std::vector<uint8_t>& in, RawFile& file) {
    // Format and track count of the header are not read. Only the division at bytes 12-13 is used,
    // and the header length decides where the chunks begin.
    if (in.size() < 14 || !std::equal(in.begin(), in.begin() + 4, "MThd"))
        return false;
    const uint32_t headerLength = BigEndian(&in[4], 4);
    file.division = static_cast<uint16_t>(BigEndian(&in[12], 2));
    size_t pos = 8 + size_t(headerLength);
    // Every chunk is skipped by its length, and only MTrk chunks are parsed; fewer than 8 trailing
    // bytes are ignored. A file without any track fails.
    while (pos + 8 <= in.size()) {
        const uint32_t length = BigEndian(&in[pos + 4], 4);
        const size_t start = pos + 8;
        if (length > in.size() - start)
            return false;
        if (std::equal(in.begin() + long(pos), in.begin() + long(pos) + 4, "MTrk")) {
            RawTrack track;
            if (!ParseTrack(Cursor(in.data(), start + length, start), track))
                return false;
            file.tracks.push_back(std::move(track));
        }
        pos = start + length;
    }
    return !file.tracks.empty();
}

std::vector<uint8_t> Serialize(const RawFile& file, uint16_t format) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, uint8_t(format)};
    out.push_back(uint8_t(file.tracks.size() >> 8));
    out.push_back(uint8_t(file.tracks.size()));
    out.push_back(uint8_t(file.division >> 8));
    out.push_back(uint8_t(file.division));
    for (const RawTrack& track : file.tracks) {
        std::vector<uint8_t> body;
        int64_t last = 0;
        for (const RawEvent& ev : track.events) {
            // Each delta is taken from the latest time written so far, so an event earlier than it
            // goes out with delta 0: times 10, 5 and 12 give deltas 10, 0 and 2.
            AppendVarLen(body, static_cast<uint32_t>(std::max<int64_t>(0, ev.time - last)));
            last = std::max(last, ev.time);
            body.insert(body.end(), ev.bytes.begin(), ev.bytes.end());
        }
        // Every track closes with a zero-delta end-of-track, since the parser dropped the old
        // ones.
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(uint8_t(body.size() >> shift));
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

bool IsMeta(const RawEvent& ev, uint8_t type) {
    return ev.bytes.size() >= 2 && ev.bytes[0] == 0xFF && ev.bytes[1] == type;
}

// The text of a meta event (after its length).
std::string MetaText(const RawEvent& ev) {
    // Skips the continuation bytes of the length, then its last byte, so FF 05 03 'a' 'b' 'c'
    // gives "abc".
    size_t pos = 2;
    while (pos < ev.bytes.size() && (ev.bytes[pos] & 0x80))
        ++pos;
    return pos < ev.bytes.size() ? std::string(ev.bytes.begin() + long(pos) + 1, ev.bytes.end())
                                 : std::string();
}

RawEvent TextEvent(int64_t time, uint8_t type, const std::string& text) {
    RawEvent ev{time, {0xFF, type}};
    AppendVarLen(ev.bytes, static_cast<uint32_t>(text.size()));
    ev.bytes.insert(ev.bytes.end(), text.begin(), text.end());
    return ev;
}

// Merges all tracks into one in time order. At equal times the track number decides, and within a
// track the original order stays because the sort is stable. Track names (FF 03) are kept only
// from the first track.
RawFile ToType0(const RawFile& in) {
    struct Keyed {
        const RawEvent* ev;
        size_t track;
        size_t index;
    };
    std::vector<Keyed> all;
    for (size_t t = 0; t < in.tracks.size(); ++t) {
        for (size_t i = 0; i < in.tracks[t].events.size(); ++i) {
            const RawEvent& ev = in.tracks[t].events[i];
            if (t == 0 || !IsMeta(ev, 0x03)) {  // one name: the song's
                all.push_back({&ev, t, i});
            }
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const Keyed& a, const Keyed& b) {
        return a.ev->time != b.ev->time ? a.ev->time < b.ev->time : a.track < b.track;
    });
    RawFile out{in.division, {RawTrack{}}};
    for (const Keyed& k : all)
        out.tracks[0].events.push_back(*k.ev);
    return out;
}

// Lyrics as the karaoke convention's text events: "/" begins a line and
// "\" a paragraph, put before the syllable that starts it.
RawFile ToKaraoke(const RawFile& in, bool generalMidiLyrics) {
    std::vector<RawEvent> lyrics;
    for (const RawTrack& track : in.tracks) {
        for (const RawEvent& ev : track.events) {
            if (IsMeta(ev, 0x05))
                lyrics.push_back(ev);
        }
    }
    std::stable_sort(lyrics.begin(), lyrics.end(),
                     [](const RawEvent& a, const RawEvent& b) { return a.time < b.time; });
    RawTrack words;
    words.events.push_back(TextEvent(0, 0x03, "Words"));
    std::string prefix;
    for (const RawEvent& ev : lyrics) {
        std::string text = MetaText(ev);
        std::string next;
        // With GM lyrics, a syllable ending in carriage return or line feed marks a line or
        // paragraph. Otherwise it ends in / or \, and a trailing hyphen is dropped. The mark moves
        // to the front of the next syllable, so "day\r" followed by "Then" becomes "day" and
        // "/Then".
        const char line = generalMidiLyrics ? '\r' : '/';
        const char paragraph = generalMidiLyrics ? '\n' : '\\';
        if (!text.empty() && text.back() == line) {
            text.pop_back();
            next = "/";
        } else if (!text.empty() && text.back() == paragraph) {
            text.pop_back();
            next = "\\";
        } else if (!generalMidiLyrics && !text.empty() && text.back() == '-') {
            text.pop_back();
        }
        words.events.push_back(TextEvent(ev.time, 0x01, prefix + text));
        prefix = next;
    }
    // The copy keeps every original track. The karaoke marker goes first on track 0 and Words
    // becomes track 1, which relies on ParseFile refusing a file without tracks.
    RawFile out = in;
    out.tracks[0].events.insert(out.tracks[0].events.begin(),
                                TextEvent(0, 0x01, "@KMIDI KARAOKE FILE"));
    out.tracks.insert(out.tracks.begin() + 1, std::move(words));
    return out;
}

RawFile ToDrumsSeparate(const RawFile& in) {
    RawFile out{in.division, {}};
    std::map<uint8_t, RawTrack> drums;
    for (const RawTrack& track : in.tracks) {
        RawTrack kept;
        for (const RawEvent& ev : track.events) {
            // Note-off and note-on events (0x8n, 0x9n) of three bytes on channel index 9 count as
            // drum notes.
            const bool drumNote =
                ev.bytes.size() == 3 && (ev.bytes[0] & 0xE0) == 0x80 && (ev.bytes[0] & 0x0F) == 9;
            (drumNote ? drums[ev.bytes[1]] : kept).events.push_back(ev);
        }
        out.tracks.push_back(std::move(kept));
    }
    // The map orders the drum tracks by note number and places them after all original tracks. The
    // original tracks keep every other event, even when that leaves one empty.
    for (auto& [note, track] : drums) {
        track.events.insert(track.events.begin(),
                            TextEvent(0, 0x03, "Drum note " + std::to_string(note)));
        out.tracks.push_back(std::move(track));
    }
    return out;
}

std::map<std::string, std::string> ReadInstructions(const std::filesystem::path& path) {
    std::map<std::string, std::string> values;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Each line is split at its first '=', and lines without one are skipped. A later key
        // replaces an earlier one, and Input and Output lose a leading "1=".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string key = line.substr(0, eq);
        std::string value = line.substr(eq + 1);
        if ((key == "Input" || key == "Output") && value.rfind("1=", 0) == 0) {
            value = value.substr(2);
        }
        values[key] = value;
    }
    return values;
}

}  // namespace

bool ConvertMidiFileImage(const std::vector<uint8_t>& input, MidiFileTool tool,
                          bool generalMidiLyrics, std::vector<uint8_t>& output) {
    RawFile file;
    if (!ParseFile(input, file)) {
        return false;
    }
    switch (tool) {
        case MidiFileTool::Type0:
            // Format 0 is used for the merged track and format 1 for the others. Output is left as
            // it was when parsing fails.
            output = Serialize(ToType0(file), 0);
            return true;
        case MidiFileTool::Karaoke:
            output = Serialize(ToKaraoke(file, generalMidiLyrics), 1);
            return true;
        case MidiFileTool::DrumsSeparate:
            output = Serialize(ToDrumsSeparate(file), 1);
            return true;
    }
    return false;
}

bool RunMidiFileConverter(const std::filesystem::path& instructions) {
    const auto values = ReadInstructions(instructions);
    const auto find = [&](const std::string& key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    const std::string tool = find("Tool");
    // Only "1", "2" or "3" passes, so stoi below cannot throw.
    if ((tool != "1" && tool != "2" && tool != "3") || find("Input").empty() ||
        find("Output").empty()) {
        return false;
    }
    std::ifstream in(find("Input"), std::ios::binary);
    if (!in) {
        return false;
    }
    const std::vector<uint8_t> input{std::istreambuf_iterator<char>(in), {}};
    std::vector<uint8_t> output;
    if (!ConvertMidiFileImage(input, static_cast<MidiFileTool>(std::stoi(tool)),
                              find("Lyrics") != "VT", output)) {
        return false;
    }
    return SaveFileSafely(find("Output"), output.data(), output.size()).ok();
}
