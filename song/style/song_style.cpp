/*
 * Loads and restores the style that goes with a song. LoadEmbeddedStyle takes the name in
 * EmbeddedSTYName, tries the installed file, then an alias or a substitute, and reads whichever it
 * finds through LinkedReadCompiledStyle using the path held in NV->gUserSTYNameBig; if the load
 * fails it puts the earlier path back. LoadTemporaryStyle and RestoreStyle work as a pair: the
 * first saves the current path in RestoreItStyleName before loading a temporary style, and the
 * second reads that path again. The built-in and startup loaders set ZZStyleIsLoaded and
 * JAZZSWFound and fit the melody to the style's beats.
 */
#include "song/style/song_style.h"

#include <array>
#include <string_view>

#include "core/current_style_name.h"
#include "core/files/folder_locations.h"
#include "core/files/folder_lookup.h"
#include "core/files/path_names.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/shared_operations.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/pending_arrangement.h"
#include "song/pending_recorded_drums.h"
#include "song/settings/style_name_display.h"
#include "song/song_shared_operations.h"
#include "song/style/style_engine_link.h"
#include "song/style/style_substitutes.h"

// Result of the last LoadEmbeddedStyle call that got past its okToDoIt check.
bool EmbeddedStyleLoaded = false;
bool ExactStyleFound = false;

namespace {

constexpr int32_t kCantFindStyle = 492;
constexpr int32_t kNoSimilarStyle = 26063;
constexpr int32_t kSimilarStyle = 26064;
constexpr int32_t kDefaultStyle = 26065;
constexpr int32_t kEnableSubstitutions = 26127;
constexpr int kSubstituteFlashMs = 5000;
constexpr int kStyleNameMax = 12;

// Index 0 is empty so that style numbers 1..24 index the table directly; ZZStyleNameOf uses the
// table only when the song's stored name for that number is empty.
constexpr std::array<std::string_view, 25> kBuiltInStyles = {
    "",         "VURIDE",   "ZZCOUN12", "ZZCONTRY", "ZZBOSSA",  "ZZETHNIC", "ZZBLUSHF",
    "ZZBLUSTR", "ZZWALTZ",  "ZZPOPBAL", "ZZSHFROK", "ZZLITROK", "ZZMEDROK", "ZZHEVROK",
    "ZZMIAMIP", "ZZMILLYP", "ZZFUNK",   "ZZJAZWAL", "ZZRHUMBA", "ZZCHACHA", "ZZBOUNCY",
    "ZZIRISH",  "ZZPBAL12", "ZZOLCTRY", "ZZREGGAE"};

// How a preference asks for a message: 1 a flash message, 2 a message box.
void ShowAsAsked(uint8_t how, const std::string& text, int flashMs) {
    // Any other value of how shows nothing.
    if (how == 1) {
        FlashMessage(text, flashMs);
    } else if (how == 2) {
        Notices().showMessage(text, "");
    }
}

bool StyleMakerIsOpen() {
    return gStyleWindow != 0;
}

void FitMelodyToStyleInMemory(uint8_t change) {
    // During jukebox play or fake-book printing the straight flag keeps its value; otherwise a
    // name that contains built-in style 1's name makes it false.
    if (!DoingJukeBoxPlay && NewVar->PrintFakeBookTotal == 0) {
        const std::string_view name = EmbeddedSTYName.view();
        MelodyIsStraight = name.find(ZZStyleNameOf(1)) == std::string_view::npos &&
                           StyleIsStraight(StyleNameToSongStyleNum(std::string(name)));
    }
    // When reduce-or-expand reports 1, or the style is not in 4 beats, the melody is requantized
    // first; a nonzero change skips reduce-or-expand entirely.
    if (LinkedReduceOrExpandPossible() == 1 || StyleBeats != 4) {
        LinkedReQuantizeMelodyIfNeeded();
        if (change == 0)
            ReduceOrExpandIfNeeded();
    } else {
        if (change == 0)
            ReduceOrExpandIfNeeded();
        LinkedReQuantizeMelodyIfNeeded();
    }
}

bool ReadStyle(const std::string& path, uint8_t change) {
    // The reader takes its path from the shared name, so the name must be set first;
    // LoadEmbeddedStyle restores it when the read fails.
    NV->gUserSTYNameBig.assign(path);
    return LinkedReadCompiledStyle(change);
}

// The style is not installed: an alias, else a substitute (or a message).
// True when either was loaded.
bool LoadAliasOrSubstitute(const std::string& name, uint8_t change) {
    // Clears the jukebox flag and loads nothing.
    if (DoingJukeBoxPlay) {
        DoingJukeBoxPlay = false;
        return false;
    }
    if (NewVar->PrintFakeBookTotal != 0)
        return false;
    // Kept before an alias or a substitute replaces the name.
    NewVar3->AliasCustomOriginalString.assign(name);
    if (JVWI->AllowStyleAliases && !StyleMakerIsOpen() && !LinkedFindAliasName(name).empty()) {
        // The reader itself replaces the name by its alias.
        return ReadStyle(JVWBootPathSlash() + name, change);
    }
    // While many songs are being loaded or the song list is being built, a missing style gets
    // neither a substitute nor a message.
    if (LoadingLotsOfSongs || CurrentlyBuildingSongListDOC)
        return false;
    std::string sub;
    const int32_t code = SubstituteStyleName(name, sub, 255);
    // Code 1 means a similar style and code 2 the default one; the message is shown whether or not
    // the read succeeded.
    if (code == 1 || code == 2) {
        SourceIsLoadedEmbeddedStyleSubstitution = true;
        const bool loaded = ReadStyle(sub, change);
        ShowAsAsked(JVWI->StyleNotFoundSubFoundDisplayAMessageNoneTimedModal,
                    name + SR80(code == 1 ? kSimilarStyle : kDefaultStyle) + FileOnly(sub),
                    kSubstituteFlashMs);
        return loaded;
    }
    // Code -2 adds the hint to enable substitutions; any other failing code says that no similar
    // style was found.
    ShowAsAsked(JVWI->StyleNotFoundDisplayAMessageNoneTimedModal,
                SR80(kCantFindStyle) + name + "\r\r" +
                    SR80(code == -2 ? kEnableSubstitutions : kNoSimilarStyle),
                kSubstituteFlashMs);
    return false;
}

}  // namespace

std::string ZZStyleNameOf(int32_t style) {
    if (style < 1 || style > 24)
        return {};
    // NV2 may be null, and then only the built-in table decides.
    const std::string stored = NV2 ? NV2->ZZStyleName[style].str() : std::string();
    return stored.empty() ? std::string(kBuiltInStyles[size_t(style)]) : stored;
}

bool FnOKToLoadStyleWithSongs() {
    return !StyleMakerIsOpen() && OKToLoadStyleWithSongs;
}

bool LoadEmbeddedStyle(bool okToDoIt, uint8_t styleSongChangeStyle) {
    // The uppercased, 12-character name is written back, so later readers of EmbeddedSTYName see
    // it in that form.
    const std::string name = AsciiUpper(EmbeddedSTYName.view()).substr(0, kStyleNameMax);
    EmbeddedSTYName.assign(name);
    // When loading is not allowed, the melody is only fitted to the style already in memory, and
    // the call reports false.
    if (!okToDoIt) {
        FitMelodyToStyleInMemory(styleSongChangeStyle);
        return false;
    }
    NewVar2->LoadEmbeddedStyleSavedName.assign(gUserSTYName12());
    const std::string savedBig = NV->gUserSTYNameBig.str();
    NewVar2->LoadEmbeddedStyleSavedBig.assign(savedBig);
    // Order of checks: the plain-name test first, then the installed file, then an alias or a
    // substitute.
    if (!IsBareFileName(name)) {
        // A name from a song file that would lead out of the style folders.
        Notices().showMessage(
            SR80(kCantFindStyle) + name + "\r\r" + "The style name is not a plain file name.", "");
        EmbeddedStyleLoaded = false;
    } else if (const std::string path = FullStyleName(name); !path.empty()) {
        EmbeddedStyleLoaded = ReadStyle(path, styleSongChangeStyle);
    } else {
        EmbeddedStyleLoaded = LoadAliasOrSubstitute(name, styleSongChangeStyle);
    }
    if (EmbeddedStyleLoaded)
        return true;
    // After a failure, the shared name gets the earlier full path back.
    NV->gUserSTYNameBig.assign(savedBig);
    return false;
}

void LoadTemporaryStyle() {
    if (NewVar->NeedToLoadStyleName.empty())
        return;
    // While drum audio is in use and the live-kit link refuses a change, the pending name stays
    // set for a later call.
    if (UsingDrumAudio() && !LinkedOKToChangeStylesWithLiveKits())
        return;
    EmbeddedSTYName.assign(NewVar->NeedToLoadStyleName.view().substr(0, kStyleNameMax));
    // Only the first temporary load saves the path, so a chain of temporary styles still restores
    // the style that came before all of them.
    if (!NewVar->StyleIsTemporary)
        NewVar->RestoreItStyleName.assign(NV->gUserSTYNameBig.view());
    NewVar->StyleIsTemporary = true;
    // ImmediatePlayBack is saved around the load, so the load leaves its value unchanged.
    const bool immediate = ImmediatePlayBack;
    LoadEmbeddedStyle(true, 2);
    ImmediatePlayBack = immediate;
    // Cleared whether or not the load succeeded.
    NewVar->NeedToLoadStyleName.clear();
}

void RestoreStyle() {
    if (NewVar->StyleIsTemporary) {
        NV->gUserSTYNameBig.assign(NewVar->RestoreItStyleName.view());
        // Uses change code 2, the same code the temporary load used.
        LinkedReadCompiledStyle(2);
        NewVar->StyleIsTemporary = false;
    }
    // Cleared even when no temporary style was active.
    NewVar->RestoreItStyleName.clear();
}

bool LoadInJazzSWStyle() {
    // Both flags are cleared first, so a failed load leaves them false.
    ZZStyleIsLoaded = false;
    JAZZSWFound = false;
    SongStyleNum = 1;
    EmbeddedSTYName.assign(PreferredFirstStyleName().substr(0, kStyleNameMax));
    if (!LoadEmbeddedStyle(true, 0))
        return false;
    ZZStyleIsLoaded = true;
    JAZZSWFound = true;
    return true;
}

void xLoadInBuiltInStyle() {
    uint8_t change = 0;
    const std::string builtIn = ZZStyleNameOf(SongStyleNum);
    // The style is read only when StyleIsBuiltIn reports false and the number has a name; if the
    // read fails, the startup style is loaded instead unless the number is already 1.
    if (!StyleIsBuiltIn(SongStyleNum) && !builtIn.empty()) {
        EmbeddedSTYName.assign((builtIn + ".STY").substr(0, kStyleNameMax));
        // A positive ForceStyleSongChangeStyle becomes the change code; only its low byte survives
        // the cast.
        change =
            ForceStyleSongChangeStyle > 0 ? static_cast<uint8_t>(ForceStyleSongChangeStyle) : 0;
        if (LoadEmbeddedStyle(true, change)) {
            ZZStyleIsLoaded = true;
        } else if (SongStyleNum != 1) {
            LoadInJazzSWStyle();
        }
    }
    if (change == 0) {
        // Uses the same order rule as FitMelodyToStyleInMemory: for a 4-beat style where
        // reduce-or-expand is not reported as 1, reduce-or-expand runs before requantizing.
        if (LinkedReduceOrExpandPossible() != 1 && StyleBeats == 4) {
            ReduceOrExpandIfNeeded();
            LinkedReQuantizeMelodyIfNeeded();
        } else {
            LinkedReQuantizeMelodyIfNeeded();
            ReduceOrExpandIfNeeded();
        }
    }
    // Cleared on every path, whether or not a style was loaded.
    ImmediatePlayBack = false;
}
