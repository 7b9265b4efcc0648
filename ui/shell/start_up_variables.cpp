/*
 * Runs the start-up stage that fills the program's shared globals. initial_set_up calls, in a
 * fixed order, the name-table reader, the variable reset, the chord-sheet numbering, the sequencer
 * reset and other initialisers, and each of them writes globals. The five name tables live in one
 * heap block made on first use; making it also points the untyped global name pointers at it, and
 * it is never freed, so those pointers stay valid for the whole run. Data files are looked for in
 * the user's data folder before the shipped one. The file also parses the title word lists, the
 * style list text and the RGB note-colour lines, and provides two date helpers.
 */
#include "ui/shell/start_up_variables.h"

#include <QFontDatabase>
#include <QStringList>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>

#include "arrange/chord_cursor.h"
#include "arrange/comping_writer.h"
#include "arrange/embellisher_ranges.h"
#include "arrange/style_file/style_file.h"
#include "core/chord/chord_entry.h"
#include "core/files/file_lookup.h"
#include "core/files/folder_locations.h"
#include "core/instrument_names.h"
#include "core/main_window_requests.h"
#include "core/message_boxes.h"
#include "core/number_text.h"
#include "core/program_language.h"
#include "core/random_source.h"
#include "core/small_utilities.h"
#include "core/string_lookup.h"
#include "core/text_cuts.h"
#include "core/track_to_track.h"
#include "song/pending_diagnostics.h"
#include "song/pending_midi_playback.h"
#include "song/pending_song_model.h"
#include "song/settings/bar_settings_status.h"
#include "song/settings/song_state_reset.h"
#include "song/tracks/track_store.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// These stay false or zero until the start-up functions below assign them.
bool NormalizeManually = false;
bool DebugVennick = false;
bool DebugPosition = false;
bool DebugDisplay9483 = false;
bool ShowPRQCandidates = false;
bool ShowWAVInstructions = false;
bool OKToShortenMultiBarRiffs = false;
uint8_t MyGreen = 0;
uint8_t MyBrown = 0;
uint8_t MyCyan = 0;
uint8_t MyRed = 0;
int32_t FileVersionNumber = 0;
bool SongSwingEighths = false;
bool CompiledStyleInstalled = false;
// OnceOnlySEInitialize sets this to 84.
int32_t KCSWalk = 0;

namespace fs = std::filesystem;

namespace {

// full() stops two entries short of this limit.
constexpr int kMaxTitleEntries = 1800;
constexpr int kMaxVirtualFiles = 39;  // ANBeginsAt[1..39] plus the end marker at 40
// Must equal sizeof(SynthNameTable); the static_assert in ReadKitNamesImage enforces it.
constexpr int kKitNamesImageSize = 102400;

struct NameTables {
    SynthNameTable synth{};
    ShortNameTable12 combo{};
    ShortNameTable10 gsDrums{};
    StyleShortNameTable styleShort{};
    StyleLongNameTable styleLong{};
};

// The function-local static is built once, even when first called from several threads, and is
// never deleted.
NameTables& Tables() {
    static NameTables* tables = [] {
        auto* t = new NameTables();
        SynthNames = &t->synth;
        ComboNames = &t->combo;
        GSDrumNames = &t->gsDrums;
        StyleNamesShort = &t->styleShort;
        StyleNamesLong = &t->styleLong;
        return t;
    }();
    return *tables;
}

// The error_code overload returns false for a missing or unreadable path instead of throwing.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A data file is the user's copy first, then the one the program ships.
std::string DataFile(const std::string& name) {
    // When neither copy exists the user path is returned, so the caller's own Exists check fails.
    const std::string user = DataPathSlash() + name;
    if (Exists(user))
        return user;
    const std::string shipped = ShippedDataPathSlash() + name;
    return Exists(shipped) ? shipped : user;
}

// Every flag is overwritten on each call, so removing a marker file turns its switch off again;
// adding a switch takes one more row.
void DeveloperSwitches() {
    const struct {
        const char* file;
        bool* flag;
    } switches[] = {
        {"NORMAL.TXT", &NormalizeManually},
        {"RIFF12.TXT", &gRiffNotesGetMappedChromatically},
        {"DEBUG.TXT", &DebugVersion},
        {"debugvennick.TXT", &DebugVennick},
        {"SMALLSN.TXT", &SmallerStyleMakerNotationWindow},
        {"BlackTab.Txt", &FileExistsInJVOrStylesDirectoryBlackTabTxt},
        {"INITD32.TXT", &ReInitD32AfterStyleWizard},
        {"DEBUGPOS.TXT", &DebugPosition},
        {"HINTNUM.TXT", &ShowHelpIDNums},
        {"SHOWEMB.TXT", &ShowEmbMessages},
        {"FONTDIAL.TXT", &DebugDisplay9483},
        {"ShowPRQCandidates.txt", &ShowPRQCandidates},
        {"ShowWAVInstructions.txt", &ShowWAVInstructions},
        {"OKToShortenMultiBarRiffs.txt", &OKToShortenMultiBarRiffs},
        {"NoNumbersForChords.txt", &NoNumbersForChords},
    };
    for (const auto& s : switches)
        *s.flag = FileBoolean(s.file);
}

// Without a list file, the first 100 entries come from string resources 168 to 267, and the rest
// stay as InitGSNames cleared them.
void ReadSynthKitList(SynthNameTable& synth) {
    const std::string path = DataFile("JVW2.DKL");
    if (!Exists(path)) {
        for (int i = 0; i < 100; ++i)
            synth[i] = DirectSR(168 + i, 255);
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // The file exists but cannot be opened: after the message, the table stays cleared.
    if (!in) {
        PauseMessage(SR80(2878));
        return;
    }
    std::string line;
    // At most 400 lines are read, with a trailing CR removed; if the file is shorter, the later
    // entries stay empty.
    for (int i = 0; i < kSynthNameCount && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        synth[i] = line;
    }
    // After a read, entry 0 is replaced by a string resource whatever the file's first line held.
    synth[0] = SR(3007, 255);
}

// The saved image of the whole table; a short file keeps what it held.
void ReadKitNamesImage(SynthNameTable& synth) {
    // The relative name is resolved against the current working directory. The bytes overwrite the
    // table's memory directly.
    std::ifstream in("kitnames.jvw", std::ios::binary);
    if (!in)
        return;
    static_assert(sizeof(SynthNameTable) == kKitNamesImageSize);
    in.read(reinterpret_cast<char*>(&synth), kKitNamesImageSize);
}

// In Japanese every line is kept; otherwise a ';' anywhere in the line drops the whole line.
bool TitleLineIsComment(const std::string& line) {
    return !Japanese() && line.find(';') != std::string::npos;
}

}  // namespace

// Each accessor goes through Tables(), so the first call also sets the global name pointers.
SynthNameTable& SynthNameEntries() {
    return Tables().synth;
}
ShortNameTable12& ComboNameEntries() {
    return Tables().combo;
}
ShortNameTable10& GSDrumNameEntries() {
    return Tables().gsDrums;
}
StyleShortNameTable& StyleShortNames() {
    return Tables().styleShort;
}
StyleLongNameTable& StyleLongNames() {
    return Tables().styleLong;
}

void InitJVOldCode() {
    initial_set_up();
}

// Setup runs after initialize_variables and renumbers the grid that it filled.
void initial_set_up() {
    // The parameter string was made by the early configuration.
    InitGSNames();
    initialize_variables();
    Setup();
    WriteF4Variables();
    OnceOnlySequencerInit();
    WriteF4Variables();
    Scrap = TScrap{};
    InitEmbellisher();
    TrackToTrackDefaults();
}

// The synth table is cleared before the list is read so no old names remain. The kit-names image
// is read after the list, so when it is present it replaces the list's names.
void InitGSNames() {
    NameTables& t = Tables();
    for (int i = 0; i < 12; ++i)
        t.combo[i] = SR(156 + i, 21);
    t.synth = SynthNameTable{};
    DZeroMsg = TMessage{};
    ReadSynthKitList(t.synth);
    NV->GuessSongTitleString = SR80(268);
    DeveloperSwitches();
    gTahomaFound = QFontDatabase::families().contains("Tahoma");
    ReadKitNamesImage(t.synth);
    InitGM2Names();
    for (int i = 0; i < 10; ++i)
        t.gsDrums[i] = SR(510 + i, 21);
}

void initialize_variables() {
    // The tracks were created by the start-up before the window.
    PassAllThePointers(true);
    OnceOnlySEInitialize();
    InitializeGSRecord();
    EmbeddedSTYName.clear();
    BootDisk = '/';
    {
        // The sibling program finds this build through the file; a failed
        // write only costs it that.
        std::ofstream info(JVWBootPathSlash() + "JVW_INFO.INI", std::ios::trunc);
        std::error_code ec;
        // On Linux this link gives the running executable; if it fails, the path is empty and
        // JVWLocation is written with no value.
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        info << "VersionNumber=11\nVersionSubNumber=99\nJVWLocation=" << exe.string() << "\n";
    }
    MyBlue = 1;
    MyGreen = 3;
    MyBrown = 4;
    MyCyan = 2;
    MyRed = 4;
    InitializeRCtype();
    FileVersionNumber = 1;
    SaveBootupTimerAndIRQVector();
    BlankBellsAndWhistles();
    NV->BarNewPart[1] = 1;
    CurrBarNum = 1;
    CurrBeatNum = 1;
    CurrentCell = 1;
    // A first grid where cell [col][row] holds row*8+col; for example col 3, row 2 holds 19. Setup
    // later rewrites every cell of this 8×16 grid.
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 16; ++row)
            NV->BarNum[col][row] = static_cast<uint8_t>(row * 8 + col);
    // Only bar 1 starts a part; index 0 is not touched.
    for (int bar = 2; bar <= 255; ++bar)
        NV->BarNewPart[bar] = 0;
    SongTitle = SR80(407);
    SongStyleNum = 1;
    SongKeyNum = 1;
    SongSwingEighths = true;
    SongNewTempo = 140;
    NewVar->gUserSongNameBig = SR(408, 8) + ".SG1";
}

void Setup() {
    NV->BarNewPart[1] = 1;
    for (int bar = 1; bar <= 64; ++bar) {
        const int row = (bar - 1) / 4;
        const int pair = 2 * ((bar - 1) % 4);
        // Example: bar 6 gives row 1 and pair 2, so cells [2][1] and [3][1] both hold 6. Bars 1 to
        // 64 fill all 16 rows of 8 columns.
        NV->BarNum[pair][row] = NV->BarNum[pair + 1][row] = static_cast<uint8_t>(bar);
    }
    // The sheet is redrawn after the numbering so it shows the new numbers.
    DrawPartMarkersandBarNumbers();
    RedrawChordSheet();
}

void OnceOnlySequencerInit() {
    InitRecord();
    std::memset(&NextPlayEvent, 0, sizeof NextPlayEvent);
    ThisLoopCount = 0;
    // Only tracks 5 and 6 are reset, and only when their Tr entries exist.
    for (int track : {5, 6})
        if (Tr[track])
            Tr[track]->PlayEvCount = 0;
}

void OnceOnlySEInitialize() {
    DefaultBg = 1;
    JunkArray3.fill(0);
    AltF4Playback = ScrapSDrFull = ScrapSBFull = ScrapSCFull = false;
    SDIOSCreen = SSIOScreen = UserStyleInstalled = CompiledStyleInstalled = false;
    SSFileIsOpen = false;
    // Seeded from the clock, so each run gets a different sequence.
    SeedRandom(static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    AlternateHandling = 1;
    SS_REC_SIZE = 12500;
    SSFilePos(40);
    KCSWalk = 84;
    std::memset(&NV->gSBNoteOn, 0, sizeof NV->gSBNoteOn);
    std::memset(&NV->SCNoteOff, 0, sizeof NV->SCNoteOff);
    UserStyleInMemory = false;
    NV->gUserSTYNameBig.clear();
}

// Reads TITL1 to TITL39 into one flat list of entries, split into virtual files. Both each real
// file and each "[[[" line inside a file begin a new virtual file. ANBeginsAt[k] is the first
// entry of virtual file k.
void AssignTitleNouns() {
    TNV4& nv4 = *NV4;
    nv4.NumANFiles = 0;
    int entries = 0;
    int filesFound = 0;
    const std::string letter = XLanguageFileChar();
    // Example: with the 1800 limit, the list counts as full at 1798 entries.
    const auto full = [&] { return entries + 2 >= kMaxTitleEntries; };
    // A new virtual file; the table has room for 39 of them.
    const auto startVirtualFile = [&] {
        // After 39 virtual files this refuses. A later "[[[" line then adds its following lines to
        // the last virtual file, and a later real file is skipped.
        if (nv4.NumANFiles >= kMaxVirtualFiles)
            return false;
        ++nv4.NumANFiles;
        nv4.ANBeginsAt[nv4.NumANFiles] = static_cast<int16_t>(entries);
        return true;
    };
    // The language-specific name is tried first, then the plain one, and each is looked up in the
    // user folder before the shipped one.
    for (int n = 1; n <= 39 && !full(); ++n) {
        std::string path = DataFile("TITL" + std::to_string(n) + letter + ".TXT");
        if (!Exists(path))
            path = DataFile("TITL" + std::to_string(n) + ".TXT");
        std::ifstream in(path, std::ios::binary);
        if (!in || !startVirtualFile())
            continue;
        ++filesFound;
        std::string line;
        // The 1800-line limit counts every line read, including markers, blanks and comments.
        for (int read = 0; read < kMaxTitleEntries && std::getline(in, line); ++read) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.find("[[[") != std::string::npos) {
                startVirtualFile();
                continue;
            }
            if (line.empty() || TitleLineIsComment(line))
                continue;
            // When the limit is reached the line has already been stored but entries is not
            // advanced, so it lies outside the counted range.
            nv4.TitleNames[entries] = line;
            if (full()) {
                PauseMessage(SR80(7251) + std::to_string(kMaxTitleEntries));
                break;
            }
            ++entries;
        }
    }
    // This end mark lets virtual file k span ANBeginsAt[k] to ANBeginsAt[k+1]-1; with 39 files it
    // writes index 40.
    nv4.ANBeginsAt[nv4.NumANFiles + 1] = static_cast<int16_t>(entries);
    // When the marker file titlshow.txt is present, the counts are reported.
    if (Exists(DataFile("titlshow.txt")))
        PauseMessage(std::to_string(entries) + " entries. " + std::to_string(nv4.NumANFiles) +
                     " virtual files. " + std::to_string(filesFound) + " actual file(s).");
}

// Reads up to 4000 lines and stops at the second line that starts with '~'. Only lines starting
// with '@' become styles. Once HighestStyleName reaches slot 3997 it stays there, so each later
// style overwrites that slot.
void InitStyleNames(std::string_view listText) {
    NameTables& t = Tables();
    HighestStyleName = 0;
    int tildes = 0;
    size_t start = 0;
    for (int line = 0; line < 4000 && start < listText.size(); ++line) {
        size_t end = listText.find('\n', start);
        if (end == std::string_view::npos)
            end = listText.size();
        std::string_view text = listText.substr(start, end - start);
        start = end + 1;
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        // The count advances only for lines that start with '~'; the first such line is then
        // skipped because it does not start with '@'.
        if (!text.empty() && text[0] == '~' && ++tildes == 2)
            break;
        if (text.empty() || text[0] != '@')
            continue;
        const TStylePick pick = StyleStringToStylePick(std::string(text));
        t.styleShort[HighestStyleName] = AsciiUpper(pick.FileName.view());
        t.styleLong[HighestStyleName] = pick.LongName.str();
        if (HighestStyleName < kHighestStyleNameSlot)
            ++HighestStyleName;
    }
}

// Any other scheme keeps the current colours, and the file can still overwrite them.
void InitExtraColors(int32_t schemeNum) {
    if (schemeNum == 0) {
        const uint32_t factory[12] = {0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x00FF00, 0xFFFF00,
                                      0x00FFFF, 0x000000, 0x808080, 0x800000, 0x000080, 0x8000FF};
        for (int i = 0; i < 12; ++i)
            NewVar->ExtraColors[i] = factory[i];
    }
    InstallCustomNoteColors(JVWBootPathSlash() + "DEFAULT.NCL");
}

// Takes up to 12 parsed colours and stops at the first empty line. A line that does not parse uses
// no slot. Slots after the last one taken keep their values, and a missing file changes nothing.
void InstallCustomNoteColors(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    std::string line;
    int taken = 0;
    while (taken < 12 && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            break;
        uint32_t colour = 0;
        if (StringToTColorRef(line, colour))
            NewVar->ExtraColors[taken++] = colour;
    }
}

bool StringToTColorRef(std::string_view text, uint32_t& colour) {
    const std::string upper = AsciiUpper(text);
    // rfind with position 0 is a starts-with test, and upper-casing makes it ignore case.
    if (upper.rfind("RGB=", 0) != 0)
        return false;
    std::string values = upper.substr(4);
    values = values.substr(0, values.find(';'));
    uint32_t parts[3] = {0, 0, 0};
    size_t pos = 0;
    // A missing field becomes 0, and each value keeps only its low byte. Example: "rgb=255, 128"
    // gives 255 + 256*128 = 0x80FF.
    for (uint32_t& part : parts) {
        const size_t comma = values.find(',', pos);
        const std::string field =
            pos <= values.size()
                ? values.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos)
                : std::string();
        part = static_cast<uint32_t>(StrToIntSafe(Trim(field))) & 0xFF;
        // After the last comma, pos goes past the end, so the remaining fields read as empty.
        pos = comma == std::string::npos ? values.size() + 1 : comma + 1;
    }
    colour = parts[0] + 256 * parts[1] + 65536 * parts[2];
    return true;
}

// Example: 2000-01-02 13:45:30 gives date (20<<9)|(1<<5)|2 = 10274 and time (13<<11)|(45<<5)|15 =
// 28079.
uint32_t MakePackedTime(int y, int m, int d, int h, int min, int s) {
    const uint32_t date = (static_cast<uint32_t>(y - 1980) << 9) | (m << 5) | d;
    const uint32_t time = (h << 11) | (min << 5) | (s / 2);
    return (date << 16) | time;
}

// Returns false when the file's time cannot be read. A file written in the same second as the
// given moment does not count as newer.
bool FileIsNewer(const std::string& fileName, int y, int m, int d, int h, int min, int s) {
    std::error_code ec;
    const auto written = fs::last_write_time(fileName, ec);
    if (ec)
        return false;
    std::tm when{};
    when.tm_year = y - 1900;
    when.tm_mon = m - 1;
    when.tm_mday = d;
    when.tm_hour = h;
    when.tm_min = min;
    when.tm_sec = s;
    // With -1, mktime decides whether daylight saving applies.
    when.tm_isdst = -1;
    // Whole seconds: a nanosecond clock cannot hold dates past 2262.
    const std::time_t given = std::mktime(&when);
    return std::chrono::system_clock::to_time_t(std::chrono::file_clock::to_sys(written)) > given;
}
