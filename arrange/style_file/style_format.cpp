/*
 * Sits between the user's request for a style and the style reader. AmountToInsertInSSFile and
 * UpdateStyleToCurrentFormat refuse a .STY whose first two bytes are not the current header size.
 * ChooseAUserSTYStyleBIG takes a preset name or a dialog pick, checks its format and stores it in
 * NV->gUserSTYNameBig. It then hands the name to an open style change window, stops there during a
 * pick, or loads it through ReadCompiledStyleIntoMemory. SaveImportantVariables and
 * RestoreImportantVariables bracket style maker playback through the file-scope gSaved record, so
 * a restore is meant to follow a save.
 */
#include "arrange/style_file/style_format.h"

#include <cstring>
#include <fstream>

#include "arrange/chord_cursor.h"
#include "arrange/pattern_choice.h"
#include "arrange/pattern_records.h"
#include "arrange/song_ending.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_storage.h"
#include "arrange/style_texts.h"
#include "core/chord/chord_entry.h"
#include "core/files/file_dialog_names.h"
#include "core/files/folder_locations.h"
#include "core/files/native_path.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/records_gen.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "song/second_string_table.h"
#include "song/style/style_changes.h"
#include "song/tracks/track_store.h"

namespace fs = std::filesystem;

// AssignUserInstalls sets these together with UserStyleInstalled.
bool UserBassInstalled = false;
bool UserPianoInstalled = false;
bool UserGuitInstalled = false;
bool UserPadInstalled = false;
bool UserDrumsInstalled = false;
bool InGetStyPick = false;
bool inJustLoadStyle = false;

namespace {

// Song settings held from SaveImportantVariables to RestoreImportantVariables; the initialisers
// are what a restore puts back when no save came first.
struct SavedSongState {
    uint8_t leadIn = 2;
    uint8_t channels[6] = {};
    uint8_t playAlongChannel = 5;
    uint8_t bar1Chord = 0;
    uint8_t keyNum = 0;
    uint16_t tempo = 120;
    bool genericLoop = true;
    uint8_t styleNum = 1;
};
SavedSongState gSaved;

}  // namespace

bool StyleMakerIsOpen() {
    return gStyleWindow != 0;
}

std::vector<fs::path> StyleFolders() {
    const fs::path boot(JVWBootPathSlash());
    return {boot, boot / "Styles", fs::path(ShippedDataPathSlash()) / "styles"};
}

int32_t AmountToInsertInSSFile(const std::string& theSTYName) {
    if (theSTYName.empty())
        return 0;
    // An empty name, a missing file or one shorter than two bytes returns 0, so callers treat it
    // as current format and go on.
    std::ifstream in(NativePath(theSTYName), std::ios::binary);
    uint8_t first[2] = {};
    if (!in || !in.read(reinterpret_cast<char*>(first), 2))
        return 0;
    // The value is little-endian: bytes D4 30 give 0x30D4 = 12500, which matches kStyleRecSize and
    // returns 0. Any other value, including a negative one from the int16_t cast, gives 4,800.
    const auto stored = static_cast<int16_t>(first[0] | (first[1] << 8));
    return stored == kStyleRecSize ? 0 : 4800;
}

bool UpdateStyleToCurrentFormat(const std::string& theSTYName) {
    if (AmountToInsertInSSFile(theSTYName) == 0)
        return true;
    // No conversion happens here: an old-format file only produces a flash message and false.
    FlashMessage(theSTYName + SR80(7338), 10000);
    return false;
}

std::string GetTheImportStyleNameBIG(HWND theWin) {
    std::string name = "*.sty";
    // The dialog writes the chosen path back into name; a cancel gives an empty string, which
    // callers read as nothing chosen.
    if (!xFileOpenOrSaveDialogNEW(reinterpret_cast<const void*>(theWin), "STY", srx(14578), name,
                                  false))
        return {};
    return name;
}

std::string GetTheUserStyleNameBIG(HWND theWin, const std::string& mask) {
    const std::string chosen = GetTheImportStyleNameBIG(theWin);
    if (chosen.empty())
        return {};
    // UserStyleInstalled and the style editor are reset before the stem is checked, so they change
    // even when no name is returned.
    UserStyleInstalled = true;
    ReInitializeTheStyleEd();
    const fs::path path = NativePath(chosen);
    const std::string stem = Before('.', path.filename().string());
    if (stem.empty())
        return {};
    // The part of the file name before '.' gets the mask as its extension, in the picked folder:
    // Jazz.sty with ".STY" becomes Jazz.STY.
    return (path.parent_path() / (stem + mask)).string();
}

bool ChooseAUserSTYStyleBIG(HWND theWin) {
    // A preset LoadThisSpecificStyle skips the dialog.
    std::string name = Shared->LoadThisSpecificStyle.str();
    if (name.empty())
        name = GetTheUserStyleNameBIG(theWin, ".STY");
    if (name.empty()) {
        // KCode = 1 marks both refusals, no name and an old-format file.
        KCode = 1;
        return false;
    }
    SSIOScreen = false;
    if (!UpdateStyleToCurrentFormat(name)) {
        KCode = 1;
        return false;
    }
    // Only the file name is capitalised: the folders keep their case here.
    const fs::path path = NativePath(name);
    NV->gUserSTYNameBig = (path.parent_path() / AsciiUpper(path.filename().string())).string();
    SongStyleNum = 1;
    ZZStyleIsLoaded = false;
    // With the style change window open the style goes into a change at the current cell's bar
    // instead of being loaded; during a pick it is only recorded.
    if (StyleChangeWindow != 0 && !InGetStyPick) {
        InstallThisStyleChange(BarOfCell(CurrentCell), NV->gUserSTYNameBig.str(), true);
        return true;
    }
    if (InGetStyPick)
        return true;
    // A zero or negative ForceStyleSongChangeStyle is passed as 0.
    const int32_t reason = ForceStyleSongChangeStyle > 0 ? ForceStyleSongChangeStyle : 0;
    return ReadCompiledStyleIntoMemory(theWin, false, false, reason);
}

// Swing is detected from the panic SD record's TimeBase of 12 with LDNOW 0.
// xNewInstrumentNumber[9] then overrides it: 1 forces swing, 2 straight. Swing always sets 3
// divisions per beat, while straight only turns 3 into 4, so 2 stays 2. The result is copied to
// all 2,000 RCStyleIsStraight entries.
void AssignF4StyleIsStraight(bool changeNotationRes) {
    F4StyleIsStraight = true;
    PanicSDLocation = static_cast<int16_t>(AnyLocations(0, 3));
    if (PanicSDLocation > 0) {
        xReadSD(PanicSDLocation);
        if (LDNOW == 0 && NV3->SDr.TimeBase == 12)
            F4StyleIsStraight = false;
    }
    if (SV->xNewInstrumentNumber[9] == 1)
        F4StyleIsStraight = false;
    if (SV->xNewInstrumentNumber[9] == 2)
        F4StyleIsStraight = true;
    // The old count lets the notation window redraw only when the count changed and the caller
    // asked for it.
    const uint8_t before = DivisionsPerBeat;
    if (F4StyleIsStraight) {
        if (DivisionsPerBeat == 3)
            DivisionsPerBeat = 4;
    } else {
        DivisionsPerBeat = 3;
    }
    if (changeNotationRes && DivisionsPerBeat != before)
        RedrawTheNotationWindow();
    for (int bar = 0; bar < 2000; ++bar)
        NV->RCStyleIsStraight[bar] = F4StyleIsStraight;
}

bool OpenTheSF() {
    // An SF that is already open is refused with a beep rather than reopened.
    if (SFIsOpen()) {
        Beep();
        return false;
    }
    return OpenSF(NV->gUserSEDNameNew.str(), false);
}

bool OpenAndGetTheSS() {
    if (!OpenTheSF())
        return false;
    ReadSSFromFile();
    UserStyleInstalled = true;
    return true;
}

void CloseTheSF() {
    CloseSF();
}

// True means cancel. That happens when no space is left, after a message, or when space is below
// limit and the question returns yes or code 1. A failed space query never cancels.
bool CancelDueToDiskSpace(HWND, int64_t limit) {
    std::error_code ec;
    const fs::space_info space = fs::space(fs::path(JVWBootPathSlash()), ec);
    if (ec)
        return false;
    if (space.available == 0) {
        Beep();
        Notices().showMessage(SR80(444), "");
        return true;
    }
    if (static_cast<int64_t>(space.available) < limit) {
        Beep();
        int32_t code = 0;
        return PopBoolean(SR80(445), true, code) || code == 1;
    }
    return false;
}

void EraseFileNamed(const std::string& theName, const std::string& theExt) {
    const std::string extension = AsciiUpper(NativePath(theName).extension().string());
    // Erases only when the extension matches theExt without regard to case; an empty theExt erases
    // nothing, and removal errors are swallowed by ec.
    if (theExt.empty() || extension != AsciiUpper(theExt))
        return;
    std::error_code ec;
    fs::remove(NativePath(theName), ec);
}

void AssignUserInstalls() {
    UserStyleInstalled = UserBassInstalled = UserPianoInstalled = true;
    UserGuitInstalled = UserPadInstalled = UserDrumsInstalled = true;
    // Only the low byte of ClosestJVStyle becomes the song style number.
    SongStyleNum = static_cast<uint8_t>(SV->ClosestJVStyle & 0xFF);
}

void ReInitializeTheStyleEd() {
    // A temporary style keeps its current StyleBeats. ReducedProcessNumber is twice the beats, so
    // 4 beats give 8.
    StyleBeats = NewVar->StyleIsTemporary ? StyleBeats : GetStyleByte(34, 4);
    ReducedProcessNumber = static_cast<uint8_t>(StyleBeats * 2);
    AlternateHandling = 1;
    InstallCustomDrums();
    SDNext = 0;
    SBNext = 0;
    SCNext = 0;
}

void SaveChannels() {
    gSaved.leadIn = SongLeadIn;
    // A missing track saves channel 0, and RestoreChannels skips missing tracks.
    for (uint8_t tk = 0; tk < 6; ++tk)
        gSaved.channels[tk] = Tr[tk] ? Tr[tk]->Chan : 0;
    gSaved.playAlongChannel = SongPlayAlongChannel;
}

void RestoreChannels() {
    SongLeadIn = gSaved.leadIn;
    for (uint8_t tk = 0; tk < 6; ++tk) {
        if (Tr[tk])
            Tr[tk]->Chan = gSaved.channels[tk];
    }
    SongPlayAlongChannel = gSaved.playAlongChannel;
}

void SaveImportantVariables() {
    SaveChannels();
    gSaved.bar1Chord = (*BarChordNum)[1][1];
    gSaved.keyNum = SongKeyNum;
    gSaved.tempo = SongNewTempo;
    gSaved.genericLoop = SongGenericLoopDesirable;
    gSaved.styleNum = SongStyleNum;
    ImmediatePlayBack = false;
    UserStylePlayback = true;
    BeatTotal = 1;
    ThisBarNum = 1;
    // With SzGen at 0 the song is given two bars for playback.
    if (SzGen == 0)
        Shared->RCTotalBarsSmall = Shared->RCTotalBarsPlus = 2;
    SSIOScreen = true;
    SongLeadIn = 0;
    // A zero style tempo is replaced by 120 in SV itself before it becomes the song tempo.
    if (SV->Tempo == 0)
        SV->Tempo = 120;
    SongNewTempo = static_cast<uint16_t>(SV->Tempo);
}

void RestoreImportantVariables() {
    (*BarChordNum)[1][1] = gSaved.bar1Chord;
    SongKeyNum = gSaved.keyNum;
    RestoreChannels();
    SongNewTempo = gSaved.tempo;
    SongGenericLoopDesirable = gSaved.genericLoop;
    SongStyleNum = gSaved.styleNum;
    ImmediatePlayBack = false;
    SSIOScreen = false;
    SongLeadIn = 2;
}
