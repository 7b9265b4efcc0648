/*
 * Implements two song settings dialogs. The larger TSONGSETTINGSDIALOG builds its controls in the
 * constructor and fills them once on first show. It moves values two ways: a bindings table for
 * plain globals and kSongFlags for the song's boolean bytes, both shown by DisplaySettings and
 * read back by GetSettings. Its click handlers read, adjust and redisplay while it is open, so
 * settings change before OK; RunSongSettingsDialog calls SetUndo first and redraws after. The
 * small TSONGSETDIALOG edits title, key, tempo, chorus range and count and loop, and can open the
 * larger dialog.
 */
#include "ui/song_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <charconv>

#include "arrange/generation_driver.h"
#include "core/chord/chord_symbol_chars.h"
#include "core/context_help.h"
#include "core/flash_messages.h"
#include "core/globals_gen.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/string_lookup.h"
#include "core/undo_snapshots.h"
#include "platform/message_dispatch.h"
#include "platform/user_notices.h"
#include "song/pending_localisation.h"
#include "song/second_string_table.h"
#include "song/settings/song_ending_chord.h"
#include "song/settings/song_settings.h"
#include "song/timeline/chord_timeline.h"
#include "song/tracks/facade_tracks.h"
#include "ui/control_access_widget.h"
#include "ui/entry_validation_widget.h"
#include "ui/pending_shell.h"
#include "ui/shell/band_window.h"

namespace {

constexpr uint16_t kHelpTopic = 16;
constexpr uint16_t kSmallHelpTopic = 59;
constexpr UINT kNewKeyMessage = 2065;

// The two dialogs share one enum and their ids overlap (kTitle and kSimple are both 201). Ids only
// need to be distinct within one dialog, since the helpers look them up per form.
enum ControlId {
    kVaryStyle = 200,
    kPushesMiddle = 206,
    kRestsFirst = 210,
    kRestsMiddle = 207,
    kRestsLast = 208,
    kPedalBass = 212,
    kSimple = 201,
    kTagExists = 202,
    kTagJump = 203,
    kTagBegin = 204,
    kTagEnd = 205,
    kEnding = 209,
    kFourBarEnding = 7579,
    kEndEarly = 213,
    kFadeOut = 699,
    kFadeLabel = 698,
    kFade = 788,
    kBluesy = 568,
    kTempoSwap = 3391,
    kShots = 4691,
    kHalfDouble = 5335,
    kIgnoreSlash = 730,
    kNoTransposeLL = 731,
    kNatural = 840,
    kNaturalLabel = 839,
    kNewLines = 4355,
    kAliases = 3444,
    kNoFastGeneration = 6337,
    kVolumeBoost = 1456,
    kVolumeGroup = 1455,
    kSyncEnding = 741,
    kNoSoloistsInSync = 742,
    kEndingGroup = 740,
    kTitleChorus = 2144,
    kBarSettings = 2145,
    kChordSettings = 2146,
    kOverrides = 1257,
    // The small dialog.
    kTitle = 201,
    kKey = 202,
    kTempo = 203,
    kChorusBegin = 204,
    kChorusEnd = 205,
    kChoruses = 206,
    kLoop = 207,
};

constexpr int32_t kUndoTitle = 3482;
constexpr int32_t kTransposeHint = 36672;
constexpr int32_t kNaturalCaption = 40983;
constexpr int32_t kNaturalHint = 40984;  // second table
constexpr int32_t kSlashHint = 38575;
constexpr int32_t kNoTransposeHint = 38576;
constexpr int32_t kSyncFirst = 32623;
constexpr int32_t kSyncBeatsFirst = 32607;
constexpr int32_t kNaturalFirst = 41234;  // second table
constexpr int32_t kEndingCaption = 37662;
constexpr int32_t kTransposeCaption = 37663;
constexpr int32_t kSemitonesCaption = 37664;
constexpr int32_t kSlashCaption = 38449;
constexpr int32_t kNoTransposeCaption = 38450;
constexpr int32_t kBoostRange = 36260;
constexpr int32_t kOneChorusTag = 31914;
constexpr int kBoostLimit = 36;
constexpr int kBoostMessageMs = 5000;
constexpr int kTagMessageMs = 20000;
constexpr int kTitleChorusCommand = 251;
constexpr int kBarSettingsCommand = 206;
constexpr int kChordSettingsCommand = 215;

// Song-setting bytes shown by check boxes; inverted boxes show the negation.
struct SongFlag {
    int id;
    int index;
    bool inverted;
};
constexpr SongFlag kSongFlags[] = {
    {kPedalBass, v7::kPedalBassNotInMiddle, true},
    {kFourBarEnding, v7::kNoFourBarEnding, true},
    {kEndEarly, v7::kEndEarly, false},
    {kBluesy, 9138, false},
    {kTempoSwap, v7::kNoTempoSwapLiveLayers, true},
    {kShots, v7::kNoShotsLiveLayers, true},
    {kHalfDouble, v7::kNoHalfDoubleLiveLayers, true},
    {kIgnoreSlash, 9971, false},
    {kNoTransposeLL, 9972, false},
    {kNewLines, v7::kNoSectionParagraphs, true},
    {kAliases, v7::kNoStyleAliases, true},
    {kNoFastGeneration, 9735, false},
};
constexpr int kNaturalIndex = 9973;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Lists plain globals for ShowBindings and ReadBindings. Check mirrors a flag and CheckInverted
// its negation, so a checked Simple box means SongEmbellishOk is false. Number is an edit limited
// to the given range, here 1 to 255 for the tag bars.
Bindings songBindings() {
    using K = BoundKind;
    return {
        {kVaryStyle, K::Check, &SongVaryMiddleStyle},
        {kPushesMiddle, K::Check, &AllowPushesInMiddleChoruses},
        {kRestsFirst, K::Check, &NewAllowRestsInFirstChorus},
        {kRestsMiddle, K::Check, &AllowRestsInMiddleChoruses},
        {kRestsLast, K::Check, &AllowRestsInLastChorus},
        {kSimple, K::CheckInverted, &SongEmbellishOk},
        {kTagExists, K::Check, &SongTagExists},
        {kTagJump, K::Number, &SongTagJump, 1, 255},
        {kTagBegin, K::Number, &SongTagBegin, 1, 255},
        {kTagEnd, K::Number, &SongTagEnd, 1, 255},
        {kEnding, K::Check, &Shared->GenerateSongEndingBars},
    };
}

QWidget* ownerOr(QWidget* owner) {
    // A null owner falls back to the band window.
    return owner ? owner : static_cast<QWidget*>(BandWindow);
}

}  // namespace

// Builds the controls only; the values come in FormShow on the first show, after translations and
// combo lists are in place.
TSONGSETTINGSDIALOG::TSONGSETTINGSDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Song Settings");
    bindings_ = songBindings();
    buildControls();
}

void TSONGSETTINGSDIALOG::buildControls() {
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    for (auto [id, text] : {std::pair{kVaryStyle, "Vary &Style in Middle Choruses"},
                            {kPushesMiddle, "Allow &Pushes in Middle Choruses"},
                            {kRestsFirst, "Allow Rests in &First Chorus"},
                            {kRestsMiddle, "Allow Rests in &Middle Choruses"},
                            {kRestsLast, "Allow Rests in &Last Chorus"},
                            {kPedalBass, "Allow Pedal Bass in Middle Choruses"},
                            {kSimple, "Force Song to Simple Arrangement (non-embellished)"}})
        AddCheck(this, left, id, text);

    auto* tag = MakeGroup(this, 0, "Tag");
    auto* tagBox = new QVBoxLayout(tag);
    AddCheck(this, tagBox, kTagExists, "&Tag Exists ?");
    auto* tagGrid = new QGridLayout;
    AddGridRow(tagGrid, this, 0, "Tag &Jump After Bar #", MakeEdit(this, kTagJump, 3));
    AddGridRow(tagGrid, this, 0, "Tag &Begin At Bar #", MakeEdit(this, kTagBegin, 3));
    AddGridRow(tagGrid, this, 0, "Tag &Ends After Bar #", MakeEdit(this, kTagEnd, 3));
    tagBox->addLayout(tagGrid);
    left->addWidget(tag);

    auto* ending = MakeGroup(this, kEndingGroup, "");
    auto* endingBox = new QVBoxLayout(ending);
    AddCheck(this, endingBox, kEnding, "&Generate 2 bar Ending for this song");
    AddCheck(this, endingBox, kFourBarEnding, "Use 4 Bar ending for Livelayers");
    AddCheck(this, endingBox, kEndEarly, "Start the ending 2 bars early");
    auto* fadeRow = new QHBoxLayout;
    fadeRow->addWidget(MakeLabel(this, kFadeLabel, "Fadeout ending # bars ="));
    fadeRow->addWidget(MakeEdit(this, kFadeOut, 3));
    QPushButton* fade = AddButton(this, fadeRow, kFade, "Fade");
    fadeRow->addStretch();
    endingBox->addLayout(fadeRow);
    auto* syncGrid = new QGridLayout;
    AddGridRow(syncGrid, this, 0, "Synchronize Ending", MakeList(this, kSyncEnding));
    endingBox->addLayout(syncGrid);
    AddCheck(this, endingBox, kNoSoloistsInSync, "Exclude Soloists from Synchronized Ending");
    left->addWidget(ending);
    left->addStretch();

    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* layers = MakeGroup(this, 0, "LiveLayers");
    auto* layersBox = new QVBoxLayout(layers);
    AddCheck(this, layersBox, kTempoSwap, "Allow Livelayers substitution based on tempo");
    AddCheck(this, layersBox, kShots, "Allow LiveLayers Shots, Holds and Pushes");
    AddCheck(this, layersBox, kHalfDouble, "Allow LiveLayers Half-time/Double-time");
    AddCheck(this, layersBox, kNoTransposeLL, "Avoid transpositions in LiveLayers");
    right->addWidget(layers);
    for (auto [id, text] :
         {std::pair{kBluesy, "Solos should have a 'bluesy' feel"},
          {kIgnoreSlash, "Ignore Slash Root of Slash Chords (eg C/E), except Bass Track"},
          {kNewLines, "Sections on a new line (for this song)"},
          {kAliases, "Allow Style Aliases (auto-substtution of style) for this song"},
          {kNoFastGeneration, "This song has playback problems, disable Fast Generation"}})
        AddCheck(this, right, id, text);
    auto* natural = new QGridLayout;
    AddGridRow(natural, this, kNaturalLabel, "Natural Arrangements", MakeList(this, kNatural));
    right->addLayout(natural);

    // A caption above the edit, so the edit stays a control of the dialog itself.
    right->addWidget(
        MakeLabel(this, kVolumeGroup, "Volume Boost (this song only) in dB (range -36 to +36)"));
    auto* volumeRow = new QHBoxLayout;
    volumeRow->addWidget(MakeEdit(this, kVolumeBoost, 3));
    volumeRow->addStretch();
    right->addLayout(volumeRow);

    auto* transposeRow = new QHBoxLayout;
    // The transpose box and the spin box get no id and are reached only through transpose_ and
    // semitones_. The bindings and id helpers never touch them, and OKClick is the only place that
    // reads them.
    transpose_ = AddCheck(this, transposeRow, 0, "Transpose audio tracks by");
    semitones_ = new QSpinBox(this);
    semitones_->setRange(-12, 12);
    transposeRow->addWidget(semitones_);
    auto* unit = new QLabel("semitones", this);
    // The object name lets FormShow find this label again to translate it.
    unit->setObjectName("semitonesLabel");
    transposeRow->addWidget(unit);
    transposeRow->addStretch();
    right->addLayout(transposeRow);
    right->addStretch();

    auto* bottom = new QHBoxLayout;
    QPushButton* titleChorus = AddButton(this, bottom, kTitleChorus, "T&itle/Chorus");
    QPushButton* barSettings = AddButton(this, bottom, kBarSettings, "B&ar Settings");
    QPushButton* chordSettings = AddButton(this, bottom, kChordSettings, "Chor&d Settings");
    QPushButton* overrides = AddButton(this, bottom, kOverrides, "Ove&rrides");
    const ClosingButtons closing = AddClosingButtons(this, bottom);
    main->addLayout(bottom);

    // Tag Exists and Generate Ending re-read and redisplay the form at once, so the one-chorus tag
    // rule and the ending-dependent enables follow each click.
    connect(qobject_cast<QCheckBox*>(FindId(this, kTagExists)), &QCheckBox::clicked, this,
            [this] { TagExistsClick(); });
    connect(qobject_cast<QCheckBox*>(FindId(this, kEnding)), &QCheckBox::clicked, this,
            [this] { EndingClick(); });
    connect(fade, &QPushButton::clicked, this, [this] { FadeClick(); });
    // Every change to the boost text is tried as a value while typing, not only on OK.
    connect(qobject_cast<QLineEdit*>(FindId(this, kVolumeBoost)), &QLineEdit::textChanged, this,
            [this] { VolumeBoostChange(); });
    connect(titleChorus, &QPushButton::clicked, this,
            [this] { RunCommandButton(kTitleChorus, kTitleChorusCommand); });
    connect(barSettings, &QPushButton::clicked, this,
            [this] { RunCommandButton(kBarSettings, kBarSettingsCommand); });
    connect(chordSettings, &QPushButton::clicked, this,
            [this] { RunCommandButton(kChordSettings, kChordSettingsCommand); });
    connect(overrides, &QPushButton::clicked, this, [this] { OverridesClick(); });
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(closing.help, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });
}

// filled_ limits FormShow to the first show, so later shows keep the controls as they are.
void TSONGSETTINGSDIALOG::showEvent(QShowEvent* event) {
    TWLForm::showEvent(event);
    if (!filled_) {
        filled_ = true;
        FormShow();
    }
}

void TSONGSETTINGSDIALOG::FormShow() {
    transpose_->setToolTip(q(SR80(kTransposeHint)));
    // The general translation runs first; the captions set further down come after it and replace
    // its text for those controls.
    SongSettingsDialogTranslate(this);
    FindId(this, kNatural)->setToolTip(q(srx(kNaturalHint)));
    if (ProgramLanguageNumber() != 0)
        SetControlText(this, kNaturalLabel, SR80(kNaturalCaption));
    FindId(this, kIgnoreSlash)->setToolTip(q(SR80(kSlashHint)));
    FindId(this, kNoTransposeLL)->setToolTip(q(SR80(kNoTransposeHint)));
    // The end-early state is taken before the user can change it, so OKClick can tell when it was
    // switched on during this visit.
    SavedV7_EndEarly = GetSongBoolean(v7::kEndEarly);
    EmptyComboD(this, kSyncEnding);
    // The sync list is emptied and then refilled from two runs of strings, starting at kSyncFirst
    // and kSyncBeatsFirst. It always starts on its first entry.
    PolyFillComboD(this, kSyncEnding, 3, kSyncFirst);
    PolyFillComboD(this, kSyncEnding, 16, kSyncBeatsFirst);
    SetComboD(this, kSyncEnding, 0);
    EmptyComboD(this, kNatural);
    // The three natural-arrangement choices come from the second string table, so the stored byte
    // 0 to 2 matches the list position.
    for (int i = 0; i < 3; ++i)
        FillComboD(this, kNatural, srx(kNaturalFirst + i));
    DisplaySettings();
    SetControlText(this, kEndingGroup, SR80(kEndingCaption));
    transpose_->setText(q(SR80(kTransposeCaption)));
    if (auto* unit = findChild<QLabel*>("semitonesLabel"))
        unit->setText(q(SR80(kSemitonesCaption)));
    SetControlText(this, kIgnoreSlash, SR80(kSlashCaption));
    SetControlText(this, kNoTransposeLL, SR80(kNoTransposeCaption));
    // Under THACtive these controls are hidden, not removed, so DisplaySettings and GetSettings
    // still fill and read the fade edit.
    if (THACtive)
        for (int id : {kTitleChorus, kBarSettings, kChordSettings, kVolumeGroup, kFadeLabel,
                       kFadeOut, kFade, kOverrides})
            SetVisibleD(this, id, false);
}

void TSONGSETTINGSDIALOG::DisplaySettings() {
    // InDisplaySettings marks changes made by the code, so the boost edit's handler does not store
    // the value being shown.
    InDisplaySettings = true;
    ShowBindings(this, bindings_);
    // The box shows the stored byte flipped for inverted flags: a stored false with inverted set
    // shows a checked box.
    for (const SongFlag& flag : kSongFlags)
        SetBooleanD(this, flag.id, GetSongBoolean(flag.index) != flag.inverted);
    SetControlText(this, kFadeOut, std::to_string(GetSongFadeOut()));
    SetComboD(this, kNatural, GetSongByte(kNaturalIndex));
    SetControlText(this, kVolumeBoost, std::to_string(GetSongdBBoost()));
    transpose_->setChecked(Tjvx::GetAudioTrackTranspose());
    semitones_->setValue(Tjvx::GetAudioTrackTransposeSemitones());
    // These enables follow the stored GenerateSongEndingBars, not the box. That is why EndingClick
    // reads the settings before redisplaying.
    const bool ending = Shared->GenerateSongEndingBars;
    SetEnableD(this, kFourBarEnding, ending);
    SetEnableD(this, kEndEarly, ending);
    SetEnableD(this, kTempoSwap, JVWI->AllowTempoSwapLiveLayers);
    SetEnableD(this, kNatural, JVWI->GloballNaturalArrangements_NeverAutoJazzAlways != 0);
    InDisplaySettings = false;
}

void TSONGSETTINGSDIALOG::GetSettings() {
    ReadBindings(this, bindings_);
    for (const SongFlag& flag : kSongFlags) {
        // Starts from the stored state, so a box that cannot be read writes the same value back.
        // It then stores on != inverted, so an unchecked inverted box stores true.
        bool on = GetSongBoolean(flag.index) != flag.inverted;
        GetBooleanD(this, flag.id, on);
        SetSongBoolean(flag.index, on != flag.inverted);
    }
    uint8_t fade = GetSongFadeOut();
    // A fade value outside 0 to 255 is not stored.
    if (GetByteD(this, kFadeOut, fade, 0, 255))
        SetSongFadeOut(fade);
    const int natural = GetComboD(this, kNatural);
    // Only 0 to 2 is stored; any other index, such as -1, leaves the byte unchanged.
    if (natural >= 0 && natural <= 2)
        SetSongByte(kNaturalIndex, static_cast<uint8_t>(natural));
    // These two run after every read, including the reads made by the Tag and Ending clicks, not
    // only on OK.
    ClampTagBars();
    AdjustVariables();
}

void TSONGSETTINGSDIALOG::OKClick() {
    // Reset before reading so only this read's refusals count. The values read are already stored
    // when a refusal keeps the dialog open.
    BadEntry = 0;
    GetSettings();
    if (!EntryOK(this))
        return;
    // Runs only when End Early went from off to on during this visit, using the state saved in
    // FormShow.
    if (!SavedV7_EndEarly && GetSongBoolean(v7::kEndEarly))
        AssignChordForEndingBar();
    // Audio transposition is stored only here, so Cancel leaves it unchanged even after clicks
    // have written other settings.
    Tjvx::SetAudioTrackTranspose(transpose_->isChecked());
    Tjvx::SetAudioTrackTransposeSemitones(semitones_->value(), false);
    accept();
}

void TSONGSETTINGSDIALOG::TagExistsClick() {
    GetSettings();
    // Reading the settings already drops a tag from a one-chorus song; the box
    // tells whether the user asked for one.
    bool tag = false;
    GetBooleanD(this, kTagExists, tag);
    if (SongTotalChoruses <= 1 && tag) {
        Notices().showMessage(SR80(kOneChorusTag), "");
        // Under THACtive the same message is also flashed, for 20 seconds.
        if (THACtive)
            FlashMessage(SR80(kOneChorusTag), kTagMessageMs);
        SongTagExists = false;
    }
    DisplaySettings();
}

void TSONGSETTINGSDIALOG::EndingClick() {
    GetSettings();
    DisplaySettings();
}

// Proposes a fade length without storing it: 6 bars when the Generate Ending box is checked, else
// 4. The song gets it only when the settings are next read.
void TSONGSETTINGSDIALOG::FadeClick() {
    bool ending = false;
    GetBooleanD(this, kEnding, ending);
    SetControlText(this, kFadeOut, std::to_string(ending ? 6 : 4));
}

void TSONGSETTINGSDIALOG::VolumeBoostChange() {
    if (InDisplaySettings)
        return;
    const std::string text = GetDlgItemTextD(this, kVolumeBoost);
    int value = 0;
    // from_chars must consume the whole text: "-" or "12a" stores nothing, while "-3" stores -3.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return;  // not a number (yet): nothing to store
    // A value such as 40 flashes the range message for 5 seconds and is not stored; the accepted
    // range is -36 to 36 dB.
    if (value < -kBoostLimit || value > kBoostLimit) {
        FlashMessage(SR80(kBoostRange), kBoostMessageMs);
        return;
    }
    SetSongdBBoost(static_cast<int16_t>(value));
    UpdatedBBoost();
}

void TSONGSETTINGSDIALOG::RunCommandButton(int id, int command) {
    // The dialog is disabled while the menu command runs, so its own buttons cannot be pressed
    // during whatever that command opens. The focus goes back to the button afterwards.
    setEnabled(false);
    MenuItem(command);
    setEnabled(true);
    if (QWidget* button = FindId(this, id))
        button->setFocus();
}

void TSONGSETTINGSDIALOG::OverridesClick() {
    // The override dialog is being built beside this one; it is linked in when
    // it lands (then: run it owned by this dialog and show the settings again).
    FlashMessage("The song override settings are not available yet", 3000);
    DisplaySettings();
}

int RunSongSettingsDialog() {
    // SetUndo runs before the dialog, ahead of anything it can change, including changes made by
    // clicks before OK or Cancel.
    SetUndo(SR80(kUndoTitle), true, false, false, false);
    int result = mrCancel;
    {
        // The scope destroys the dialog before the chords are assigned and the windows are
        // redrawn.
        TSONGSETTINGSDIALOG dialog(BandWindow);
        result = dialog.ShowModal();
    }
    if (result == mrOk)
        ImmediatePlayBack = false;
    // Chords and the two windows are refreshed after Cancel too, because the Tag and Ending clicks
    // can already have changed settings.
    AssignRCChords();
    RedrawTheNotationWindow();
    RedrawTheSSWindow();
    return result;
}

TSONGSETDIALOG::TSONGSETDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Song Settings");
    buildControls();
    SongSetDialogTranslate(this);
    // TempKeyNum holds the key shown, so GetSettings can tell whether the user changed it.
    TempKeyNum = SongKeyNum;
    // A combo position is the value minus 1, with keys 1 to 34 and chorus counts 1 to 40, so 3
    // choruses shows entry 2.
    for (int key = 1; key <= 34; ++key)
        FillComboD(this, kKey, FnKeyName(key));
    for (int n = 1; n <= 40; ++n)
        FillComboD(this, kChoruses, std::to_string(n));
    DisplaySettings();
}

void TSONGSETDIALOG::buildControls() {
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto* title = MakeEdit(this, kTitle, 30);
    title->setMaxLength(60);
    AddGridRow(grid, this, 0, "&Title", title);
    AddGridRow(grid, this, 0, "&Key", MakeList(this, kKey));
    AddGridRow(grid, this, 0, "Tem&po", MakeEdit(this, kTempo, 3));
    AddGridRow(grid, this, 0, "Chorus &Begin", MakeEdit(this, kChorusBegin, 3));
    AddGridRow(grid, this, 0, "Chorus &End", MakeEdit(this, kChorusEnd, 3));
    AddGridRow(grid, this, 0, "# Chor&uses", MakeList(this, kChoruses));
    main->addLayout(grid);
    AddCheck(this, main, kLoop, "Overall &Loop ?");
    const ClosingButtons closing = AddClosingButtons(this, main, "&OK", "Cancel");
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(closing.help, &QPushButton::clicked, this, [] { HelpHook(kSmallHelpTopic); });
}

void TSONGSETDIALOG::DisplaySettings() {
    SetControlText(this, kTitle, SongTitle.str());
    SetComboD(this, kKey, TempKeyNum - 1);
    SetControlText(this, kTempo, std::to_string(SongNewTempo));
    SetControlText(this, kChorusBegin, std::to_string(SongChorusBegin));
    SetControlText(this, kChorusEnd, std::to_string(SongChorusEnd));
    SetComboD(this, kChoruses, SongTotalChoruses - 1);
    SetBooleanD(this, kLoop, SongGenericLoopDesirable);
}

bool TSONGSETDIALOG::GetSettings() {
    BadEntry = 0;
    // The title is written before any check, so it stays changed even when a later entry is
    // refused.
    SongTitle = GetStringD(this, kTitle, 60);
    const int key = GetComboD(this, kKey);
    if (key >= 0)
        TempKeyNum = static_cast<uint8_t>(key + 1);
    int32_t tempo = SongNewTempo;
    // A tempo outside 30 to 500 is not stored.
    if (GetIntD(this, kTempo, tempo, 30, 500))
        SongNewTempo = static_cast<uint16_t>(tempo);
    // Each chorus bound is read only while nothing has been refused, and the end must be at least
    // the begin just read. A begin of 5 with an end of 3 refuses the end.
    if (BadEntry == 0)
        GetByteD(this, kChorusBegin, SongChorusBegin, 1, 255);
    if (BadEntry == 0)
        GetByteD(this, kChorusEnd, SongChorusEnd, SongChorusBegin, 255);
    const int choruses = GetComboD(this, kChoruses);
    if (choruses >= 0)
        SongTotalChoruses = static_cast<uint8_t>(choruses + 1);
    bool loop = SongGenericLoopDesirable;
    GetBooleanD(this, kLoop, loop);
    SongGenericLoopDesirable = loop;
    // The new-key message goes to the main window while SongKeyNum still holds the old key; the
    // new key is stored right after.
    if (TempKeyNum != SongKeyNum) {
        SendMessage(GWindow, kNewKeyMessage, TempKeyNum, 0);
        SongKeyNum = TempKeyNum;
    }
    return BadEntry == 0;
}

// When a read is refused, EntryOK reports the refused entry and the dialog stays open.
void TSONGSETDIALOG::OKClick() {
    if (GetSettings())
        accept();
    else
        EntryOK(this);
}

// Stores this dialog's values first, then opens the larger dialog while this one stays open; a
// refused entry opens nothing.
void TSONGSETDIALOG::MorePressed() {
    if (GetSettings())
        RunSongSettingsDialog();
    else
        EntryOK(this);
}

bool RunSongSetDialog(QWidget* parent) {
    TSONGSETDIALOG dialog(ownerOr(parent));
    return dialog.ShowModal() == mrOk;
}
