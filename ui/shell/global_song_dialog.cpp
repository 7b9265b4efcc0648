/*
 * Builds, fills and applies the global song override dialog. The constructor snapshots the
 * simple-arrangement flags, builds the widgets, sets their texts from string numbers and then
 * shows the preferences held in JVWI. GetSettings writes the controls back to JVWI when OK is
 * pressed, while the two new-song boxes and the Pop/Country and Jazz buttons change JVWI and the
 * current song at once. RunGlobalSong shows the dialog modally and publishes it through
 * GlobalSongDialog while it runs. After the dialog closes, it compares the simple-arrangement
 * flags with the snapshot to bring the song up to date.
 */
#include "ui/shell/global_song_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/main_window_requests.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "song/app_operations.h"
#include "song/files/song_lifecycle.h"
#include "song/flash_message_actions.h"
#include "song/main_menu_marks.h"
#include "song/pending_chord_sheet.h"
#include "song/pending_midi_playback.h"
#include "song/song_shared_operations.h"
#include "ui/code_built_dialog.h"
#include "ui/control_access_widget.h"
#include "ui/dialog_translation.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

TGlobalSongDialog* GlobalSongDialog = nullptr;

namespace {

// Control ids attached with SetControlId; kFirstTrackSimple is the base for the track boxes, which
// take it plus the track they name, e.g. piano (track 2) gets 1202.
enum Id {
    kLoopCombo = 101,
    kAllowSaved = 233,
    kNotationSymbols = 455,
    kVaryMiddle = 6200,
    kForceSimple = 6201,
    kAllTracksSimple = 1199,
    kFirstTrackSimple = 1200,
};

// Passed to JVWHook after OK has applied the overrides.
constexpr uint16_t kAfterOverridesHook = 53;

// The load boxes in dialog order, with their ids, captions and hints.
struct LoadBox {
    int id;
    int caption;
    int hint;
    PBool TJVWI::*preference;
};
// The member pointer lets DisplaySettings and GetSettings read and write each box's preference in
// one loop, so a box's id, texts and preference stay together in one row.
const std::array<LoadBox, 8> kLoadBoxes = {{
    {103, 25515, 25715, &TJVWI::OverRideSongAllowPatchChanges},
    {104, 25516, 25716, &TJVWI::xLoadHarmonySettingsWithSongs},
    {105, 25514, 25714, &TJVWI::OverRideSongAllowVolume},
    {106, 25517, 25717, &TJVWI::OverRideSongAllowReverb},
    {107, 25518, 25718, &TJVWI::OverRideSongAllowPanning},
    {108, 25519, 25719, &TJVWI::OverRideSongAllowChorus},
    {109, 25520, 25720, &TJVWI::OverRideSongAllowBank},
    {110, 25521, 25721, &TJVWI::OverRideSongAllowBank32},
}};

// The simple-arrangement boxes in screen order, each with the track its
// caption names (bass 0, drums 1, piano 2, guitar 3, strings 4, melody 5,
// soloist 6).
constexpr std::array<uint8_t, 7> kTrackOfBox = {0, 2, 1, 3, 4, 5, 6};

// A combo's index is stored as the preference value, so the order of these items matters.
constexpr std::array<int, 3> kLoopItems = {25203, 25204, 25205};
constexpr std::array<int, 3> kLyricsItems = {38406, 38407, 38408};

QString Text(int number) {
    return QString::fromStdString(srU8(number));
}

QCheckBox* Box(QWidget* parent, int id) {
    auto* box = new QCheckBox(parent);
    SetControlId(box, id);
    return box;
}

// Clearing first keeps a second call to translate from adding the items twice.
void Fill(QComboBox* combo, const std::array<int, 3>& items) {
    combo->clear();
    for (int item : items)
        combo->addItem(Text(item));
}

// Simple-arrangement flags as they were when the dialog opened.
struct SimpleFlags {
    bool all = false;
    std::array<bool, 7> tracks{};
    bool operator==(const SimpleFlags&) const = default;
};

// Reads the all-songs flag and the seven per-track flags in track order, not screen order.
SimpleFlags CurrentSimpleFlags() {
    SimpleFlags f;
    f.all = JVWI->AllSongsNoSongEmbellish;
    for (int t = 0; t < 7; ++t)
        f.tracks[size_t(t)] = JVWI->AllSongsNoSongEmbellishForTrack[t];
    return f;
}

// Taken by the constructor and compared by RunGlobalSong after the dialog has gone.
SimpleFlags SavedFlags;

}  // namespace

TGlobalSongDialog::TGlobalSongDialog(QWidget* owner) : TWLForm(owner) {
    // FormCreate
    SavedFlags = CurrentSimpleFlags();
    build();
    // translate looks controls up by the object names set in build, so build must come first.
    translate();
    // DisplaySettings selects combo items, so translate must have filled the combos before it
    // runs.
    DisplaySettings();
    Txplatform::FormSetLanguage(this, true);
}

void TGlobalSongDialog::build() {
    auto* layout = new QVBoxLayout(this);

    auto* loopRow = new QHBoxLayout;
    auto* loopLabel = new QLabel(this);
    loopLabel->setObjectName("loopLabel");
    loopCombo = new QComboBox(this);
    SetControlId(loopCombo, kLoopCombo);
    loopLabel->setBuddy(loopCombo);
    loopRow->addWidget(loopLabel);
    loopRow->addWidget(loopCombo, 1);
    layout->addLayout(loopRow);

    allowSaved = Box(this, kAllowSaved);
    layout->addWidget(allowSaved);
    // clicked is emitted on user clicks but not on setChecked, so DisplaySettings calls
    // CheckBox3Click itself.
    connect(allowSaved, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });

    auto* loadGroup = new QGroupBox(this);
    loadGroup->setObjectName("loadGroup");
    auto* loadGrid = new QGridLayout(loadGroup);
    // Two columns: box i goes to row i/2, column i%2, so the eight boxes fill rows 0 to 3 (box 5
    // lands at row 2, column 1) and the defaults button takes row 4, column 1.
    for (size_t i = 0; i < kLoadBoxes.size(); ++i) {
        loadBoxes[i] = Box(loadGroup, kLoadBoxes[i].id);
        loadGrid->addWidget(loadBoxes[i], int(i) / 2, int(i) % 2);
    }
    auto* defaults = new QPushButton(loadGroup);
    defaults->setObjectName("defaults");
    connect(defaults, &QPushButton::clicked, this, [this] { Button1Click(); });
    loadGrid->addWidget(defaults, 4, 1, Qt::AlignRight);
    layout->addWidget(loadGroup);

    notationSymbols = Box(this, kNotationSymbols);
    layout->addWidget(notationSymbols);

    auto* newSongGroup = new QGroupBox(this);
    newSongGroup->setObjectName("newSongGroup");
    auto* newSongGrid = new QGridLayout(newSongGroup);
    varyMiddle = Box(newSongGroup, kVaryMiddle);
    forceSimple = Box(newSongGroup, kForceSimple);
    // These two boxes write their preference and the current song on every click, not through
    // GetSettings, so Cancel leaves such changes in place.
    connect(varyMiddle, &QCheckBox::clicked, this, [this] { VaryStyleinMiddleChorusesClick(); });
    connect(forceSimple, &QCheckBox::clicked, this, [this] { AllowEmbellishmentofChordsClick(); });
    auto* pop = new QPushButton(newSongGroup);
    pop->setObjectName("popCountry");
    auto* jazz = new QPushButton(newSongGroup);
    jazz->setObjectName("jazz");
    connect(pop, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(jazz, &QPushButton::clicked, this, [this] { Button3Click(); });
    newSongGrid->addWidget(varyMiddle, 0, 0);
    newSongGrid->addWidget(pop, 0, 1);
    newSongGrid->addWidget(forceSimple, 1, 0);
    newSongGrid->addWidget(jazz, 1, 1);
    layout->addWidget(newSongGroup);

    auto* simpleGroup = new QGroupBox(this);
    simpleGroup->setObjectName("simpleGroup");
    auto* simpleGrid = new QGridLayout(simpleGroup);
    allTracksSimple = Box(simpleGroup, kAllTracksSimple);
    // The all-tracks box spans both columns of row 0, so the track boxes start at row 1: box 6
    // (soloist) lands at row 4, column 0.
    simpleGrid->addWidget(allTracksSimple, 0, 0, 1, 2);
    for (size_t i = 0; i < trackBoxes.size(); ++i) {
        // A box's id comes from the track it names, not its screen position: box 1 shows piano,
        // track 2, and gets id 1202.
        trackBoxes[i] = Box(simpleGroup, kFirstTrackSimple + int(kTrackOfBox[i]));
        simpleGrid->addWidget(trackBoxes[i], 1 + int(i) / 2, int(i) % 2);
    }
    layout->addWidget(simpleGroup);

    auto* lyricsRow = new QHBoxLayout;
    auto* lyricsLabel = new QLabel(this);
    lyricsLabel->setObjectName("lyricsLabel");
    lyricsCombo = new QComboBox(this);
    lyricsLabel->setBuddy(lyricsCombo);
    convertLyrics = new QPushButton(this);
    convertLyrics->setObjectName("convertLyrics");
    // Converts at once, without waiting for OK; DisplaySettings enables the button only when there
    // are line-based lyric bars.
    connect(convertLyrics, &QPushButton::clicked, this, [] { TCS_convertLineBasedLyrics(); });
    lyricsRow->addWidget(lyricsLabel);
    lyricsRow->addWidget(lyricsCombo, 1);
    lyricsRow->addWidget(convertLyrics);
    layout->addLayout(lyricsRow);

    auto* buttons = new QDialogButtonBox(this);
    // Texts stay empty here and are set by translate.
    auto* ok = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    auto* help = buttons->addButton(QString(), QDialogButtonBox::HelpRole);
    ok->setObjectName("ok");
    cancel->setObjectName("cancel");
    help->setObjectName("help");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(help, &QPushButton::clicked, this, [this] { HelpClick(); });
    layout->addWidget(buttons);
}

void TGlobalSongDialog::translate() {
    setWindowTitle(Text(25510));
    // Finds a button by object name and sets its caption; a hint number of zero leaves the button
    // without a hint.
    const auto button = [this](const char* name, int caption, int hint) {
        auto* b = findChild<QPushButton*>(name);
        b->setText(Text(caption));
        if (hint)
            sr80hint(b, hint, false);
    };
    button("ok", 693, 0);
    button("cancel", 694, 0);
    button("help", 695, 0);
    button("defaults", 25523, 25723);
    button("popCountry", 30820, 30823);
    button("jazz", 30821, 30824);
    button("convertLyrics", 38409, 38410);
    findChild<QLabel*>("loopLabel")->setText(Text(25512));
    sr80hint(loopCombo, 25712, false);
    Fill(loopCombo, kLoopItems);
    auto* loadGroup = findChild<QGroupBox*>("loadGroup");
    loadGroup->setTitle(Text(25513));
    sr80hint(loadGroup, 25713, false);
    for (size_t i = 0; i < kLoadBoxes.size(); ++i) {
        loadBoxes[i]->setText(Text(kLoadBoxes[i].caption));
        sr80hint(loadBoxes[i], kLoadBoxes[i].hint, false);
    }
    allowSaved->setText(Text(25522));
    sr80hint(allowSaved, 25722, false);
    notationSymbols->setText(Text(24767));
    sr80hint(notationSymbols, 24768, false);
    auto* newSongGroup = findChild<QGroupBox*>("newSongGroup");
    newSongGroup->setTitle(Text(30819));
    sr80hint(newSongGroup, 30822, false);
    varyMiddle->setText(Text(31010));
    sr80hint(varyMiddle, 10243, false);
    forceSimple->setText(Text(32685));
    sr80hint(forceSimple, 32684, false);
    findChild<QGroupBox*>("simpleGroup")->setTitle(Text(37719));
    allTracksSimple->setText(Text(37720));
    sr80hint(allTracksSimple, 36859, false);
    // Captions and hints follow screen position, unlike the ids and preferences, which go through
    // kTrackOfBox.
    for (size_t i = 0; i < trackBoxes.size(); ++i) {
        trackBoxes[i]->setText(Text(37721 + int(i)));
        sr80hint(trackBoxes[i], 36860 + int(i), false);
    }
    findChild<QLabel*>("lyricsLabel")->setText(Text(38404));
    sr80hint(findChild<QLabel*>("lyricsLabel"), 38405, false);
    sr80hint(lyricsCombo, 38405, false);
    Fill(lyricsCombo, kLyricsItems);
}

void TGlobalSongDialog::DisplaySettings() {
    const TJVWI& p = *JVWI;
    // Stored values above 2 have no item and show as the first.
    loopCombo->setCurrentIndex(
        p.OVerRideSongLoopAutoNoneAlways <= 2 ? p.OVerRideSongLoopAutoNoneAlways : 0);
    allowSaved->setChecked(p.xAllowReverbEtcSavedWithSong);
    for (size_t i = 0; i < kLoadBoxes.size(); ++i)
        loadBoxes[i]->setChecked(p.*kLoadBoxes[i].preference);
    notationSymbols->setChecked(p.OKToLoadNotationSymbolsWithSong);
    varyMiddle->setChecked(p.SongDefaultsSongVaryMiddleStyle);
    // The box shows the opposite of the stored flag: checked means embellishment is not allowed.
    forceSimple->setChecked(!p.SongDefaultsSongEmbellishOK);
    allTracksSimple->setChecked(p.AllSongsNoSongEmbellish);
    for (size_t i = 0; i < trackBoxes.size(); ++i)
        trackBoxes[i]->setChecked(p.AllSongsNoSongEmbellishForTrack[kTrackOfBox[i]]);
    const int32_t lyrics = p.cs_importLineBasedLyrics;
    // Values outside 0 to 2, negatives included, show as the first item.
    lyricsCombo->setCurrentIndex(lyrics >= 0 && lyrics <= 2 ? lyrics : 0);
    CheckBox3Click();
    convertLyrics->setEnabled(TCS_totalBarsOfLineBasedLyrics() > 0);
}

// Writes back every control except varyMiddle and forceSimple, whose click handlers already wrote
// their preferences.
void TGlobalSongDialog::GetSettings() {
    TJVWI& p = *JVWI;
    // currentIndex is -1 when the combo has no selection; that is stored as 0.
    p.OVerRideSongLoopAutoNoneAlways = static_cast<uint8_t>(std::max(0, loopCombo->currentIndex()));
    p.xAllowReverbEtcSavedWithSong = allowSaved->isChecked();
    for (size_t i = 0; i < kLoadBoxes.size(); ++i)
        p.*kLoadBoxes[i].preference = loadBoxes[i]->isChecked();
    p.OKToLoadNotationSymbolsWithSong = notationSymbols->isChecked();
    p.AllSongsNoSongEmbellish = allTracksSimple->isChecked();
    for (size_t i = 0; i < trackBoxes.size(); ++i)
        p.AllSongsNoSongEmbellishForTrack[kTrackOfBox[i]] = trackBoxes[i]->isChecked();
    p.cs_importLineBasedLyrics = std::max(0, lyricsCombo->currentIndex());
}

void TGlobalSongDialog::okClick() {
    // The preferences must be in JVWI before HandleSongOverRides applies the load rules to the
    // song in memory; the result is already mrOk while it and the hook run.
    GetSettings();
    setResult(mrOk);
    HandleSongOverRides();
    JVWHook(kAfterOverridesHook, true, 0);
    done(mrOk);
}

void TGlobalSongDialog::CancelClick() {
    done(mrCancel);
}

void TGlobalSongDialog::HelpClick() {}

// Lets OverRideSongDefaults reset the preferences, then redisplays so the controls match JVWI.
void TGlobalSongDialog::Button1Click() {
    OverRideSongDefaults();
    DisplaySettings();
}

// Sets the new-song defaults and the current song's flags to one value and redisplays: on (Jazz)
// checks varyMiddle and clears forceSimple, off (Pop/Country) does the reverse.
void TGlobalSongDialog::newSongDefaults(bool on) {
    JVWI->SongDefaultsSongVaryMiddleStyle = on;
    JVWI->SongDefaultsSongEmbellishOK = on;
    SongVaryMiddleStyle = on;
    SongEmbellishOk = on;
    songChanged();
    DisplaySettings();
}

void TGlobalSongDialog::Button2Click() {
    newSongDefaults(false);
}

void TGlobalSongDialog::Button3Click() {
    newSongDefaults(true);
}

// Each change the dialog makes to the current song clears ImmediatePlayBack and marks the file
// dirty.
void TGlobalSongDialog::songChanged() {
    ImmediatePlayBack = false;
    SetFileIsDirty(true);
}

void TGlobalSongDialog::VaryStyleinMiddleChorusesClick() {
    JVWI->SongDefaultsSongVaryMiddleStyle = varyMiddle->isChecked();
    SongVaryMiddleStyle = varyMiddle->isChecked();
    songChanged();
}

void TGlobalSongDialog::AllowEmbellishmentofChordsClick() {
    // Inverted like the display: a checked box stores false.
    JVWI->SongDefaultsSongEmbellishOK = !forceSimple->isChecked();
    SongEmbellishOk = !forceSimple->isChecked();
    songChanged();
}

// Enables the load boxes when allowSaved is checked and disables them otherwise; their checked
// states stay and are still written by GetSettings.
void TGlobalSongDialog::CheckBox3Click() {
    for (QCheckBox* box : loadBoxes)
        box->setEnabled(allowSaved->isChecked());
}

int RunGlobalSong(QWidget* AParent) {
    int result = mrCancel;
    {
        // The dialog lives on the stack in this block, so it is destroyed before the flag
        // comparison below.
        TGlobalSongDialog dialog(AParent);
        // GlobalSongDialog points at the dialog only while ShowModal runs and is cleared before
        // the dialog is destroyed.
        GlobalSongDialog = &dialog;
        result = dialog.ShowModal();
        GlobalSongDialog = nullptr;
    }
    // Any difference from the snapshot makes the song follow the new defaults and refreshes the
    // play menu marks, drum colour and mixer.
    if (CurrentSimpleFlags() != SavedFlags) {
        ChangeSongEmbellishBasedOnJVWIDefaults();
        ImmediatePlayBack = false;
        CheckAllPlayMenuItems();
        DrumColor();
        UpdateMixer();
    }
    return result;
}

void InstallGlobalSongDialog() {
    // The hook opens the dialog over whatever window is active and drops the modal result.
    GlobalSongDialogHook = [] { RunGlobalSong(QApplication::activeWindow()); };
}
