// Reading numbers and notes typed into dialog controls found by their id:
// the accepted text forms and the messages that refuse an entry. The widget
// side (ui/control_access_widget.h) finds the control and shows the message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Leading blanks, an optional sign, then decimal digits, or hexadecimal
// digits after "$", "x" or "0x"; nothing may follow. None for other text.
std::optional<int64_t> parseControlInteger(std::string_view text);
// A real number rounded to the nearest integer, halves to the even one.
std::optional<int64_t> parseControlRounded(std::string_view text);

// The message that refuses an entry: text and caption.
struct EntryRefusal {
    std::string text;
    std::string caption;
};

// What a Get operation reads.
enum class EntryKind { Byte, Int, LongInt, Note };

// The parse and range messages of each kind; `low` and `high` are shown as
// given (note names for notes).
EntryRefusal entryParseRefusal(EntryKind kind);
EntryRefusal entryRangeRefusal(EntryKind kind, std::string_view low, std::string_view high,
                               std::string_view typed);

// The outcome of checking a typed entry against its range.
struct EntryCheck {
    std::optional<int64_t> value;  // set when accepted
    std::optional<EntryRefusal> refusal;
    bool beep = false;  // out-of-range refusals sound the short beep
};
EntryCheck checkNumberEntry(EntryKind kind, std::string_view text, int64_t low, int64_t high);
EntryCheck checkNoteEntry(std::string_view text, uint8_t low, uint8_t high);
