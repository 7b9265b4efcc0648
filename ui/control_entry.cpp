/*
 * Checks text typed into a number or note entry and builds the message that refuses it. Integers
 * are read by parseControlInteger, LongInt entries by parseControlRounded and notes by
 * StringtoNote. checkNumberEntry and checkNoteEntry then test the result against the caller's
 * range. Each entry kind takes its parse and range messages from its own row of string numbers in
 * textsOf, and only a range refusal asks for the beep.
 */
#include "ui/control_entry.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <map>

#include "core/chord/chord_symbol_chars.h"
#include "core/string_lookup.h"
#include "song/files/song_info.h"

namespace {

// String numbers of each kind: parse text, parse caption, range text,
// range caption start, range caption end.
struct KindTexts {
    int parseText, parseCaption, rangeText, rangeCaption, rangeEnd;
};

KindTexts textsOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::Byte:
            return {2804, 2805, 2801, 2802, 2803};
        case EntryKind::Int:
            return {2809, 2816, 2811, 2812, 2808};
        case EntryKind::LongInt:
            return {2809, 2816, 2811, 2807, 2808};
        case EntryKind::Note:
            return {2809, 2810, 2806, 2807, 2808};
    }
    // Reached only for a value outside the four enumerators; it answers like Int.
    return {2809, 2816, 2811, 2812, 2808};
}

}  // namespace

std::optional<int64_t> parseControlInteger(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            base = 16;
            break;
        }
    }
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // from_chars reads its own minus sign for a signed type, so a sign still present after the
    // prefix is a second sign, as in "--5", and is refused. Example: "  -$1F" loses the blanks and
    // the minus, reads 1F in base 16 as 31 and returns -31.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        text.front() == '-' || text.front() == '+') {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<int64_t> parseControlRounded(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    // The floating-point from_chars accepts a leading minus but not a plus, so only the plus is
    // stripped here.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value) || std::fabs(value) > 9.2e18) {
        return std::nullopt;
    }
    return static_cast<int64_t>(std::nearbyint(value));  // the default mode rounds halves to even
}

EntryRefusal entryParseRefusal(EntryKind kind) {
    const KindTexts t = textsOf(kind);
    return {SR80(t.parseText), SR80(t.parseCaption)};
}

EntryRefusal entryRangeRefusal(EntryKind kind, std::string_view low, std::string_view high,
                               std::string_view typed) {
    const KindTexts t = textsOf(kind);
    std::string caption = SR80(t.rangeCaption);
    // Example for a byte range 0..255 with "300" typed: range caption start, "0", string 2688,
    // "255", range caption end, then "300".
    caption.append(low).append(SR80(2688)).append(high);
    caption.append(SR80(t.rangeEnd)).append(typed);
    return {SR80(t.rangeText), caption};
}

EntryCheck checkNumberEntry(EntryKind kind, std::string_view text, int64_t low, int64_t high) {
    const std::optional<int64_t> value =
        kind == EntryKind::LongInt ? parseControlRounded(text) : parseControlInteger(text);
    // A number beyond 32 bits does not read as one.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) {
        return {std::nullopt, entryParseRefusal(kind), false};
    }
    // This is the only refusal with beep set; a value beyond 32 bits above is a parse refusal
    // without it.
    if (*value < low || *value > high) {
        return {std::nullopt,
                entryRangeRefusal(kind, std::to_string(low), std::to_string(high), text), true};
    }
    return {value, std::nullopt, false};
}

EntryCheck checkNoteEntry(std::string_view text, uint8_t low, uint8_t high) {
    // Text past 255 characters is cut off before StringtoNote, whose limit is also 255; a negative
    // result marks text that is not a note.
    std::string noteText(text.substr(0, 255));
    const int note = StringtoNote(noteText, 255);
    if (note < 0) {
        return {std::nullopt, entryParseRefusal(EntryKind::Note), false};
    }
    if (note < low || note > high) {
        return {std::nullopt,
                entryRangeRefusal(EntryKind::Note, ByteToMIDINoteName(low),
                                  ByteToMIDINoteName(high), text),
                true};
    }
    return {note, std::nullopt, false};
}
