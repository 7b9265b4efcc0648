/*
 * Keeps the 24 screen colours in Col->JVColors and mirrors them, together with the 12
 * NewVar->ExtraColors, into a 36-entry logical palette. Single colours, whole palettes and stored
 * presets all go through InstallNewColor, which writes the slot and its brush, rebuilds the
 * palette and then asks the repaint seam to redraw that slot. The seam is registered once through
 * SetColourRepaintSeam; while it is empty, nothing is repainted. Colour files are exactly the 96
 * raw bytes of the table.
 */
#include "ui/colour_scheme.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/files/binary_file.h"
#include "core/files/file_dialog_names.h"
#include "core/files/safe_save.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "song/files/song_loading.h"
#include "song/pending_application_core.h"

namespace {

// Slot and scheme names are looked up as SR80(base + index) from these bases.
constexpr int kSlotNames = 2171;
constexpr int kSchemeNames = 2212;

// A function-local static is constructed on first call, so registering the seam does not depend on
// the initialisation order of other files.
std::function<void(int)>& RepaintSeam() {
    static std::function<void(int)> seam;
    return seam;
}

std::array<uint32_t, 36>& Palette() {
    static std::array<uint32_t, 36> palette{};
    return palette;
}

}  // namespace

void SetColourRepaintSeam(std::function<void(int slot)> repaint) {
    RepaintSeam() = std::move(repaint);
}

void UpdateWIndowsColorPalette() {
    auto& palette = Palette();
    for (int i = 0; i < kScreenColours; ++i) {
        // Only the low 24 bits of each colour go into the palette, so any top byte is dropped.
        palette[i] = Col->JVColors[i] & 0xFFFFFF;
    }
    for (int i = 0; i < 12; ++i) {
        palette[kScreenColours + i] = NewVar->ExtraColors[i] & 0xFFFFFF;
    }
}

const std::array<uint32_t, 36>& LogicalPalette() {
    return Palette();
}

void InstallNewColor(int index, uint32_t oldColor, uint32_t newColor) {
    // Unchanged colours and out-of-range slots return early, so they trigger neither a palette
    // rebuild nor a repaint.
    if (oldColor == newColor || index < 0 || index >= kScreenColours) {
        return;
    }
    Col->JVColors[index] = newColor;
    UpdateWIndowsColorPalette();
    // A brush is its colour here: painting takes the colour from the slot.
    Col->JVBrush[index] = newColor;
    if (RepaintSeam()) {
        RepaintSeam()(index);
    }
}

void InstallNewColorPalette(const uint32_t* oldColors, const uint32_t* newColors) {
    // The old colours may be the table itself, so compare against a copy.
    ScreenColours before;
    std::copy_n(oldColors, kScreenColours, before.begin());
    for (int i = 0; i < kScreenColours; ++i) {
        InstallNewColor(i, before[i], newColors[i]);
    }
    // Each changed slot has already rebuilt the palette; this final rebuild still runs when no
    // slot changed.
    UpdateWIndowsColorPalette();
}

void InstallNewColorPreset(int index) {
    // Accepts 0 to 16, one per stored scheme in Col->OtherJVColors.
    if (index < 0 || index > 16) {
        return;
    }
    const ScreenColours current = CurrentScreenColours();
    InstallNewColorPalette(current.data(), Col->OtherJVColors[index].begin());
    if (RepaintSeam()) {
        // A whole-window repaint follows the per-slot repaints InstallNewColor has already
        // requested.
        RepaintSeam()(-1);
    }
}

void RedrawAllColourWindows() {
    if (RepaintSeam()) {
        RepaintSeam()(-1);
    }
}

ScreenColours CurrentScreenColours() {
    ScreenColours c;
    std::copy_n(Col->JVColors.begin(), kScreenColours, c.begin());
    return c;
}

std::string ColorSchemeName(int index) {
    return SR80(kSchemeNames + index);
}
std::string ColourSlotName(int slot) {
    return SR80(kSlotNames + slot);
}

bool ReadColourFile(const std::string& path, ScreenColours& colours) {
    ScreenColours read{};
    // read starts zeroed, so a short file leaves its trailing slots black; on a negative result,
    // colours is left untouched.
    if (ReadFileUpTo(path, read.data(), sizeof read) < 0) {
        return false;
    }
    colours = read;
    return true;
}

SaveOutcome WriteColourFile(const std::string& path, const ScreenColours& colours) {
    // 24 colours of 4 bytes each give the 96 bytes.
    static_assert(sizeof(ScreenColours) == 96);
    return SaveFileSafely(path, colours.data(), sizeof colours);
}

bool ColourFileNotCreated(const SaveOutcome& outcome) {
    return outcome.error == kSaveReadOnlyFile || outcome.error == kSaveNotAFile ||
           outcome.error == ENOENT || outcome.error == EACCES || outcome.error == ENOTDIR;
}

std::string ColourFileName(const std::string& chosen) {
    std::filesystem::path p(chosen);
    // A path with no file name, such as one ending in a separator, or no stem, yields an empty
    // result.
    if (p.filename().empty() || p.stem().empty()) {
        return {};
    }
    // Example: "songs/blue.txt" and "songs/blue" both become "songs/blue.JVC".
    p.replace_extension(".JVC");
    return p.string();
}

std::string GetTheUserColorSelectExportNameBIG(bool isSave) {
    std::string name = "*.JVC";
    if (!xFileOpenOrSaveDialogNEW(nullptr, "JVC", "JV Color export|*.JVC|", name, isSave) ||
        name.empty()) {
        return {};
    }
    // ChangeGlobalPath receives the name exactly as chosen, before its extension is normalised.
    ChangeGlobalPath(name);
    return ColourFileName(name);
}
