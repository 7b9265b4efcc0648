/*
 * Style aliases, settings drawn from a newly opened style, and the hooks around a style load.
 * Aliases lives as 200 entries of two 8-byte name fields: the name asked for, then its substitute.
 * FindAliasName matches the requested file name against the first field and looks for the
 * substitute in the style folders. MajorHookPreOpenOfStyle runs before a load and
 * MajorHookAStyleHasBeenOpened after it. In the latter, s chooses how much is done: 0 is a full
 * load, and 2 skips the playback reset, soloist choice and 16th tracking. The Current and Temp
 * 16th state carries from one load to the next to set ReduceOrExpandPossible.
 */
#include "arrange/style_file/style_opening.h"

#include <cstring>
#include <filesystem>

#include "arrange/builtin_style_lookups.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_extra.h"
#include "arrange/style_file/style_format.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_texts.h"
#include "core/current_style_name.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "song/pending_midi_playback.h"
#include "song/pending_shell.h"
#include "song/pending_style_maker.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"

namespace fs = std::filesystem;

bool gAllowAliases = false;
uint8_t ReduceOrExpandPossible = 0;
bool TempStyleIs16 = false;
bool TempStyleIs16Found = false;
uint8_t TempStyleStyleBeats = 4;
bool CurrentStyleIs16Found = false;
uint8_t CurrentStyleStyleBeats = 4;
uint8_t LastStyleStyleBeats = 4;
bool OKtoWipeSongLiveLayers = true;
bool LKOverRidden = false;
bool StyleLoadedSinceStart = false;

namespace {

constexpr int32_t kAliasEntries = 200;
constexpr int32_t kAliasSlot = 8;

// Entry e, side s starts at e*16 + s*8, so entry 3's substitute starts at 56. A missing table or
// an out-of-range entry or side gives nullptr.
char* AliasSlot(int32_t entry, int32_t side) {
    if (!Aliases || entry < 0 || entry >= kAliasEntries || side < 0 || side > 1)
        return nullptr;
    return &(*Aliases)[entry * 2 * kAliasSlot + side * kAliasSlot];
}

std::string StyleFileName(const std::string& path) {
    return fs::path(path).filename().string();
}

}  // namespace

std::string GetAlias(int32_t entry, int32_t side) {
    const char* slot = AliasSlot(entry, side);
    if (!slot)
        return {};
    // A name of a full 8 characters has no terminating zero, so counting stops at the slot size.
    size_t n = 0;
    while (n < kAliasSlot && slot[n] != 0)
        ++n;
    if (n == 0)
        return {};
    // A stored "jazz" comes back as "JAZZ.STY".
    return AsciiUpper(Before('.', std::string_view(slot, n))) + ".STY";
}

void SetAlias(int32_t entry, int32_t side, const std::string& name) {
    char* slot = AliasSlot(entry, side);
    if (!slot)
        return;
    // Clearing first leaves no tail of a longer old name. The folder and extension are dropped and
    // the name is cut to 8 characters, so an empty name clears the side.
    std::memset(slot, 0, kAliasSlot);
    const std::string bare = Before('.', StyleFileName(name));
    std::memcpy(slot, bare.data(), std::min<size_t>(bare.size(), kAliasSlot));
}

bool FnAllowStyleAliases() {
    if (JVWI->AllowStyleAliases && GetAllowSongStyleAliases())
        return true;
    return gAllowAliases;
}

// Only the first matching entry is used. The result is empty when nothing matches, when the
// substitute is empty, when search is false, or when no style folder holds it.
std::string FindAliasName(const std::string& name, bool search, bool showMessage) {
    const std::string wanted = StyleFileName(name);
    for (int32_t entry = 0; entry < kAliasEntries; ++entry) {
        const std::string asked = GetAlias(entry, 0);
        if (asked.empty() || !StringsEqual(asked, wanted))
            continue;
        const std::string substitute = GetAlias(entry, 1);
        if (substitute.empty() || !search)
            return {};
        // The substitute is a bare name: it is looked for only in the style folders.
        for (const fs::path& folder : StyleFolders()) {
            if (auto found = ResolveBareName(folder, substitute))
                return found->string();
        }
        if (showMessage) {
            int32_t code = 0;
            const bool yes =
                PopBoolean(SR80(2731) + asked + SR80(2732) + substitute + SR80(2733), false, code);
            // When the user agrees without code 1, both sides are erased so this alias is not
            // tried again.
            if (yes && code != 1) {
                SetAlias(entry, 0, "");
                SetAlias(entry, 1, "");
            }
        }
        return {};
    }
    return {};
}

void CalculateSongSoloistType() {
    // Straight gives 1 and swing 0. Three beats adds 4; otherwise straight below tempo 100 adds 2.
    // Straight 4-beat at 90 gives 3, and a swing waltz gives 4.
    SongSoloistType = F4StyleIsStraight ? 1 : 0;
    if (StyleBeats == 3) {
        SongSoloistType += 4;
    } else if (F4StyleIsStraight && SongNewTempo < 100) {
        SongSoloistType += 2;
    }
}

void SuggestASoloistAndInstallSoloist() {
    const int32_t suggested = SuggestASoloist(gUserSTYName12(), 0);
    if (suggested == 0)
        return;
    JVWI->xSoloistNumber = static_cast<decltype(JVWI->xSoloistNumber)>(suggested);
    // The soloist number is set either way. When the style may not change it now, the suggestion
    // is also kept for LoadDeferredSoloistRequirement, which applies it once and clears it.
    if (!OKToChangeSoloistBasedOnStyle)
        DeferredSoloistRequirement = static_cast<uint8_t>(suggested);
}

void LoadDeferredSoloistRequirement() {
    if (DeferredSoloistRequirement == 0)
        return;
    JVWI->xSoloistNumber = DeferredSoloistRequirement;
    DeferredSoloistRequirement = 0;
}

bool SongIsBlank() {
    for (int bar = 1; bar <= 255; ++bar) {
        for (int beat = 1; beat <= 4; ++beat) {
            // Bar 1 beat 1 is skipped, so a song holding only its opening chord still counts as
            // blank.
            if (bar == 1 && beat == 1)
                continue;
            if ((*BarChordNum)[bar][beat] != 0)
                return false;
        }
    }
    return true;
}

void AdjustTempo() {
    // The tempo changes only when the setting is above 1, the song is blank and the style tempo is
    // positive and differs.
    if (JVWI->AutoChangeTempoOnFileNewAndStyleLoad <= 1 || !SongIsBlank())
        return;
    if (SV->Tempo > 0 && SongNewTempo != SV->Tempo) {
        SongNewTempo = static_cast<uint16_t>(SV->Tempo);
        EngineChangeTempoTo(SongNewTempo);
    }
}

void InstallStuffFromStyle() {
    InstallStyleXStyleFXNames();
    InstallAnyLoopStringsForTrack();
}

void DeInstallStuffFromStyle() {
    DeInstallStyleXStyleFXNames();
    DeInstallAnyLoopStringsForTrack();
}

void MajorHookPreOpenOfStyle(int32_t styleSongChangeStyle) {
    LastStyleStyleBeats = StyleBeats;
    // Style-song changes and live-layer generation keep the previous style's installed names and
    // loop strings.
    if (styleSongChangeStyle == 0 && !InGenerateMIDIStyleWithLiveLayers)
        DeInstallStuffFromStyle();
}

void MajorHookAStyleHasBeenOpened(int32_t s) {
    if (!StyleLoadedSinceStart) {
        StyleLoadedSinceStart = true;
        UserStyleInMemory = true;
    }
    if (s != 2)
        ImmediatePlayBack = false;
    GetStyleBeats();
    // The division count is kept across AssignF4StyleIsStraight, so only the feel flags change
    // here.
    const uint8_t divisions = DivisionsPerBeat;
    AssignF4StyleIsStraight(false);
    DivisionsPerBeat = divisions;
    CalculateSongSoloistType();
    if (s == 0 && !NewVar->StyleIsTemporary && StyleHasDrumBankChanges() &&
        !JVWI->OKToSendDrumBankChanges)
        SongStyleDrumBankWarningMessage(1);
    AssignPanicLocations();
    NewVar->LastStyleLoaded = NV->gUserSTYNameBig.str();
    if (s != 2 && !ThisSongHasACustomSONGSG) {
        // The solo grid is doubled for sure-16th styles. For styles IsStyleDoubleOK accepts, tempo
        // decides instead: doubled only below 100.
        SongSG.SGIsDouble = StyleIs16thSolosForSure() ? 2 : 1;
        if (IsStyleDoubleOK(gUserSTYName12()))
            SongSG.SGIsDouble = SongNewTempo < 100 ? 2 : 1;
        SuggestASoloistAndInstallSoloist();
        if (OKToChangeSoloistBasedOnStyle) {
            const int32_t divareza = SuggestADivareza(gUserSTYName12(), 0);
            if (divareza != 0)
                JVWI->DivarezaNumber = static_cast<decltype(JVWI->DivarezaNumber)>(divareza);
        }
    }
    // The flag is only cleared here, when the name does not begin with ZZ in any case.
    if (AsciiUpper(gUserSTYName12()).rfind("ZZ", 0) != 0)
        ZZStyleIsLoaded = false;
    InstallStandardGMDrums();
    InstallCustomDrums();
    ReduceOrExpandPossible = 0;
    if (s != 2) {
        bool found = false;
        TempStyleIs16 = IsStyle16(gUserSTYName12(), found);
        TempStyleIs16Found = found;
        TempStyleStyleBeats = StyleBeats;
        // Set only when both styles' 16th state is known and differs: a 16th style after a
        // non-16th one gives 1, the reverse gives 2.
        if (TempStyleIs16Found && CurrentStyleIs16Found &&
            static_cast<bool>(NewVar->CurrentStyleIs16) != TempStyleIs16) {
            ReduceOrExpandPossible = TempStyleIs16 ? 1 : 2;
        }
        NewVar->CurrentStyleIs16 = TempStyleIs16;
        CurrentStyleIs16Found = TempStyleIs16Found;
        CurrentStyleStyleBeats = TempStyleStyleBeats;
    }
    // Tempo and mix settings follow only a full load of a non-temporary style, and the mix is
    // skipped during batch loading and live-layer generation.
    if (s == 0 && !NewVar->StyleIsTemporary) {
        AdjustTempo();
        if (!LoadingLotsOfSongs && !InGenerateMIDIStyleWithLiveLayers)
            ApplyStyleMixSettings();
    }
    if (s == 0)
        PostStyleLoadedMessages(PlayBackHappening);
    if (s == 0)
        InstallStuffFromStyle();
}
