/*
 * Builds seventeen stock schemes of 24 colours each and installs one of them into the shared
 * palette `Col`, which holds the colours in use (`JVColors`) and seventeen scheme slots
 * (`OtherJVColors`). Slots 0 and 1 start as the default scheme, slot 2 as the few-colours scheme,
 * and slots 3 to 16 as the mood variants. `InitDefaultJVColors` must run first: it records the
 * display's colour count in `xgNumVGAColors`, which `InstallDefaultColors` reads to choose between
 * slots 1 and 2. Installing always goes slot 1 or 2, then slot 0, then `JVColors`, and
 * `FixUpColors` follows the same chain after loading the factory file into slot 1.
 */
#include "core/colour_palette.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "core/files/binary_file.h"
#include "core/files/folder_locations.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/machine_state.h"
#include "core/preferences_file.h"

namespace {

// A scheme fills only the first 24 of the 100 entries of a palette array; the rest keep whatever
// the slot held before, which is white after `InitDefaultJVColors`.
constexpr int kSchemeColours = 24;
using Scheme = std::array<uint32_t, kSchemeColours>;

constexpr Scheme kDefault = {0xC8DCDC, 0x643838, 0xC8461E, 0x6496C8, 0xC0DCE4, 0xD2E6E6,
                             0xC0F8DD, 0x808080, 0x0050A0, 0xA0C8E6, 0xC08000, 0xB9EBEB,
                             0x55EBEB, 0xDCDCDC, 0x473E2A, 0xBAC2A6, 0x800080, 0xFFFFFF,
                             0x800080, 0x0000FF, 0x000000, 0xFFFFFF, 0x000000, 0x00FFFF};
constexpr Scheme kFewColours = {0xCBCCC8, 0x643838, 0xC8461E, 0x6496C8, 0xE1F0F2, 0xCBDAD6,
                                0xC3C3C3, 0x6F6F6F, 0xADADAD, 0xC8C8C8, 0x9D9D9D, 0xAAAAAA,
                                0xB9B9B9, 0xDCDCDC, 0xE1F0F2, 0xE1F0F2, 0xFFFFFF, 0xFFFFFF,
                                0x000000, 0x0000FF, 0x7F0000, 0x7F0000, 0x000000, 0xFF0000};

// Our own further schemes: the default scheme's layout with its four window
// colours (entries 0 to 3) and its light fills (4, 5, 13) in another mood.
struct Mood {
    uint32_t window[4];
    uint32_t fill;
};
constexpr Mood kMoods[14] = {
    {{0xB0C4DE, 0x5A3C28, 0x8C5A28, 0x78A0C8}, 0xDCE6F0},  // slate
    {{0x4B724F, 0xB5B7CD, 0x455F72, 0x000000}, 0xD7E6D2},  // forest
    {{0xD0B090, 0x303060, 0x404090, 0x6070B0}, 0xF0E0D0},  // sand
    {{0x707070, 0xE0E0E0, 0x303030, 0xA0A0A0}, 0xD0D0D0},  // graphite
    {{0xE6C8DC, 0x503C64, 0x7850A0, 0xA078C8}, 0xF5E6F0},  // lilac
    {{0x9CC8E6, 0x204060, 0x2070B0, 0x60A0E0}, 0xE6F0FA},  // sky
    {{0x80B4B4, 0x3C3C14, 0x646428, 0xA0A050}, 0xDCEBEB},  // olive
    {{0xC0C0E8, 0x202080, 0x3030B0, 0x5050D0}, 0xE8E8FA},  // rose
    {{0x5A5A5A, 0xF0F0F0, 0x1E1E1E, 0x8C8C8C}, 0x3C3C3C},  // night
    {{0xA0D2A0, 0x283C28, 0x3C783C, 0x64B464}, 0xE6F5E6},  // mint
    {{0x4480B0, 0x000080, 0x808080, 0x00254A}, 0xD2E1F0},  // amber
    {{0xC8C8A0, 0x3C3C28, 0x787850, 0xA0A078}, 0xEBEBDC},  // teal
    {{0xB4A0C8, 0x281E3C, 0x503C78, 0x7864A0}, 0xEBE6F5},  // wine
    {{0xDCDCDC, 0x000000, 0x505050, 0x909090}, 0xFFFFFF},  // paper
};

// Entries 0 to 3 come from the mood's window colours and entries 4, 5 and 13 from its fill. All
// other entries (6 to 12 and 14 to 23) stay as in the default scheme.
Scheme MoodScheme(const Mood& mood) {
    Scheme s = kDefault;
    std::copy(std::begin(mood.window), std::end(mood.window), s.begin());
    s[4] = s[5] = s[13] = mood.fill;
    return s;
}

// Built once, on the first call, and shared by every later call. Index i + 3 holds mood i.
const std::array<Scheme, 17>& BuiltInSchemes() {
    static const std::array<Scheme, 17> schemes = [] {
        std::array<Scheme, 17> all{};
        all[0] = kDefault;
        all[1] = kDefault;
        all[2] = kFewColours;
        for (int i = 0; i < 14; ++i)
            all[3 + i] = MoodScheme(kMoods[i]);
        return all;
    }();
    return schemes;
}

// Copies all 100 entries, not just the 24 scheme colours, so the white tail travels along with the
// scheme.
void CopyScheme(PArray<uint32_t, 0, 99>& to, const PArray<uint32_t, 0, 99>& from) {
    std::memcpy(&to, &from, sizeof to);
}

}  // namespace

// Counts that are not positive or that exceed 2^30 are reported as 30000. For example, 0 gives
// 30000 and 256 gives 256.
int32_t xNumVGAColors() {
    const int colours = Machine().colourCount;
    return colours > (1 << 30) || colours <= 0 ? 30000 : colours;
}

const uint32_t* BuiltInScheme(int i) {
    return BuiltInSchemes()[i].data();
}

void InitDefaultJVColors() {
    xgNumVGAColors = xNumVGAColors();
    // Zeroes the whole palette struct before the white fills, so nothing from an earlier state
    // remains.
    std::memset(Col, 0, sizeof *Col);
    Col->JVColors.fill(RGBCOLOR_WHITE());
    for (int i = 0; i <= 16; ++i) {
        Col->OtherJVColors[i].fill(RGBCOLOR_WHITE());
        // Each slot is first filled white and then receives its 24 scheme colours, so entries 24
        // to 99 are white.
        std::copy_n(BuiltInScheme(i), kSchemeColours, Col->OtherJVColors[i].begin());
    }
    InstallDefaultColors();
}

void InstallDefaultColors() {
    // With 16 colours or fewer, slot 2 (the few-colours scheme) is installed; with 256, slot 1 is.
    // Slot 0 must be written before `JVColors` is copied from it.
    CopyScheme(Col->OtherJVColors[0], Col->OtherJVColors[xgNumVGAColors <= 16 ? 2 : 1]);
    CopyScheme(Col->JVColors, Col->OtherJVColors[0]);
}

std::string FactoryColorsJVC() {
    // A copy in the user's data folder takes precedence over the shipped file.
    const std::string user = DataPathSlash() + "FactoryColors.JVC";
    std::error_code ec;
    return std::filesystem::is_regular_file(user, ec)
               ? user
               : ShippedDataPathSlash() + "FactoryColors.JVC";
}

void FixUpColors() {
    const std::string path = FactoryColorsJVC();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        FlashMessage(path + ": File Not Found", 10000);
        return;
    }
    // A shorter file overwrites only as many colours as it holds.
    ReadFileUpTo(path, &Col->OtherJVColors[1], kSchemeColours * sizeof(uint32_t));
    // Slot 1 now holds the file's colours and passes them on to slot 0 and then to the colours in
    // use, in the same order that `InstallDefaultColors` uses.
    CopyScheme(Col->OtherJVColors[0], Col->OtherJVColors[1]);
    CopyScheme(Col->JVColors, Col->OtherJVColors[0]);
}
