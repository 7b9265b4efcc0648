/*
 * Reads, saves and serves the per-style extra settings held in the global StyleX record, which is
 * stored raw in a .stx file beside the style. ReadInStyleX resets the record and then loads it.
 * SaveStyleX clamps the tones, then either writes the record or deletes the file when the record
 * holds nothing. The per-track accessors filter their values through CustomSongTrack, so a song's
 * own layers, loops, performance track or unplayable track data hide the style's wishes. The
 * install routines push preset and loop names onto tracks 0 to 6, and the other helpers read the
 * higher-bank bytes and GM2 numbers kept in the style header SV.
 */
#include "arrange/style_file/style_extra.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "arrange/style_texts.h"
#include "core/files/native_path.h"
#include "core/files/safe_save.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "platform/user_notices.h"
#include "song/pending_arrangement.h"
#include "song/pending_command_routing.h"
#include "song/pending_recorded_drums.h"
#include "song/pending_recorded_parts.h"
#include "song/pending_user_loops.h"
#include "song/settings/song_settings.h"
#include "song/settings/style_option_bytes.h"
#include "song/tracks/track_store.h"

namespace fs = std::filesystem;

// Zero-initialized until SetStyleXToDefaults or ReadInStyleX stamps the record identifier.
TStyleX StyleX{};
// Set for tracks 0..6 by RememberThisTGSFileName; TrackPresetIsBrillex reads indexes up to 10.
PArray<PString<255>, 0, 10> NameOf_InstallTGSFileToTrack{};

namespace {

constexpr int kHigherBankFlag = 353;
constexpr int kSongLiveKitsSwitch = 8437;

std::string Upper(const std::string& s) {
    return AsciiUpper(s);
}

bool ExistsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool TrackHasOwnLoop(uint8_t tk) {
    return !AnyLoopStringsForTrack[tk].empty();
}

}  // namespace

std::string StyleXFileName(const std::string& fullStyleName) {
    fs::path path = NativePath(fullStyleName);
    path.replace_extension(".stx");
    return path.string();
}

// Zeroes the whole packed record, so every wish and flag is off, then stamps its identifier.
void SetStyleXToDefaults() {
    std::memset(static_cast<void*>(&StyleX), 0, sizeof StyleX);
    StyleX.RecordID = kStyleXRecordID;
}

// Any tone outside -18..18 becomes 0, so a record that was read or is about to be saved never
// carries an out-of-range tone.
void FixStyleXTones() {
    for (int32_t& tone : StyleX.StyleTone) {
        if (tone < -18 || tone > 18)
            tone = 0;
    }
}

// Starts from defaults, so a missing .stx leaves the defaults in place and a short file leaves the
// unread tail at zero.
void ReadInStyleX(const std::string& fullStyleName) {
    SetStyleXToDefaults();
    std::ifstream in(StyleXFileName(fullStyleName), std::ios::binary);
    if (!in)
        return;
    in.read(reinterpret_cast<char*>(&StyleX), sizeof StyleX);
    FixStyleXTones();
}

// HasData is cleared, and the record counts as empty when every byte from offset 5 on is zero,
// past the 4-byte identifier and the HasData byte of the packed layout. An empty record deletes
// the .stx, which also succeeds when no such file existed. Otherwise a failed write is shown to
// the user.
bool SaveStyleX(const std::string& fullStyleName) {
    FixStyleXTones();
    const std::string name = StyleXFileName(fullStyleName);
    StyleX.HasData = false;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&StyleX);
    bool any = false;
    for (size_t i = 5; i < sizeof StyleX && !any; ++i)
        any = bytes[i] != 0;
    if (!any) {
        // A style without extra settings has no .stx at all.
        std::error_code ec;
        fs::remove(name, ec);
        return !ec;
    }
    // The old file is replaced only once the new one is whole on the disk.
    const SaveOutcome saved = SaveFileSafely(name, &StyleX, sizeof StyleX);
    if (!saved.ok())
        Notices().showMessage(SaveFailureMessage(name, saved), "");
    return saved.ok();
}

// Always false while the style window is open or for a track outside 0..28. The tests run in this
// order, and each of these makes the track the song's own: tracks 0..6 with live layers; track 1
// with the song's kit switch on and a kit name; tracks 0..9 with a loop string; any track with a
// performance track; tracks 0..12 whose song data is not OK to play.
bool CustomSongTrack(int32_t tk) {
    if (gStyleWindow != 0 || tk < 0 || tk > 28)
        return false;
    const auto track = static_cast<uint8_t>(tk);
    if (tk <= 6 && GetSongLiveLayers(track, true) > 0)
        return true;
    if (tk == 1 && GetSongBoolean(kSongLiveKitsSwitch) && !GetSongLiveKitsName().empty())
        return true;
    if (tk <= 9 && TrackHasOwnLoop(track))
        return true;
    if (gPerfTrackExists(track))
        return true;
    return tk <= 12 && !GetSongFileOKToPlay(tk);
}

// This and the accessors below return the style's value only for a track in their range that is
// not the song's own; otherwise they give false, 0 or an empty string.
bool StyleXStyleSimpleVersionWanted(int32_t tk) {
    return tk >= 0 && tk <= 6 && !CustomSongTrack(tk) && StyleX.StyleSimpleVersionWanted[tk];
}

uint8_t StyleXStyleReverb(int32_t tk) {
    return tk >= 0 && tk <= 6 && !CustomSongTrack(tk) ? StyleX.StyleReverb[tk] : 0;
}

int32_t StyleXStyleTone(int32_t tk) {
    if (tk < 0 || tk > 6 || CustomSongTrack(tk))
        return 0;
    const int32_t tone = StyleX.StyleTone[tk];
    // The range is checked again here, so a tone written straight into StyleX is still bounded.
    return tone < -18 || tone > 18 ? 0 : tone;
}

bool StyleXStyleHeldWanted(int32_t tk) {
    return tk >= 0 && tk <= 9 && !CustomSongTrack(tk) && StyleX.StyleHeldWanted[tk];
}

bool StyleXStyleDIGuitarWanted(int32_t tk) {
    return tk >= 0 && tk <= 6 && !CustomSongTrack(tk) && StyleX.StyleDIGuitarWanted[tk];
}

std::string StyleXStyleFXNames(int32_t tk) {
    return tk >= 0 && tk <= 6 && !CustomSongTrack(tk) ? StyleX.StyleFXNames[tk].str() : "";
}

std::string StyleXStyleAnyLoopNames(int32_t tk) {
    return tk >= 0 && tk <= 6 && !CustomSongTrack(tk) ? StyleX.StyleAnyLoopNames[tk].str() : "";
}

bool StyleXStyleMultipleLKLKMultiActive(int32_t tk) {
    // Has no range check of its own: CustomSongTrack is false outside 0..28, so any such track
    // gets the style's flag.
    return !CustomSongTrack(tk) && StyleX.StyleMultipleLK.LKMultiActive;
}

bool StyleXMIDIVelocityChangesSupported() {
    return StyleX.MIDIVelocityChangesSupported;
}
bool StyleXReverbActive() {
    return StyleX.ReverbActive;
}
bool StyleXToneActive() {
    return StyleX.ToneActive;
}

void InstallStyleXStyleFXNames() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        const std::string name = StyleXStyleFXNames(tk);
        if (!name.empty())
            InstallTGSFileToTrack(tk, FXPresetsSlash() + name);
    }
}

// Clears every track whose style names a preset. It reads StyleX directly rather than the filtered
// accessor, so tracks that were skipped at install time are cleared too.
void DeInstallStyleXStyleFXNames() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (!StyleX.StyleFXNames[tk].empty())
            InstallTGSFileToTrack(tk, "");
    }
}

// Loop names are first normalised inside StyleX and then copied to the tracks. The copy goes
// through the accessor, whose CustomSongTrack test sees any loop string already on the track, so
// such a track keeps its own loop.
void InstallAnyLoopStringsForTrack() {
    for (int tk = 0; tk <= 6; ++tk) {
        StyleX.StyleAnyLoopNames[tk] = FixLoopName(StyleX.StyleAnyLoopNames[tk].str());
    }
    for (int tk = 0; tk <= 6; ++tk) {
        const std::string name = StyleXStyleAnyLoopNames(tk);
        if (!name.empty())
            AnyLoopStringsForTrack[tk] = name;
    }
}

void DeInstallAnyLoopStringsForTrack() {
    for (int tk = 0; tk <= 6; ++tk) {
        if (!StyleX.StyleAnyLoopNames[tk].empty())
            AnyLoopStringsForTrack[tk].clear();
    }
}

std::string MactoPCSlash(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        if (c == '/')
            c = '\\';
    }
    return out;
}

// Tries, inside the loop folder, the name as given, then with backslashes, then that form with a
// .wma and then a .m4a extension. The first that exists is returned; otherwise the name comes back
// unchanged.
std::string FixLoopName(const std::string& s) {
    const fs::path folder = NativePath(AnyLoopSlash());
    auto inFolder = [&](const std::string& name) { return ExistsFile(folder / NativePath(name)); };
    if (s.empty() || inFolder(s))
        return s;
    const std::string pc = MactoPCSlash(s);
    if (inFolder(pc))
        return pc;
    for (const char* extension : {".wma", ".m4a"}) {
        const std::string named = NativePath(pc).replace_extension(extension).string();
        if (inFolder(named))
            return MactoPCSlash(fs::path(pc).replace_extension(extension).string());
    }
    return s;
}

// Reads the number after the prefix, up to the next space. The prefix followed by "12 BRIGHT.TGS"
// gives 12, while "12.TGS" gives 0 because the field must be all digits. Only the first nine
// digits are parsed, so the value fits in int32.
int32_t PatchNumberOfTGSFileName(const std::string& name) {
    static constexpr std::string_view kPrefix = "BRILLEX ";
    const std::string upper = Upper(name);
    if (upper.rfind(kPrefix, 0) != 0)
        return 0;
    const std::string rest = upper.substr(kPrefix.size());
    const std::string number = rest.substr(0, rest.find(' '));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(number.substr(0, 9));
}

// Keeps only the file name. When that name carries a positive patch number and the track exists,
// the track's patch is set to it, capped at 128.
void RememberThisTGSFileName(const std::string& fileName, int32_t track) {
    if (track < 0 || track > 6)
        return;
    NameOf_InstallTGSFileToTrack[track] = NativePath(fileName).filename().string();
    const int32_t patch = PatchNumberOfTGSFileName(NameOf_InstallTGSFileToTrack[track].str());
    if (patch > 0 && Tr[track])
        Tr[track]->Patc = static_cast<uint8_t>(std::min(patch, 128));
}

bool TrackPresetIsBrillex(int32_t tk) {
    return tk >= 0 && tk <= 10 &&
           Upper(NameOf_InstallTGSFileToTrack[tk].str()).find("BRILLEX") != std::string::npos;
}

// With mustBeBrillex the name must start with the prefix in any letter case, whereas
// TrackPresetIsBrillex accepts the prefix anywhere in the name.
std::string BrillexName(int32_t tk, bool mustBeBrillex) {
    if (tk < 0 || tk > 6)
        return {};
    const std::string name = NameOf_InstallTGSFileToTrack[tk].str();
    if (mustBeBrillex && Upper(name).rfind("BRILLEX", 0) != 0)
        return {};
    return name;
}

// The flag byte in FillerTo4K turns on the higher-bank bytes for parts 0..7: 354 + part for bank 0
// MSB and 362 + part for bank 32 LSB. Style byte 152 holding 151 turns them off again.
bool GetStyleHigherBankPatches() {
    return SV->FillerTo4K[kHigherBankFlag] == 78 && GetStyleByte(152, 0) != 151;
}

void SetStyleHigherBankPatches(bool on) {
    SV->FillerTo4K[kHigherBankFlag] = on ? 78 : 0;
}

uint8_t StyleHigherBank0MSB(int32_t part) {
    return part >= 0 && part <= 7 && GetStyleHigherBankPatches() ? SV->FillerTo4K[354 + part] : 0;
}

uint8_t StyleHigherBank32LSB(int32_t part) {
    return part >= 0 && part <= 7 && GetStyleHigherBankPatches() ? SV->FillerTo4K[362 + part] : 0;
}

bool StyleHasDrumBankChanges() {
    return StyleHigherBank0MSB(0) != 0 || StyleHigherBank32LSB(0) != 0;
}

bool SongHasDrumBankChanges() {
    // True only when three things hold: track 1 has a bank set, row 0 of the song grid has a value
    // in column 4 or 5, and the drums row's columns 4 and 5 sum to a nonzero byte.
    if (!Tr[1] || Tr[1]->Bank0 + Tr[1]->Bank32 == 0)
        return false;
    const auto& rows = NewVar->SongYesBPDGHSMT_VPRCBL;
    if (rows[0][4] == 0 && rows[0][5] == 0)
        return false;
    constexpr int kDrumsRow = 3;  // rows 1..8: bass, piano, drums, ...
    return static_cast<uint8_t>(rows[kDrumsRow][4] + rows[kDrumsRow][5]) != 0;
}

// Skipped while many songs load, while drum audio is in use or while the song is frozen. songStyle
// 1 picks one message text and any other value picks the other.
void SongStyleDrumBankWarningMessage(int32_t songStyle) {
    if (LoadingLotsOfSongs || UsingDrumAudio() || GetSongFrozen())
        return;
    FlashMessage(SR80(songStyle == 1 ? 31287 : 31286), 15000);
}

// Accepts indexes 0..7 only. The raw GM2 value goes to style byte 137 + index, and the instrument
// slot gets the patch that NewVar4's table maps from the value's low byte.
void SetNewInstrumentGM2Number(int32_t index, int32_t value) {
    if (index < 0 || index > 7)
        return;
    StoreStyleByte(137 + index, value);
    SV->xNewInstrumentNumber[index] = NewVar4->GM2PatchNum[static_cast<uint8_t>(value)];
}

bool AnyLiveLayers() {
    for (uint8_t tk = 0; tk <= 6; ++tk) {
        if (GetLiveorMegaLayersNumberOfTk(tk) > 0)
            return true;
    }
    return false;
}
