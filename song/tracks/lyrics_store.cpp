/*
 * Keeps the song's lyric texts in numbered slots of LyricArray, numbered from 1 to kMaxLyrics.
 * Each slot owns a heap copy of its text. NumLyrics and HighestLyric count the filled slots and
 * give the top number in use. New numbers are taken above HighestLyric until the maximum; after
 * that, slots whose Length is -1 are reused. "Text" lyrics pack a type, track, position and text
 * as "[Text=type=track=position]text" and are parsed back with the Read* field readers. The chase
 * functions move a per-track event index to a time, and the two searches scan from it and restore
 * it afterwards.
 */
#include "song/tracks/lyrics_store.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>

#include "core/globals_gen.h"
#include "core/number_text.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/pending_localisation.h"
#include "song/settings/meter_chase.h"
#include "song/timeline/playback_state.h"
#include "song/tracks/track_store.h"

uint16_t NumLyrics = 0;

namespace {

// PLyric stores the text pointer as an integer, so it is cast back here.
const char* TextOf(const LyricRec& slot) {
    return reinterpret_cast<const char*>(slot.PLyric);
}

bool HoldsText(const LyricRec& slot) {
    return slot.PLyric != 0;
}

// Length -1 marks a deleted slot that CreateLyric may reuse; ReleaseAllLyrics uses 0 instead.
void FreeText(LyricRec& slot, int8_t length) {
    delete[] reinterpret_cast<char*>(slot.PLyric);
    slot.PLyric = 0;
    slot.Length = length;
}

// Stores a copy of `text` in the slot; false when memory cannot be had.
bool StoreText(LyricRec& slot, std::string_view text) {
    // With nothrow, a failed allocation returns false and leaves the old text and Length
    // unchanged.
    char* copy = new (std::nothrow) char[text.size() + 1];
    if (!copy) {
        return false;
    }
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    // The old text is freed only after the copy exists, so a failure never leaves the slot empty.
    delete[] reinterpret_cast<char*>(slot.PLyric);
    slot.PLyric = reinterpret_cast<uint64_t>(copy);
    // Length saturates at 127, the int8_t maximum. A 200-byte text is still stored in full but
    // records 127.
    slot.Length = static_cast<int8_t>(std::min<size_t>(text.size(), 127));
    return true;
}

LyricRec* SlotOf(uint16_t number) {
    // The slot index equals the lyric number, so slot 0 is never handed out; numbers outside
    // 1..kMaxLyrics or a missing array give null.
    return LyricArray && number >= 1 && number <= kMaxLyrics ? &(*LyricArray)[number] : nullptr;
}

// Only ASCII letters change, so double-byte characters pass through untouched.
std::string UpperAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Position of the first of c1, c2 in s that is not the second byte of a
// double-byte character; npos when none.
size_t FindSeparator(const std::string& s, char c1, char c2) {
    for (size_t i = 0; i < s.size(); ++i) {
        // A separator byte directly after a DBCS lead byte is the character's second half, not a
        // separator.
        if ((s[i] == c1 || s[i] == c2) &&
            !(i > 0 && IsDBCSLeadByte(static_cast<uint8_t>(s[i - 1])))) {
            return i;
        }
    }
    return std::string::npos;
}

std::string TakeUpTo(std::string& s, size_t at) {
    std::string field = s.substr(0, at);
    // Removes the field and its separator from s; the separator is in neither result.
    s.erase(0, at + 1);
    return field;
}

int32_t NumberOfField(std::string& s, const std::string& field) {
    // An empty field clears the rest of s, so every later read also yields 0.
    if (field.empty()) {
        s.clear();
        return 0;
    }
    return StrToIntSafe(field);
}

// The parts of a text lyric; `isText` false for any other lyric.
struct TextLyric {
    bool isText = false;
    int32_t type = -1;
    int32_t track = -1;
    // -32000 matches the fallback GetLyricTextPosition returns for a lyric with no position.
    int32_t position = -32000;
    std::string text;
};

TextLyric ParseTextLyric(uint16_t number, bool strictPosition) {
    TextLyric result;
    const std::string lyric = GetLyric(number).substr(0, kLyricTextMax);
    // The prefix check ignores case, so "[Text=" as written by CreateTextLyric matches. Number 0
    // is rejected because GetLyric(0) returns a resource string.
    if (number == 0 || lyric.empty() || UpperAscii(lyric.substr(0, 6)) != "[TEXT=") {
        return result;
    }
    result.isText = true;
    std::string s = lyric.substr(6);
    // For "[Text=1=5=240]Hello" the three reads give 1, 5 and 240, leaving s as "Hello".
    result.type = ReadNextNumberAndKill(s);
    result.track = ReadNextNumberAndKill(s);
    result.position = strictPosition ? ReadNextNumberAndKill(s) : ReadNextNumberAndKillIfFound(s);
    const size_t bracket = lyric.find(']');
    const size_t afterBracket = bracket == std::string::npos ? 0 : lyric.size() - bracket - 1;
    // A remainder longer than the text after the first ']' means extra fields remain, and each is
    // consumed up to its separator.
    if (s.size() > afterBracket) {
        while (FindSeparator(s, '=', ']') != std::string::npos) {
            ReadUntilCharsFoundAndKillIfFound('=', ']', s);
        }
    }
    // The text is the last s.size() bytes of the lyric; a text of only spaces stays empty.
    const std::string part = lyric.substr(lyric.size() - std::min(s.size(), lyric.size()));
    if (part.find_first_not_of(' ') != std::string::npos) {
        result.text = part;
    }
    return result;
}

int32_t& ChaseIndex(uint8_t track) {
    return NV->CurrentEvIndex[track];
}

int32_t StampAt(TTrack& track, int32_t pos) {
    BigEvent ev;
    track.ReadEvt(ev, static_cast<uint16_t>(pos));
    return ev.Stamp;
}

// The walk shared by the two searches: from the track's chase position, as
// long as events start at most `distance` after `now`.
template <typename Visit>
uint16_t SearchNear(uint8_t track, int32_t distance, Visit visit) {
    int32_t now = 0;
    VTGetCurrentTimeInTicks(now);
    const int32_t remembered = ChaseIndex(track);
    // A chase index of -1 means the track has no chase position, so nothing is searched.
    if (remembered == -1) {
        return kNoEvent;
    }
    if (distance == 0) {
        distance = 15;
    }
    const int32_t from = std::max(0, now - distance);
    LChaseTime(from);
    if (track != kLyricTrack) {
        LChaseTime2(track, from);
    }
    uint16_t result = kNoEvent;
    if (NV->BeforeEnd[kLyricTrack] && Tr[track]->PlayEvCount > 0) {
        // Starts best above any real gap, so the first candidate always replaces it.
        int64_t best = 999999999;
        for (;;) {
            BigEvent ev;
            Tr[track]->ReadEvt(ev, static_cast<uint16_t>(ChaseIndex(track)));
            if (visit(ev, now, distance, best, result)) {
                break;
            }
            if (!Advance(track) || StampAt(*Tr[track], ChaseIndex(track)) > now + distance) {
                break;
            }
        }
    }
    ChaseIndex(track) = remembered;
    return result;
}

}  // namespace

// ---------------------------------------------------------------- text table

uint16_t CreateLyric(std::string_view text) {
    // A return of 0 always means failure, because no lyric has number 0.
    if (!LyricArray) {
        return 0;
    }
    text = text.substr(0, std::min<size_t>(text.size(), kLyricTextMax));
    uint16_t number = 0;
    // Numbers are handed out upward until kMaxLyrics. After that the first slot marked -1 by
    // DeleteLyric is reused, and 0 is returned if none is free.
    if (HighestLyric < kMaxLyrics) {
        number = static_cast<uint16_t>(HighestLyric + 1);
    } else {
        for (uint16_t n = 1; n <= kMaxLyrics; ++n) {
            if ((*LyricArray)[n].Length == -1) {
                number = n;
                break;
            }
        }
        if (number == 0) {
            return 0;
        }
    }
    LyricRec& slot = (*LyricArray)[number];
    if (HoldsText(slot) || !StoreText(slot, text)) {
        return 0;  // never overwrite a text; no memory
    }
    // Only a stored text raises the count and the top number.
    HighestLyric = std::max(HighestLyric, number);
    ++NumLyrics;
    return number;
}

uint16_t CreateTextLyric(int8_t type, int8_t track, int32_t position, std::string_view text) {
    // Type 1, track 5, position 240 and "Hi" give "[Text=1=5=240]Hi". The int8_t arguments are
    // promoted, so they print as numbers.
    std::string lyric = "[Text=" + std::to_string(type) + "=" + std::to_string(track) + "=" +
                        std::to_string(position) + "]";
    lyric.append(text);
    return CreateLyric(lyric.substr(0, kLyricTextMax));
}

// SetLyric, unlike CreateLyric, stores the text without cutting it to kLyricTextMax.
void SetLyric(uint16_t number, std::string_view text) {
    LyricRec* slot = SlotOf(number);
    if (!slot) {
        return;
    }
    const bool wasEmpty = !HoldsText(*slot);
    if (StoreText(*slot, text) && wasEmpty) {
        // A slot that gains a text counts like a new lyric, so that later
        // numbers are not handed out over it.
        ++NumLyrics;
        HighestLyric = std::max(HighestLyric, number);
    }
}

// Deleting a slot that holds no text does nothing: counting it again would
// bring the count to zero while lyrics remain, and numbering would restart
// over them.
void DeleteLyric(uint16_t number) {
    LyricRec* slot = SlotOf(number);
    if (!slot || !HoldsText(*slot)) {
        return;
    }
    FreeText(*slot, -1);
    if (NumLyrics > 0) {
        --NumLyrics;
    }
    // Once no lyric remains, numbering restarts from 1.
    if (NumLyrics == 0) {
        HighestLyric = 0;
    }
}

// ReleaseAllLyrics leaves Length 0 rather than -1, so the reset HighestLyric is what lets
// numbering restart.
void VTDeleteAlltheLyrics() {
    ReleaseAllLyrics();
    NumLyrics = 0;
    HighestLyric = 0;
}

void ReleaseAllLyrics() {
    if (!LyricArray) {
        return;
    }
    for (LyricRec& slot : *LyricArray) {
        FreeText(slot, 0);
    }
}

// Rebuilds both counters by scanning every slot, with HighestLyric ending on the last filled one.
void SetHighestLyric() {
    NumLyrics = 0;
    HighestLyric = 0;
    if (!LyricArray) {
        return;
    }
    for (uint16_t n = 1; n <= kMaxLyrics; ++n) {
        if (HoldsText((*LyricArray)[n])) {
            ++NumLyrics;
            HighestLyric = n;
        }
    }
}

std::string GetLyric(uint16_t number) {
    if (number == 0) {
        return SR80(7886);
    }
    const LyricRec* slot = SlotOf(number);
    // Out-of-range numbers and empty slots both give an empty string.
    return slot && HoldsText(*slot) ? std::string(TextOf(*slot)) : std::string();
}

std::string GetRegularLyricOnly(uint16_t number) {
    return LyricIsText(number) ? std::string() : GetLyric(number);
}

// A text lyric whose type field reads -1 cannot be told from a regular lyric here.
int32_t GetLyricTextType(uint16_t number) {
    const TextLyric t = ParseTextLyric(number, false);
    return t.isText ? t.type : -1;
}

bool LyricIsText(uint16_t number) {
    return GetLyricTextType(number) != -1;
}

int32_t GetLyricTextTrNum_NegativeOneStaysUnchanged(uint16_t number) {
    const TextLyric t = ParseTextLyric(number, false);
    return t.isText ? t.track : -1;
}

// When the stored track is -1, a text lyric goes with the notation window's track, but only if
// that is track 5 or 6.
int32_t GetLyricTextTrNum(uint16_t number) {
    const int32_t track = GetLyricTextTrNum_NegativeOneStaysUnchanged(number);
    if (track == -1 && LyricIsText(number)) {
        const uint8_t shown = GetNWTrk();
        if (shown == 5 || shown == 6) {
            return shown;
        }
    }
    return track;
}

int32_t GetLyricTextPosition(uint16_t number) {
    // Strict parsing reads the position field even when no separator follows. Types 3 and above
    // report no position.
    const TextLyric t = ParseTextLyric(number, true);
    return t.isText && t.type < 3 ? t.position : -32000;
}

std::string GetLyricText(uint16_t number) {
    const TextLyric t = ParseTextLyric(number, false);
    return t.isText && t.type < 3 ? t.text : std::string();
}

int32_t GetLyricTextTypeForTrNum(int32_t track, uint16_t number) {
    return GetLyricTextTrNum(number) == track ? GetLyricTextType(number) : -1;
}

std::string GetRegularLyricOrText(uint16_t number) {
    return LyricIsText(number) ? GetLyricText(number) : GetLyric(number);
}

std::string GetRegularLyricOrTextForTrNum(int32_t track, uint16_t number) {
    if (LyricIsText(number)) {
        return GetLyricTextTrNum(number) == track ? GetLyricText(number) : std::string();
    }
    // Regular lyrics belong only to tracks 5 and 6.
    return track == 5 || track == 6 ? GetLyric(number) : std::string();
}

// ---------------------------------------------------------------- readers

std::string ReadUntilCharFoundAndKill(char c, std::string& s) {
    return ReadUntilCharsFoundAndKill(c, c, s);
}

// With no separator the whole string is returned and s is left empty.
std::string ReadUntilCharsFoundAndKill(char c1, char c2, std::string& s) {
    const size_t at = FindSeparator(s, c1, c2);
    if (at == std::string::npos) {
        std::string all;
        all.swap(s);
        return all;
    }
    return TakeUpTo(s, at);
}

std::string ReadUntilCharsFoundAndKillIfFound(char c1, char c2, std::string& s) {
    const size_t at = FindSeparator(s, c1, c2);
    // With no separator s is left unchanged and a copy of it is returned.
    return at == std::string::npos ? s : TakeUpTo(s, at);
}

int32_t ReadNextNumberAndKill(std::string& s) {
    return NumberOfField(s, ReadUntilCharsFoundAndKill('=', ']', s));
}

int32_t ReadNextNumberAndKillIfFound(std::string& s) {
    return NumberOfField(s, ReadUntilCharsFoundAndKillIfFound('=', ']', s));
}

// ---------------------------------------------------------------- import

void FixLyricsFromGMSpec() {
    // Converts the line-end marks of imported lyrics only when they look like General MIDI style.
    // That needs at least two more endings in CR, LF or space than in '-', '/' or '\\'; for
    // example, 3 own endings need 5 or more.
    TTrack* track = Tr[kLyricTrack];
    if (!track || track->PlayEvCount == 0) {
        return;
    }
    int own = 0;
    int generalMidi = 0;
    for (uint16_t pos = 0; pos < track->PlayEvCount; ++pos) {
        BigEvent ev;
        track->ReadEvt(ev, pos);
        const std::string text = ev.Dur != 0 ? GetLyric(ev.Dur) : std::string();
        if (text.empty()) {
            continue;
        }
        const char last = text.back();
        own += last == '-' || last == '/' || last == '\\';
        generalMidi += last == '\r' || last == '\n' || last == ' ';
    }
    if (generalMidi < own + 2) {
        return;
    }
    for (uint16_t pos = 0; pos < track->PlayEvCount; ++pos) {
        BigEvent ev;
        track->ReadEvt(ev, pos);
        std::string text = ev.Dur != 0 ? GetLyric(ev.Dur) : std::string();
        if (text.empty()) {
            continue;
        }
        // CR becomes '/' and LF becomes '\\'. A trailing space is dropped, and any other ending
        // gets '-' appended.
        switch (text.back()) {
            case '\r':
                text.back() = '/';
                break;
            case '\n':
                text.back() = '\\';
                break;
            case ' ':
                text.pop_back();
                break;
            default:
                text += '-';
                break;
        }
        SetLyric(ev.Dur, text);
    }
}

// ---------------------------------------------------------------- chase and search

void LChaseTime(int32_t time) {
    LChaseTime2(kLyricTrack, time);
}

// Scans from event 0 for the first event at or after time. BeforeEnd is false when every event is
// earlier, which leaves the index on the last event. The meter is chased even when the track is
// missing or empty.
void LChaseTime2(uint8_t track, int32_t time) {
    TTrack* tr = Tr[track];
    if (tr && tr->PlayEvCount > 0) {
        int32_t& pos = ChaseIndex(track);
        pos = 0;
        NV->BeforeEnd[track] = false;
        bool found = true;
        while (StampAt(*tr, pos) < time) {
            if (pos >= tr->PlayEvCount - 1) {
                found = false;
                break;
            }
            ++pos;
        }
        NV->BeforeEnd[track] = found;
    }
    ChaseMeter(time);
}

// Stops on the last event and returns false, so the index never passes the end.
bool Advance(uint8_t track) {
    int32_t& pos = ChaseIndex(track);
    if (pos >= int32_t(Tr[track]->PlayEvCount) - 1) {
        return false;
    }
    ++pos;
    return true;
}

// Considers only status-127 events that are not text lyrics. It keeps the one closest to now,
// records it only if within the distance, and stops early on an exact hit.
uint16_t SearchForNearestLyricEvent(uint8_t track, int32_t distance) {
    return SearchNear(
        track, distance,
        [track](const BigEvent& ev, int32_t now, int32_t dist, int64_t& best, uint16_t& result) {
            if (ev.Data[0] != 127 || LyricIsText(ev.Dur)) {
                return false;
            }
            const int64_t gap = std::abs(int64_t(ev.Stamp) - now);
            if (gap < best) {
                best = gap;
                if (gap <= dist) {
                    result = static_cast<uint16_t>(NV->CurrentEvIndex[track]);
                }
            }
            return gap == 0;
        });
}

// The first note-on (status exactly 0x90) reached ends the walk. It becomes the result only if it
// lies within the distance of now.
uint16_t SearchForNearbyNoteEvent(uint8_t track, int32_t distance) {
    return SearchNear(
        track, distance,
        [track](const BigEvent& ev, int32_t now, int32_t dist, int64_t&, uint16_t& result) {
            if (ev.Data[0] != 0x90) {
                return false;
            }
            if (std::abs(int64_t(ev.Stamp) - now) <= dist) {
                result = static_cast<uint16_t>(NV->CurrentEvIndex[track]);
            }
            return true;
        });
}
