/*
 * Provides Tjvx methods that translate between mixer strips, arrangement (JV) track numbers,
 * function keys and piano numbers, classify a strip's type and colour, build track titles and
 * localise genre lists. Other methods read song structure and settings, set the audio transpose
 * byte and render the song to audio. Most of them work on program globals such as Tr, NewVar, NV,
 * JVWI and Shared, not on instance state. Strips 0..6 map to arrangement tracks, strip 9 is the
 * master, whose arrangement code is 99, and strips 7, 8 and 10 are handled apart.
 */
#include "song/tracks/facade_tracks.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/chord/chord_symbol_chars.h"
#include "core/current_style_name.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_list8.h"
#include "core/string_lookup.h"
#include "core/title_texts.h"
#include "song/catalogue_lookups.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_audio_engine.h"
#include "song/pending_audio_export.h"
#include "song/pending_diagnostics.h"
#include "song/pending_localisation.h"
#include "song/pending_midi_playback.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_part_choosers.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_shell.h"
#include "song/pending_soloist.h"
#include "song/pending_song_document.h"
#include "song/pending_strips_menus.h"
#include "song/pending_user_loops.h"
#include "song/second_string_table.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_switch.h"
#include "song/timeline/bar_map.h"
#include "song/timeline/playback_state.h"
#include "song/tracks/track_locks.h"
#include "song/tracks/track_store.h"

// Fade lengths in seconds, 10 ms each by default.
double Tjvx::llFadeInSeconds = 0.01;
double Tjvx::llFadeOutSeconds = 0.01;

namespace {

// Swaps 1 and 2 and leaves the other entries alone, so it is its own inverse and serves both
// MixerToJVTrack and JVToMixerTrack.
constexpr int32_t kArrangementOfMixer[7] = {0, 2, 1, 3, 4, 5, 6};
// Arrangement code used for the master strip, mixer 9.
constexpr int32_t kMasterCode = 99;

// A mapping of small integers; -1 marks an input outside the table.
template <size_t N>
bool MapThrough(const int32_t (&table)[N], int32_t input, int32_t& result) {
    // Zeroed first, so a failed lookup leaves 0 in result.
    result = 0;
    if (input < 0 || input >= int32_t(N) || table[input] == -1) {
        return false;
    }
    result = table[input];
    return true;
}

// Mixer strips and function keys round-trip: mixer 4 gives key 8, and kMixerOfFunctionKey[8] gives
// 4 again; mixer 9 pairs with key 2. Keys 0 and 2 both give mixer 9, key 1 gives none, and keys 10
// and 11 have no arrangement or piano entry.
constexpr int32_t kFunctionKeyOfMixer[10] = {3, 4, 5, 6, 8, 9, 7, 10, 11, 2};
constexpr int32_t kPianoOfMixer[8] = {1, 3, 2, 4, 5, 7, 6, 8};
constexpr int32_t kMixerOfFunctionKey[12] = {9, -1, 9, 0, 1, 2, 3, 6, 4, 5, 7, 8};
constexpr int32_t kArrangementOfFunctionKey[10] = {-1, -1, kMasterCode, 0, 2, 1, 3, 6, 4, 5};
constexpr int32_t kPianoOfFunctionKey[10] = {-1, -1, -1, 1, 3, 2, 4, 6, 5, 7};

constexpr int kDefaultTitleStrings[11] = {312, 313, 314,   315,   317,  318,
                                          316, 319, 27300, 33961, 39834};

// Filled from SR80 on the first call and never rebuilt, so later calls return those same strings;
// the order follows mixer strips 0..10.
const std::vector<std::string>& DefaultTitles() {
    static std::vector<std::string> titles;
    if (titles.empty()) {
        for (int number : kDefaultTitleStrings) {
            titles.push_back(SR80(number));
        }
    }
    return titles;
}

// keyword is compared with a lowered, stripped list item; text is the number handed to srx for the
// replacement.
struct Genre {
    const char* keyword;
    int32_t text;
};

// The first six keys are single letters that share texts with full names; the loop stops at the
// first match, so when a keyword repeats, only its earlier row is used.
constexpr Genre kLiveLayersGenres[] = {
    {"p", -30992},         {"j", -30993},           {"c", -30994},         {"r", -30995},
    {"b", -30996},         {"m", -30997},           {"pop", -30992},       {"jazz", -30993},
    {"country", -30994},   {"rock", -30995},        {"blues", -30996},     {"metal", -30997},
    {"fusion", -37755},    {"latin", -33107},       {"bluegrass", -33093}, {"dixieland", -33134},
    {"cuban", -37756},     {"dance", -33135},       {"funk", -33100},      {"newage", -37757},
    {"folk", -32585},      {"celtic", -33094},      {"praise", -37775},    {"rnb", -38416},
    {"world", -38417},     {"oberkrainer", -38418}, {"punk", -38419},      {"surf", -38420},
    {"soul", 10053},       {"gospel", 10054},       {"hawaiian", 10055},   {"house", 10056},
    {"rap", 10057},        {"french", 13803},       {"italian", 13804},    {"klezmer", 13805},
    {"unused", 13806},     {"spanish", 13807},      {"reggae", 13808},     {"americana", 13809},
    {"rockabilly", 13810}, {"americana", 13818},    {"ska", 13819},
};

// Matched after only quotes are stripped, so keys may hold spaces and '&', as in "praise &
// worship".
constexpr Genre kLiveKitsGenres[] = {
    {"blues", -33092},
    {"bluegrass", -33093},
    {"celtic", -33094},
    {"country", -33095},
    {"ethnic", -33098},
    {"folk", -33099},
    {"funk", -33100},
    {"hiphop", -33102},
    {"jazz", -33103},
    {"latin", -33107},
    {"metal", -33110},
    {"pop", -33111},
    {"reggae", -33116},
    {"rnb", -33117},
    {"rock", -33118},
    {"bossa", -33123},
    {"rockpop", -33125},
    {"waltz", -33126},
    {"smoothjazz", -33128},
    {"techno", -33129},
    {"world", -33132},
    {"dixieland", -33134},
    {"dance", -33135},
    {"hip-hop", -33136},
    {"praise & worship", -33139},
    {"soul", -33140},
    {"jazzfunk", -33141},
    {"rap", 10058},
    {"punk", 10059},
    {"polka", 13811},
    {"roots", 13812},
    {"traditional", 13813},
    {"funky", 13814},
    {"rockabilly", 13815},
    {"western", 13816},
    {"techno", -33129},
    {"fusion", 13817},
    {"americana", 13818},
    {"ska", 13819},
    {"world ", -33132},
    {"gospel", 15274},
    {"praise", 15275},
    {"new orleans", 15279},
};
// Both tables must stay at 43 rows; adding or removing a row means changing this count.
static_assert(std::size(kLiveLayersGenres) == 43 && std::size(kLiveKitsGenres) == 43);

// Always gives at least one item: empty text gives one empty string, "a,,b" gives "a", "" and "b",
// and a trailing delimiter gives a trailing empty item.
std::vector<std::string> Split(std::string_view text, char delimiter) {
    std::vector<std::string> items;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(delimiter, start);
        // With no delimiter left, the npos length takes the rest of the text.
        items.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) {
            return items;
        }
        start = at + 1;
    }
}

// std::tolower needs a value that fits in unsigned char, hence the cast before the call.
std::string LowerAscii(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Removes every character that occurs anywhere in chars.
std::string Without(std::string s, std::string_view chars) {
    s.erase(std::remove_if(s.begin(), s.end(),
                           [chars](char c) { return chars.find(c) != std::string_view::npos; }),
            s.end());
    return s;
}

template <size_t N>
std::string ExternalizeGenres(std::string_view text, char delimiter, std::string_view strip,
                              const Genre (&table)[N]) {
    // A matched item is replaced by its localised text, while an unmatched one keeps its spelling,
    // quotes and spaces. The result is always rejoined with TStringList8 comma text, whatever the
    // input delimiter was. For example, "Pop, Jazz" gives the keys "pop" and "jazz".
    std::vector<std::string> items = Split(text, delimiter);
    for (std::string& item : items) {
        const std::string key = LowerAscii(Without(item, strip));
        for (const Genre& genre : table) {
            if (key == genre.keyword) {
                item = srx(genre.text);
                break;
            }
        }
    }
    TStringList8 list;
    list.StrictDelimiter = true;  // items are split at commas only
    for (const std::string& item : items) {
        list.Add(item);
    }
    return list.GetCommaText();
}

// Layout of the audio transpose byte as used below: bit 7 set turns transpose off, bit 6 marks a
// negative amount, and bits 0..5 hold the amount.
uint8_t TransposeByte() {
    return GetSongByte(v7::kAudioTranspose);
}

// Checks arrangement tracks 0..6 only.
bool AnyPerformanceFile() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (gPerfTrackExists(tk)) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- mappings

int32_t Tjvx::MixerToJVTrack(int32_t mixerTrack) {
    // Anything outside 0..6, the master strip included, maps to 0.
    return mixerTrack >= 0 && mixerTrack <= 6 ? kArrangementOfMixer[mixerTrack] : 0;
}

// Arrangement code 99 gives mixer 9; any other code outside 0..6 gives 0.
int32_t Tjvx::JVToMixerTrack(int32_t jvTrack) {
    if (jvTrack >= 0 && jvTrack <= 6) {
        return kArrangementOfMixer[jvTrack];
    }
    return jvTrack == kMasterCode ? 9 : 0;
}

bool Tjvx::JVTrackOfMixerTrack(int32_t mixerTrack, int32_t& jvTrack) {
    // Extends the swap to strips 8 and 9; strip 7 has no arrangement track and fails.
    constexpr int32_t table[10] = {0, 2, 1, 3, 4, 5, 6, -1, 8, kMasterCode};
    return MapThrough(table, mixerTrack, jvTrack);
}

bool Tjvx::MixerTrackOfJVTrack(int32_t jvTrack, int32_t& mixerTrack) {
    // 99 lies outside the table, so it is checked first.
    mixerTrack = 0;
    if (jvTrack == kMasterCode) {
        mixerTrack = 9;
        return true;
    }
    constexpr int32_t table[9] = {0, 2, 1, 3, 4, 5, 6, -1, 8};
    return MapThrough(table, jvTrack, mixerTrack);
}

bool Tjvx::FunctionKeyOfMixerTrack(int32_t mixerTrack, int32_t& functionKey) {
    return MapThrough(kFunctionKeyOfMixer, mixerTrack, functionKey);
}

bool Tjvx::PianoNumOfMixerTrack(int32_t mixerTrack, int32_t& pianoNum) {
    return MapThrough(kPianoOfMixer, mixerTrack, pianoNum);
}

bool Tjvx::MixerTrackOfFunctionKey(int32_t functionKey, int32_t& mixerTrack) {
    return MapThrough(kMixerOfFunctionKey, functionKey, mixerTrack);
}

bool Tjvx::JVTrackOfFunctionKey(int32_t functionKey, int32_t& jvTrack) {
    return MapThrough(kArrangementOfFunctionKey, functionKey, jvTrack);
}

bool Tjvx::PianoNumOfFunctionKey(int32_t functionKey, int32_t& pianoNum) {
    return MapThrough(kPianoOfFunctionKey, functionKey, pianoNum);
}

// The Tr slot may be empty, so a null return means either out of range or no track.
TTrack* Tjvx::getJVTrackPointer(uint8_t jvTrack) {
    return jvTrack < kTrackCount ? Tr[jvTrack] : nullptr;
}

bool Tjvx::getJVTrackPointer(uint8_t jvTrack, TTrack*& track) {
    track = getJVTrackPointer(jvTrack);
    return track != nullptr;
}

bool Tjvx::getTrackPointer(int32_t mixerTrack, TTrack*& track) {
    track = nullptr;
    int32_t jvTrack = 0;
    // The master strip is rejected before mapping because its code is 99, not a track slot; strip
    // 7 fails in the table.
    if (mixerTrack == 9 || !JVTrackOfMixerTrack(mixerTrack, jvTrack)) {
        return false;
    }
    return getJVTrackPointer(static_cast<uint8_t>(jvTrack), track);
}

void* Tjvx::getSoloistArray() {
    return xSoloist;
}

// ---------------------------------------------------------------- types and colours

int32_t Tjvx::MixerGetTrackType(int32_t mixerTrack, bool mustHaveData) {
    using namespace tracktype;
    // Checks run in a fixed order and the first match wins.
    if (mixerTrack == 9) {
        return kMaster;
    }
    if (mixerTrack >= 7) {
        // Strip 8 is audio, strips 7 and 10 are MIDI, and any other strip from 7 up is nothing.
        int32_t type = mixerTrack == 8                         ? kAudio
                       : (mixerTrack == 7 || mixerTrack == 10) ? kMIDI
                                                               : kNothing;
        // With mustHaveData, strip 7 is always nothing, and strip 8 is nothing unless
        // AudioTrackActive(true, 2) holds.
        if (mustHaveData && (mixerTrack == 7 || (mixerTrack == 8 && !AudioTrackActive(true, 2)))) {
            type = kNothing;
        }
        return type;
    }
    // Next come soloist-generated layers on arrangement track 6, a Live Layers number, drum audio
    // on track 1 and a loop. After those come a custom MIDI style, mega layers, and last a used
    // instrument or any events in the track.
    const auto t = static_cast<uint8_t>(MixerToJVTrack(mixerTrack));
    const std::string loop = GetAnyLoopStringsForTrack(t);
    if (t == 6 && trackIsSoloistGeneratedLiveLayer(6) != 0) {
        return kLiveLayers;
    }
    if (t == 6 && trackIsSoloistGeneratedMML(6) != 0) {
        return kMegaLayers;
    }
    if (GetLiveLayersNumberOfTk(t) > 0) {
        return kLiveLayers;
    }
    if (t == 1 && UsingDrumAudio()) {
        return kLiveKits;
    }
    if (!loop.empty()) {
        if (gPerfTrackExists(t)) {
            return kArtist;
        }
        if (LoopIsOwnLayers(loop)) {
            return kOwnLayers;
        }
        // Only the first six characters are uppercased, so "drums\funk" and "Drums/x" both count
        // as drum loops, with either separator.
        std::string upper = loop.substr(0, 6);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return upper == "DRUMS/" || upper == "DRUMS\\" ? kDrumLoop : kLoop;
    }
    if (!GetCustomMIDIStyleForTrack(t).empty()) {
        return kCustomMIDI;
    }
    if (MegaLayer(t)) {
        return kMegaLayers;
    }
    if (FnInstUsedInThisStyle(t) || (Tr[t] && Tr[t]->PlayEvCount > 0)) {
        return kMIDI;
    }
    return kNothing;
}

bool Tjvx::trackTypeMIDI(int32_t mixerTrack, bool mustHaveData, bool includeLiveCharts) {
    const int32_t type = MixerGetTrackType(mixerTrack, mustHaveData);
    // Raw type codes; any code listed here counts as MIDI whatever the flags.
    if (type == 2 || type == 4 || type == 8 || type == 2048) {
        return true;
    }
    int32_t jvTrack = 0;
    // The jvTrack bound excludes strips 8 and 9, whose arrangement numbers are 8 and 99.
    return includeLiveCharts && JVTrackOfMixerTrack(mixerTrack, jvTrack) && jvTrack <= 6 &&
           GetGreenLineForTrack(static_cast<uint8_t>(jvTrack)) != 0;
}

bool Tjvx::trackTypeAudio(int32_t mixerTrack, bool mustHaveData) {
    // Code 2048 appears here and in trackTypeMIDI, so such a track answers true to both.
    switch (MixerGetTrackType(mixerTrack, mustHaveData)) {
        case 16:
        case 32:
        case 64:
        case 128:
        case 256:
        case 512:
        case 2048:
        case 4096:
            return true;
        default:
            return false;
    }
}

// Each later step overrides the code before it.
int32_t Tjvx::GetGreenLineForTrack(uint8_t tk) {
    if (tk > 6) {
        return 0;
    }
    const int32_t n = GetLiveLayersNumberOfTk(tk);
    // A silent Live Layers number falls back to the track's chart type.
    int32_t code = LLSilent(n) ? LiveChartType(tk) : GetLiveCharts(n);
    ClearSourceIsDrumColor();
    if (const int32_t soloist = trackIsSoloistGeneratedLiveLayer(tk); soloist != 0) {
        code = GetLiveCharts(soloist);
    }
    // A performance file with events forces code 1.
    if (gPerfTrackExists(tk) && Tr[tk] && Tr[tk]->PlayEvCount > 0) {
        code = 1;
    }
    // On the drum track, availability is used only when there is no performance file and no Live
    // Layers number, and an active multiple-LiveKits setup turns the line off.
    if (tk == 1) {
        if (!gPerfTrackExists(1) && n == 0) {
            code = DrumTrackHasLiveChartAvailable_NoneSomeAll();
        }
        if (ActiveMultipleLK.LKMultiActive) {
            code = 0;
        }
    }
    // A disabled style hides the line for every track.
    return StyleEnabled() ? code : 0;
}

int32_t Tjvx::ColorOfTrackType(uint32_t trackType, bool muted) {
    // Index into guiColors.colors: 0 for muted, which beats any type, 13 for unlisted types, and
    // 1..12 for the listed codes, with 32 and 4096 sharing 7.
    int index = 13;
    if (muted) {
        index = 0;
    } else {
        switch (trackType) {
            case 2048:
                index = 1;
                break;
            case 1:
                index = 2;
                break;
            case 2:
                index = 3;
                break;
            case 4:
                index = 4;
                break;
            case 8:
                index = 5;
                break;
            case 16:
                index = 6;
                break;
            case 32:
            case 4096:
                index = 7;
                break;
            case 64:
                index = 8;
                break;
            case 128:
                index = 9;
                break;
            case 256:
                index = 10;
                break;
            case 512:
                index = 11;
                break;
            case 1024:
                index = 12;
                break;
            default:
                break;
        }
    }
    return JVWI->guiColors.colors[index];
}

int32_t Tjvx::ColorOfTrack(int32_t mixerTrack) {
    int32_t type = MixerGetTrackType(mixerTrack, false);
    const bool muted = MixerTrackIsMuted(mixerTrack);
    // An inactive audio strip and strip 7 draw as nothing; the disabled check is made only when
    // neither holds.
    if ((type == tracktype::kAudio && !AudioTrackActive(false, 2)) || mixerTrack == 7) {
        type = tracktype::kNothing;
    } else if (MixerTrackIsDisabled(mixerTrack)) {
        type = tracktype::kDisabled;
    }
    return ColorOfTrackType(static_cast<uint32_t>(type), muted);
}

// ---------------------------------------------------------------- titles

std::string Tjvx::GetTrackTitle(int32_t trackIdx, bool custom, bool autoGenerate) {
    const std::vector<std::string>& defaults = DefaultTitles();
    // Indexes above 10 give an empty title, and negative ones are treated as the master strip, 9.
    if (trackIdx > 10) {
        return {};
    }
    if (trackIdx < 0) {
        trackIdx = 9;
    }
    std::string title = defaults[trackIdx];
    int32_t type = 0;
    bool generated = false;
    // Custom and generated titles exist only for strips 0..6; a generated "Empty" falls back to
    // the default title.
    if (trackIdx <= 6) {
        const std::string own = NewVar->V8.MixerTrackTitles[trackIdx].str();
        if (custom && !own.empty()) {
            title = own;
        } else if (autoGenerate) {
            title = AutoGenerateTrackTitle(trackIdx, type);
            generated = true;
            if (title == "Empty") {
                title = defaults[trackIdx];
            }
        }
    }
    // Generation already classified the strip, so the type is computed only when no title was
    // generated.
    if (!generated) {
        type = MixerGetTrackType(trackIdx, false);
    }
    if (type == tracktype::kLiveKits) {
        title += LiveKits_ToVorNotToV(GetAudioDrumStyleName(), true, false, true);
    } else if (type == tracktype::kLiveLayers || type == tracktype::kMegaLayers) {
        title += LiveLayers_ToVorNotToV(
            GetLiveLayersNumberOfTk(static_cast<uint8_t>(MixerToJVTrack(trackIdx))), true, false,
            true);
    }
    return title;
}

// Takes both switches from the JVWI settings.
std::string Tjvx::GetTrackTitle(int32_t trackIdx) {
    return GetTrackTitle(trackIdx, JVWI->ShowAnyCustomTrackLabelsOrDescription,
                         JVWI->AutoGenerateTrackLabelNameAbbreviations);
}

// E.g. arrangement track 2 is looked up as mixer strip 1.
std::string Tjvx::GetJVTrackTitle(int32_t jvTrack) {
    return GetTrackTitle(JVToMixerTrack(jvTrack));
}

std::string Tjvx::WithoutNth_Track_AutoGenerateTrackTitle(int32_t trackIdx, int32_t& trackType) {
    trackType = MixerGetTrackType(trackIdx, false);
    switch (trackType) {
        case tracktype::kMIDI:
        case tracktype::kCustomMIDI:
            return trackIdx == 2
                       ? SR80(31468)
                       : GetMIDIPatchFamily(static_cast<uint8_t>(getTrackPatchNum(trackIdx)));
        case tracktype::kArtist:
            return SR80(31233);
        case tracktype::kOwnLayers:
            return SR80(36858);
        case tracktype::kLiveKits:
        case tracktype::kDrumLoop:
            return SR80(31468);
        case tracktype::kAudio:
            return SR80(27300);
        case tracktype::kLoop:
            return SR80(37759);
        case tracktype::kLiveLayers:
        case tracktype::kMegaLayers: {
            // Takes the text after the first ':' up to the first ',', or up to a '[' that comes
            // before that comma; e.g. "A:Piano [2],B" gives "Piano " with its trailing space. With
            // no comma, it runs to the end.
            const std::string label = getTrackPatch(trackIdx);
            const size_t colon = label.find(':');
            const size_t start = colon == std::string::npos ? 0 : colon + 1;
            const size_t comma = label.find(',', start);
            size_t end = label.size();
            if (comma != std::string::npos && comma != 0) {
                const size_t bracket = label.find('[', start);
                end = bracket != std::string::npos && bracket < comma ? bracket : comma;
            }
            return label.substr(start, end > start ? end - start : 0);
        }
        default:
            return "Empty";
    }
}

std::string Tjvx::AutoGenerateTrackTitle(int32_t trackIdx, int32_t& trackType) {
    const std::string title = WithoutNth_Track_AutoGenerateTrackTitle(trackIdx, trackType);
    // Special results and strips outside 0..6 are returned without a number.
    if (title.empty() || title == "Empty" || title == SR80(38454) || trackIdx < 0 || trackIdx > 6) {
        return title;
    }
    // A strip takes part in numbering only when it has no custom title, or when custom labels are
    // hidden.
    auto competes = [](int32_t t) {
        return NewVar->V8.MixerTrackTitles[t].empty() ||
               !JVWI->ShowAnyCustomTrackLabelsOrDescription;
    };
    auto sameTitle = [&title](int32_t t) {
        int32_t ignored = 0;
        return WithoutNth_Track_AutoGenerateTrackTitle(t, ignored) == title;
    };
    // Earlier matches make this strip number before+1; with none, any later match makes it 1;
    // otherwise it gets no number. E.g. strips 0, 3 and 5 all "Piano" become "Piano 1", "Piano 2"
    // and "Piano 3".
    int32_t before = 0;
    for (int32_t t = 0; t < trackIdx; ++t) {
        before += competes(t) && sameTitle(t);
    }
    int32_t number = before > 0 ? before + 1 : 0;
    for (int32_t t = trackIdx + 1; t <= 6 && number == 0; ++t) {
        if (competes(t) && sameTitle(t)) {
            number = 1;
        }
    }
    if (number == 0) {
        return title;
    }
    std::string numbered = title;
    // The space is added only to titles shorter than 8 characters: "Strings" becomes "Strings 2",
    // but "Acoustic" becomes "Acoustic2".
    if (title.size() < 8) {
        numbered += ' ';
    }
    numbered += std::to_string(number);
    return numbered;
}

std::string Tjvx::GetTrackTitleLeadChar(int32_t trackIdx) {
    // For languages 3, 10, 11 and 12 the lead is always string 15382+trackIdx; otherwise it is the
    // first byte of the title, with that string used when the title is empty.
    const uint8_t language = ProgramLanguageNumber();
    if (language == 3 || language == 10 || language == 11 || language == 12) {
        return srx(15382 + trackIdx);
    }
    const std::string title = GetTrackTitle(trackIdx);
    return title.empty() ? srx(15382 + trackIdx) : title.substr(0, 1);
}

int32_t Tjvx::getTrackPatchNum(int32_t trackIdx) {
    // Strips 0..6 go through their arrangement track and strip 7 uses the play-along patch;
    // anything else gives -1.
    if (trackIdx < 0 || trackIdx > 7) {
        return -1;
    }
    if (trackIdx == 7) {
        return SongPlayAlongPatchNumber;
    }
    return MixerPatchNumofTrack(static_cast<uint8_t>(MixerToJVTrack(trackIdx)));
}

std::string Tjvx::getTrackPatch(int32_t trackIdx) {
    int32_t functionKey = 0;
    // The strip must also map to a function key, whose instrument label is returned.
    if (trackIdx < 0 || trackIdx > 7 || !FunctionKeyOfMixerTrack(trackIdx, functionKey)) {
        return {};
    }
    return JustInstrumentLabel(functionKey);
}

std::string Tjvx::GetMIDIPatchFamily(uint8_t patch) {
    return patch == 0 ? SR80(36867) : SR80(36704 + patch);
}

bool Tjvx::TranslateLiveLayerTitle(int32_t llNum, std::string& title) {
    // Language 0 leaves title unchanged and answers false; otherwise title becomes the text after
    // the first '=' of the translation line.
    if (ProgramLanguageNumber() == 0) {
        return false;
    }
    const std::string line = LiveLayersFolderNameTranslationLine(llNum);
    const size_t equals = line.find('=');
    if (line.empty() || equals == std::string::npos) {
        return false;
    }
    title = line.substr(equals + 1);
    return true;
}

std::string Tjvx::ExternalizeLLGenres(std::string_view text) {
    // Comma-separated, with spaces and quotes stripped before matching; applied whatever the
    // language.
    return ExternalizeGenres(text, ',', " \"", kLiveLayersGenres);
}

std::string Tjvx::ExternalizeLKGenres(std::string_view text) {
    // Language 0 returns the text as given. Otherwise the list is split at ';', only quotes are
    // stripped, and the output is comma-joined.
    if (ProgramLanguageNumber() == 0) {
        return std::string(text);
    }
    return ExternalizeGenres(text, ';', "\"", kLiveKitsGenres);
}

void Tjvx::UpdateAllTrackLabelsAndDescriptions() {
    RefreshTrackLabelsEverywhere();
}

// ---------------------------------------------------------------- song access

std::string Tjvx::GetSongFilePath() {
    return NewVar->gUserSongNameBig.str();
}
std::string Tjvx::GetStyleFilePath(bool) {
    return NV->gUserSTYNameBig.str();
}
std::string Tjvx::GetRenderedWaveFilePath(bool) {
    return NV->RenderWaveLongFileName.str();
}

bool Tjvx::currentSongOnDisk() {
    std::error_code error;
    const std::filesystem::path path(GetSongFilePath());
    // The error_code overloads make a filesystem error answer false instead of throwing; a
    // directory also answers false.
    return !std::filesystem::is_directory(path, error) && std::filesystem::exists(path, error);
}

std::string Tjvx::GetSongTitle() {
    return SongTitle.str();
}
void Tjvx::SetSongTitle(std::string_view title) {
    // Stored titles are cut to 60 characters.
    SongTitle.assign(title.substr(0, 60));
}
int32_t Tjvx::GetSongTempo() {
    return SongNewTempo;
}

std::string Tjvx::GetSongKey() {
    // The key name with every space removed.
    return Without(FnKeyName(SongKeyNum), " ");
}

int32_t Tjvx::GetSongKeyNum() {
    // Key numbers above 34 give 0.
    return SongKeyNum <= 34 ? ModNoteOfKeyNum[SongKeyNum] : 0;
}
int32_t Tjvx::GetStyleBeats() {
    return StyleBeats;
}

void Tjvx::GetChorusStructure(int32_t* chorusBegin, int32_t* chorusEnd, int32_t* totalChoruses) {
    // Each pointer is optional; a null one is skipped.
    if (chorusBegin) {
        *chorusBegin = SongChorusBegin;
    }
    if (chorusEnd) {
        *chorusEnd = SongChorusEnd;
    }
    if (totalChoruses) {
        *totalChoruses = SongTotalChoruses;
    }
}

void Tjvx::GetTagStructure(int32_t* tagBegin, int32_t* tagEnd, int32_t* tagJump, bool* tagExists) {
    if (tagBegin) {
        *tagBegin = SongTagBegin;
    }
    if (tagEnd) {
        *tagEnd = SongTagEnd;
    }
    if (tagJump) {
        *tagJump = SongTagJump;
    }
    if (tagExists) {
        *tagExists = SongTagExists;
    }
}

int32_t Tjvx::GetTotalLinearBars(bool includeIntro) {
    // E.g. intro included, chorus bars 3..34, 3 choruses and 2 ending bars give 2 + 3 + 32*3 + 2 -
    // 1 = 102.
    int32_t bars = 2 * int32_t(includeIntro) + SongChorusBegin +
                   (SongChorusEnd - SongChorusBegin + 1) * SongTotalChoruses +
                   TJVBarMap::endingBars() - 1;
    if (SongTagExists) {
        // E.g. tag jump 30 and tag bars 27..34 add -(34-30) + 7 + 1 = 4, giving 106.
        bars += -(SongChorusEnd - SongTagJump) + (SongTagEnd - SongTagBegin) + 1;
    }
    return bars;
}

std::string Tjvx::GetSongLength(int32_t* ms) {
    // ms is optional; the text form is built from the same total.
    if (ms) {
        *ms = NV->gTotalTimeMS;
    }
    return TotalTimeMS(NV->gTotalTimeMS);
}

std::string Tjvx::GetShortStyleName() {
    return gUserSTYName12();
}
std::string Tjvx::GetLongStyleName() {
    return FastLongStyleName();
}
uint16_t Tjvx::RCTotalBarsPlus() {
    return Shared->RCTotalBarsPlus;
}
uint16_t Tjvx::RCTotalBarsSmall() {
    return Shared->RCTotalBarsSmall;
}
bool Tjvx::spaceBarPlays() {
    // Any nonzero setting means the space bar plays; only the value 1 plays from the current
    // position.
    return JVWI->SPACEBARWorksTheOldWay != 0;
}
bool Tjvx::spaceBarPlaysFromCurrent() {
    return JVWI->SPACEBARWorksTheOldWay == 1;
}

bool Tjvx::existingAudioTrack() {
    std::error_code error;
    return std::filesystem::exists(MainWAV(), error);
}

int32_t Tjvx::currentTick() {
    return KQCurrentTimeInTicks();
}

bool Tjvx::IsfullPath(std::string_view s) {
    // Only the first 255 characters are checked.
    return std::filesystem::path(std::string(s.substr(0, 255))).is_absolute();
}

int32_t Tjvx::PopBoolean(std::string_view question, bool defaultYes) {
    int32_t code = 0;
    const bool yes = ::PopBoolean(question, defaultYes, code);
    // Three-way answer: -1 whenever the returned code is 1, whatever the choice; otherwise 1 for
    // yes and 0 for no.
    return code == 1 ? -1 : yes ? 1 : 0;
}

void Tjvx::playFromTick(int32_t tick) {
    // The start tick and PlayFromNOWTick are set only for the PlayFromAnyWhere call and reset to
    // -1 and false after it; the pause tick and pause flag are then cleared.
    WLNOW = tick;
    PlayFromNOWTick = true;
    NOWPreciseTick = WLNOW;
    PlayFromAnyWhere();
    NOWPreciseTick = -1;
    PlayFromNOWTick = false;
    NewVar->TickThatPauseOccured = 0;
    UserPausing = false;
}

// ---------------------------------------------------------------- audio-track transpose

bool Tjvx::GetAudioTrackTranspose() {
    // On while bit 7 is clear.
    return (TransposeByte() & 0x80) == 0;
}

void Tjvx::SetAudioTrackTranspose(bool enable) {
    const uint8_t b = TransposeByte();
    // Only bit 7 changes; the sign and amount bits are kept.
    SetSongByte(v7::kAudioTranspose, enable ? (b & 0x7F) : (b | 0x80));
}

int32_t Tjvx::GetAudioTrackTransposeSemitones() {
    const uint8_t b = TransposeByte();
    // E.g. byte 0x45 gives -5, and 0xC5 also gives -5 with transpose off.
    const int32_t amount = b & 0x3F;
    return (b & 0x40) ? -amount : amount;
}

void Tjvx::SetAudioTrackTransposeSemitones(int32_t semitones, bool restrict) {
    if (restrict) {
        // Folds into -11..6: 19 becomes 7 and then -5, while -14 becomes -2; % keeps the sign, so
        // -7 stays -7.
        semitones %= 12;
        if (semitones > 6) {
            semitones -= 12;
        }
    }
    // Six bits hold the amount; a larger one would spill into the sign bit.
    const int32_t amount = std::min(std::abs(semitones), 63);
    // The enable bit is copied from the current byte.
    const uint8_t b =
        static_cast<uint8_t>((semitones < 0 ? 0x40 : 0) | (TransposeByte() & 0x80) | amount);
    SetSongByte(v7::kAudioTranspose, b);
}

bool Tjvx::possiblySetAudioTrackTransposeSemitones(int32_t semitones, bool restrict, bool ask) {
    // Allowed only when the main WAV exists or a performance track does; otherwise a nonzero
    // amount is reported and replaced by 0.
    bool ok = existingAudioTrack() || AnyPerformanceFile();
    if (!ok && semitones != 0) {
        DebugFlashMessage(
            "Not setting transpose amount because there are no audio tracks in the song.", 20000,
            0);
        semitones = 0;
    }
    // Any answer but yes, including the -1 answer, zeroes the amount and gives false; either way
    // the byte is still written below, with restrict applied.
    if (ask && semitones != 0 && PopBoolean(srx(10052), true) != 1) {
        semitones = 0;
        ok = false;
    }
    SetAudioTrackTransposeSemitones(semitones, restrict);
    return ok;
}

// ---------------------------------------------------------------- rendering

bool Tjvx::RenderSongAsAudio(std::string_view filepath, std::string_view extension,
                             int32_t outputNumChans, bool, bool, bool, bool,
                             bool renderIndividualAudioTracks) {
    // The position in this list is the format number passed to SaveSongAsAudio; an unknown
    // extension returns false before any setting is touched.
    static constexpr std::string_view kFormats[] = {".wav", ".wma", ".mp3", ".mp4", ".m4a"};
    const std::string ext = LowerAscii(std::string(extension));
    const auto found = std::find(std::begin(kFormats), std::end(kFormats), ext);
    if (found == std::end(kFormats)) {
        return false;
    }
    // These three settings are overridden just for this render and restored afterwards, whatever
    // the result.
    const uint8_t savedChannels = JVWI->DXRenderTo_Auto_Stereo_Mono;
    const PBool savedSeparate = JVWI->DXRenderToSeparateWAVFiles;
    const double savedTempo = JVWI->SoundTrackTempoReal;
    // Channel count 1 maps to setting 2 and 2 maps to 1; other values pass through unchanged.
    JVWI->DXRenderTo_Auto_Stereo_Mono =
        static_cast<uint8_t>(outputNumChans == 1   ? 2
                             : outputNumChans == 2 ? 1
                                                   : outputNumChans);
    JVWI->DXRenderToSeparateWAVFiles = renderIndividualAudioTracks;
    JVWI->SoundTrackTempoReal = 0;
    const bool rendered = SaveSongAsAudio(std::string(filepath.substr(0, 255)),
                                          static_cast<int>(found - std::begin(kFormats)));
    JVWI->DXRenderTo_Auto_Stereo_Mono = savedChannels;
    JVWI->DXRenderToSeparateWAVFiles = savedSeparate;
    JVWI->SoundTrackTempoReal = savedTempo;
    return rendered;
}

bool Tjvx::RenderSongAsAudio(std::string_view filename, std::string_view extension) {
    // Channel value 0 and no separate track files.
    return RenderSongAsAudio(filename, extension, 0, true, false, false, false, false);
}

std::string Tjvx::LiveLayersDirectory() {
    // The custom folder is used only when enabled, non-empty and an existing directory, and it is
    // returned as stored; only the default path gets a trailing '/'.
    if (JVWI->UserWantsCustomDirectoryForLiveLayers) {
        const std::string own = JVWI->UserCustomDirectoryForLiveLayers.str();
        std::error_code error;
        if (!own.empty() && std::filesystem::is_directory(own, error)) {
            return own;
        }
    }
    return (std::filesystem::path(programResourcePath()) / "LiveLayers").string() + "/";
}
