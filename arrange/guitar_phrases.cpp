/*
 * Holds the one in-memory guitar phrase library, reads and writes its binary file, and fills the
 * guitar tutor presets. The file is a header followed by fifteen resources numbered from 6000,
 * each a two-byte number, a four-byte little-endian size and its bytes; Resource maps each index
 * to the buffer it fills, with index 6 standing for the packed database range table.
 * AssignGuitarPhrases rebuilds the presets, resets the library, loads the file and copies the
 * phrase count into QPChordHead. ShapeFret and FBofPatternNumber read the loaded library with
 * bounds checks.
 */
#include "arrange/guitar_phrases.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "core/files/folder_locations.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/questions.h"

// Phrase count of the loaded library, copied from SavedQPChordHead after each load.
int16_t QPChordHead = 0;

namespace {

constexpr char kMagic[8] = {'J', 'V', 'G', 'P', 'H', 'R', 1, 0};
constexpr int kResources = 15;
constexpr int kFirstResource = 6000;
constexpr size_t kBassBytes = size_t(kGuitarPhraseCount) * kPhraseBeats;
constexpr size_t kShapeBytes = size_t(kGuitarPhraseCount) * 6;
// Low and high per database plus the head, each two bytes: (25 + 25 + 1) * 2 = 102.
constexpr size_t kDatabaseBytes = 102;

TGuitarTutor gTutors{};
// Next free preset slot; AssignTheGuitarTutors resets it to 0.
uint8_t AssignGuitarTutorIndex = 0;

// Resource n's bytes in the buffers.
struct Span {
    uint8_t* data;
    size_t size;
};

// Index 6 has no backing bytes: a null pointer and the packed table's size, so callers pack or
// unpack it rather than copy. Indices 7..14 are the per-beat shape blocks.
Span Resource(GuitarPhraseBuffers& b, int n) {
    switch (n) {
        case 0:
            return {reinterpret_cast<uint8_t*>(b.QH.data()), b.QH.size() * sizeof(GPhrase)};
        case 1:
            return {b.QH2a.data(), b.QH2a.size()};
        case 2:
            return {b.QH2b.data(), b.QH2b.size()};
        case 3:
            return {b.QH3a.data(), b.QH3a.size()};
        case 4:
            return {b.QH3b.data(), b.QH3b.size()};
        case 5:
            return {reinterpret_cast<uint8_t*>(b.QH4.data()), b.QH4.size() * sizeof(GPhrase4)};
        case 6:
            return {nullptr, kDatabaseBytes};
        default:
            return {b.GNotes[n - 7].data(), b.GNotes[n - 7].size()};
    }
}

// QH5: dbLow, dbHigh and SavedQPChordHead as little-endian int16.
void PackDatabases(const GuitarPhraseBuffers& b, uint8_t* out) {
    auto put = [&out](int16_t v) {
        *out++ = uint8_t(v & 0xFF);
        *out++ = uint8_t((v >> 8) & 0xFF);
    };
    for (int16_t v : b.dbLow)
        put(v);
    for (int16_t v : b.dbHigh)
        put(v);
    put(b.SavedQPChordHead);
}

// A range table that points outside the phrases is as bad as a missing one.
bool UnpackDatabases(GuitarPhraseBuffers& b, const uint8_t* in) {
    auto get = [&in]() {
        const int16_t v = int16_t(in[0] | in[1] << 8);
        in += 2;
        return v;
    };
    int16_t low[kGuitarDatabases];
    int16_t high[kGuitarDatabases];
    for (int16_t& v : low)
        v = get();
    for (int16_t& v : high)
        v = get();
    const int16_t head = get();
    for (int d = 0; d < kGuitarDatabases; ++d) {
        if (low[d] < 0 || high[d] < low[d] || high[d] > kGuitarPhraseCount)
            return false;
    }
    if (head < 0 || head > kGuitarPhraseCount)
        return false;
    std::copy(std::begin(low), std::end(low), b.dbLow);
    std::copy(std::begin(high), std::end(high), b.dbHigh);
    b.SavedQPChordHead = head;
    return true;
}

uint32_t ReadU32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Loads the resources found in `file`; the number that failed.
int LoadResources(const std::vector<uint8_t>& file, GuitarPhraseBuffers& b) {
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0)
        return kResources;
    int failed = 0;
    size_t at = sizeof kMagic;
    for (int n = 0; n < kResources; ++n) {
        const Span want = Resource(b, n);
        // Comparing against the bytes left keeps at within the file, since each body is checked to
        // fit before at moves past it.
        if (file.size() - at < 6) {
            failed += kResources - n;
            break;
        }
        const int number = file[at] | file[at + 1] << 8;
        const uint32_t size = ReadU32(&file[at + 2]);
        at += 6;
        if (size > file.size() - at) {
            failed += kResources - n;
            break;
        }
        const uint8_t* data = &file[at];
        at += size;
        if (number != kFirstResource + n || size != want.size) {
            ++failed;
            continue;
        }
        if (n == 6) {
            failed += UnpackDatabases(b, data) ? 0 : 1;
            continue;
        }
        std::memcpy(want.data, data, size);
    }
    return failed;
}

void SetFilters(uint8_t preset, const uint8_t filters[8]) {
    for (int k = 0; k < 8; ++k)
        gTutors.QPPumpingPhraseTypeFilter[preset][k] = filters[k];
}

}  // namespace

// Every table starts zeroed; each beat's GNotes block holds six strings per phrase.
GuitarPhraseBuffers::GuitarPhraseBuffers()
    : QH(kGuitarPhraseCount, GPhrase{}),
      QH2a(kBassBytes, 0),
      QH2b(kBassBytes, 0),
      QH3a(kBassBytes, 0),
      QH3b(kBassBytes, 0),
      QH4(kGuitarPhraseCount, GPhrase4{}) {
    for (auto& beat : GNotes)
        beat.assign(kShapeBytes, 0);
}

// One library for the whole program, created on first use.
GuitarPhraseBuffers& GuitarPhraseLibrary() {
    static GuitarPhraseBuffers buffers;
    return buffers;
}

// Out-of-range arguments read as an unplayed string.
uint8_t ShapeFret(int beat, int string, int phrase) {
    if (beat < 0 || beat >= kPhraseBeats || string < 0 || string > 5 || phrase < 0 ||
        phrase >= kGuitarPhraseCount)
        return kStringNotPlayed;
    return GuitarPhraseLibrary().GNotes[beat][size_t(string) * kGuitarPhraseCount + phrase];
}

// Writes the layout LoadResources reads: header, then each resource's number and size low byte
// first, then its bytes, with resource 6 packed from the range table. The buffers are only read
// here.
bool WriteGuitarPhraseFile(const GuitarPhraseBuffers& buffers, const std::string& path,
                           std::string& error) {
    GuitarPhraseBuffers& b = const_cast<GuitarPhraseBuffers&>(buffers);
    std::vector<uint8_t> out(kMagic, kMagic + sizeof kMagic);
    for (int n = 0; n < kResources; ++n) {
        const Span s = Resource(b, n);
        const int number = kFirstResource + n;
        out.push_back(uint8_t(number & 0xFF));
        out.push_back(uint8_t(number >> 8));
        for (int shift = 0; shift < 32; shift += 8)
            out.push_back(uint8_t(s.size >> shift));
        if (n == 6) {
            uint8_t packed[kDatabaseBytes];
            PackDatabases(b, packed);
            out.insert(out.end(), packed, packed + kDatabaseBytes);
        } else {
            out.insert(out.end(), s.data, s.data + s.size);
        }
    }
    // On failure error receives the save message and false is returned.
    const SaveOutcome saved = SaveFileSafely(path, out.data(), out.size());
    if (!saved.ok())
        error = SaveFailureMessage(path, saved);
    return saved.ok();
}

bool AssignGuitarPhrases(const std::string& path) {
    AssignTheGuitarTutors();
    // An empty path means the shipped data file.
    const std::string file = path.empty() ? ShippedDataPathSlash() + kGuitarPhraseFileName : path;
    GuitarPhraseBuffers& library = GuitarPhraseLibrary();
    // Reset before loading, so resources that fail stay zero-filled; a missing file gives no bytes
    // and counts all fifteen as failed.
    library = GuitarPhraseBuffers();
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    const int failed = LoadResources(bytes, library);
    // Shown without stopping start-up, like the program's other data files.
    if (failed > 0)
        FlashMessageImportant("Error in file " + file +
                                  ", get a replacement, error count=  " + std::to_string(failed),
                              20000);
    QPChordHead = library.SavedQPChordHead;
    return failed == 0;
}

TGuitarTutor& GuitarTutors() {
    return gTutors;
}

// Fills the next preset slot in turn; once every slot is used further calls are ignored, with a
// pause message unless THACtive is set.
void AssignGuitarTutor(uint8_t database, uint8_t fretLow, uint8_t fretHigh,
                       const uint8_t filters[8], bool includeHighest, uint8_t patternType,
                       uint8_t slowStrum, uint8_t fastStrum, bool embellish) {
    if (AssignGuitarTutorIndex >= kGuitarTutorPresets) {
        if (!THACtive)
            PauseMessage("Need To increase NUMGUITARTUTORS");
        return;
    }
    const uint8_t i = AssignGuitarTutorIndex++;
    gTutors.QPPumpingPatternDatabase[i] = database;
    gTutors.QPPumpingFretLimitLow[i] = fretLow;
    gTutors.QPPumpingFretLimitHigh[i] = fretHigh;
    SetFilters(i, filters);
    gTutors.QPPumpingIncludeHighestNote[i] = includeHighest;
    gTutors.QPPumpingStrumPickingPatternType[i] = patternType;
    gTutors.SlowStrumSpeed[i] = slowStrum;
    gTutors.FastStrumSpeed[i] = fastStrum;
    gTutors.QPPumpingEmbellish[i] = embellish;
}

// Rebuilds every preset from slot 0. Rows A to D are the eight phrase-filter values a preset
// takes; every preset gets pattern type 0, slow strum 50 and fast strum 30.
void AssignTheGuitarTutors() {
    static constexpr uint8_t A[8] = {100, 0, 0, 0, 0, 0, 0, 0};
    static constexpr uint8_t B[8] = {100, 100, 0, 0, 100, 100, 100, 0};
    static constexpr uint8_t C[8] = {100, 100, 100, 100, 100, 100, 100, 100};
    static constexpr uint8_t D[8] = {100, 100, 0, 0, 100, 100, 100, 100};
    struct Preset {
        uint8_t database, low, high;
        const uint8_t* filters;
        bool highest, embellish;
    };
    static const Preset kPresets[kGuitarTutorPresets] = {
        {0, 2, 8, A, true, true},   {0, 2, 8, B, true, true},   {0, 2, 8, C, true, true},
        {0, 1, 8, C, false, true},  {3, 2, 8, A, true, true},   {3, 2, 8, B, true, true},
        {3, 2, 8, C, true, true},   {4, 0, 5, A, true, true},   {4, 0, 5, B, true, true},
        {4, 0, 5, C, true, true},   {5, 3, 15, C, true, true},  {6, 0, 15, D, true, false},
        {7, 0, 12, C, true, false}, {8, 0, 15, C, true, false}, {9, 0, 5, B, true, true},
        {10, 0, 5, B, true, true},  {11, 0, 5, B, true, true},  {12, 0, 5, B, true, true},
        {13, 0, 5, B, true, true},  {14, 2, 8, A, true, true},  {17, 2, 8, C, true, true},
        {18, 0, 5, A, true, true},  {20, 0, 5, B, true, true},  {21, 0, 5, B, true, true},
        {22, 0, 5, B, true, true},  {23, 0, 5, B, true, true},  {24, 0, 5, B, true, true}};
    AssignGuitarTutorIndex = 0;
    for (const Preset& p : kPresets)
        AssignGuitarTutor(p.database, p.low, p.high, p.filters, p.highest, 0, 50, 30, p.embellish);
}

// Looks up the fretboard through the phrase's database, clamped to 24; a phrase outside the
// library gives 0.
uint8_t FBofPatternNumber(int32_t phrase) {
    if (phrase < 0 || phrase >= kGuitarPhraseCount)
        return 0;
    return FBOfDb[std::min<int>(GuitarPhraseLibrary().QH[size_t(phrase)].PatternDatabase, 24)];
}

std::string FBString(uint8_t fretboard) {
    static const char* const kNames[17] = {"Guitar",
                                           "Bass",
                                           "Uke",
                                           "Mandolin",
                                           "Banjo",
                                           "Guitar",
                                           "Guitar - Drop D",
                                           "Guitar - DADGAD",
                                           "Guitar - Open G",
                                           "Guitar - fb_DoubleDropD",
                                           "Guitar - fb_OpenE",
                                           "fb_GuitarHighStrung HIGHSTRUNG",
                                           "Guitar - Drop D HIGHSTRUNG",
                                           "Guitar - DADGAD HIGHSTRUNG",
                                           "Guitar - Open G HIGHSTRUNG",
                                           "Guitar - fb_DoubleDropD HIGHSTRUNG",
                                           "Guitar - fb_OpenE HIGHSTRUNG"};
    // Fretboards 0..16 have names; any higher value reads as "Guitar".
    return fretboard < 17 ? kNames[fretboard] : "Guitar";
}

// Always reports fretboard 0.
uint8_t GuitFB() {
    return 0;
}
