/*
 * Builds and runs the two preferences dialogs. TMISCDIALOG lays out its controls in buildControls,
 * fills the lists and captions in FormCreate, and copies the preferences into the controls in
 * SetupWindow, mostly through a table of bindings. OkPressed reads that table back into JVWI,
 * stores the values kept apart from it and applies their effects. The area buttons open other
 * preference pages through hook 54 while the dialog is disabled. RunMiscDialog shows the dialog
 * modally, then clears gPrefsDialog, rebuilds the undo storage when the undo count changed and
 * fixes always-on-top.
 */
#include "ui/shell/preferences_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "core/context_help.h"
#include "core/files/folder_locations.h"
#include "core/globals_gen.h"
#include "core/instance_control.h"
#include "core/main_window_requests.h"
#include "core/menu_commands.h"
#include "core/preferences_file.h"
#include "core/string_lookup.h"
#include "song/main_menu_marks.h"
#include "song/pending_command_routing.h"
#include "song/pending_midi_playback.h"
#include "song/second_string_table.h"
#include "ui/control_access_widget.h"
#include "ui/entry_validation_widget.h"
#include "ui/pending_shell.h"
#include "ui/runtime_controls_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/marker_files.h"

namespace {

constexpr uint16_t kHelpTopic = 39;
constexpr uint16_t kPrefs2HelpTopic = 57;
constexpr uint16_t kPrefsTabsHook = 54;
constexpr int32_t kPracticeCommand = 573;

// Each control is reached by its id here, through FindId, the Set and Get helpers and the
// bindings. kFirstArea and kLastArea are the bounds Prefs2Click tests, and 1230 itself has no
// button.
enum ControlId {
    kShowHints = 720,
    kHintDelay = 722,
    kHintShow = 725,
    kComprehensiveHints = 1744,
    kDialogHints = 811,
    kFlashTips = 1764,
    kEnterAdvances = 202,
    kNumpad = 929,
    kPauseTillMidi = 221,
    kSpacebar = 189,
    kReverbWithSongs = 201,
    kReduceExpand = 310,
    kStylePickCurrent = 311,
    kCustomFileDialog = 2045,
    kBeep = 309,
    kUExtension = 119,
    kBootup = 314,
    kLastDirectory = 198,
    kOpenAudioWithSong = 3992,
    kUndoLevels = 8735,
    kCheckUpdates = 1236,
    kUpdateDays = 1239,
    kUpdateDaysLabel = 1244,
    kReduceVolumes = 399,
    kFastBootup = 4568,
    kBootupLog = 4569,
    kManyInstances = 1783,
    kHintsGroup = 729,
    kKeysGroup = 4100,
    kEnvironmentGroup = 5611,
    kFirstArea = 1230,
    kPractice = 1260,
    kLastArea = 1263,
    kOk = 1,
    kCancel = 2,
    kHelp = 5,
    kPrefs2Files = 308,
};

// These are the first string numbers of the three entries PolyFillComboD puts in each list. The
// bound values 0..2 are positions in those entries.
constexpr int32_t kBootupFirst = 3406;
constexpr int32_t kSpacebarFirst = 8828;
constexpr int32_t kUpdatesCaption = 36659;
constexpr int32_t kUpdatesDays = 36660;
constexpr int32_t kSyncCaption = 39690;
constexpr int32_t kSyncHint = 39691;
constexpr int32_t kTrackLabelsCaption = 36701;
constexpr int32_t kAutoLabelsCaption = 36702;
constexpr int32_t kTrackLabelsHint = 36703;
constexpr int32_t kAutoLabelsHint = 36704;
// Second string table.
constexpr int32_t kFastBootupCaption = 13075;
constexpr int32_t kBootupLogCaption = 13076;
constexpr int32_t kFastBootupHint = 13077;
constexpr int32_t kBootupLogHint = 13078;

struct AreaButton {
    int id;
    const char* text;
};
// There are 30 buttons with ids 1231..1263. The gaps 1236, 1239 and 1244 are the update-check box,
// its days field and its label.
constexpr AreaButton kAreaButtons[] = {
    {1231, "MIDI &Driver"}, {1232, "Channels"},     {1233, "&Rec.Filter"}, {1234, "Colors"},
    {1235, "Patch Map"},    {1237, "Drum &Kit"},    {1238, "Fa&v.Patch"},  {1240, "&Notation"},
    {1241, "Pr&int"},       {1242, "&Leadsheet"},   {1243, "&Guitar"},     {1245, "Big Piano"},
    {1246, "A&udio"},       {1247, "Big L&yrics"},  {1248, "&Soloist"},    {1249, "&Transpose"},
    {1250, "OutputCh."},    {1251, "MIDI &File"},   {1252, "Dis&play"},    {1253, "Count-in/Met."},
    {1254, "&Arrange"},     {1255, "MIDI options"}, {1256, "&Harmony"},    {1257, "Overrides"},
    {1258, "LiveKits"},     {1259, "Tran&zport"},   {1260, "Practice"},    {1261, "LiveLayers"},
    {1262, "Reverb"},       {1263, "DAW Plugin"},
};
// Button n sits at row n / 6 and column n % 6, so 30 buttons fill five rows. For example, n = 7,
// &Notation, is at row 1, column 1.
constexpr int kAreaColumns = 6;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The fields OK reads (the marker files, the file-dialog box and the boxes
// without an id are handled apart).
Bindings miscBindings() {
    TJVWI& r = *JVWI;
    using K = BoundKind;
    // The table keeps pointers into the preference record, so showing and reading the bindings
    // works on JVWI directly. The two numbers after a pointer are the bounds given for lists and
    // numbers, for example 5..999 undo levels and 1000..30000 ms of hint display.
    return {
        {kPauseTillMidi, K::Check, &r.PauseTillMIDIPossible},
        {kReverbWithSongs, K::Check, &r.xAllowReverbEtcSavedWithSong},
        {kNumpad, K::Check, &r.UseNumbersForNUMPAD},
        {kEnterAdvances, K::Check, &r.cs_EnterKeyAdvances},
        {kSpacebar, K::List, &r.SPACEBARWorksTheOldWay, 0, 2},
        {kBeep, K::Check, &r.xBeepOK},
        {kReduceExpand, K::Check, &r.AllowAutoReduceOrExpand},
        {kCheckUpdates, K::Check, &r.CheckForProgramUpdates},
        {kUpdateDays, K::Number, &r.CheckForProgramUpdatesLapse, 0, 365},
        {kStylePickCurrent, K::Check, &r.ChangeStylePickBasedOnCurrentStyle},
        {kHintDelay, K::Number, &r.JVWIhintTimerLen, 0, 30000},
        {kUndoLevels, K::Number, &r.NumberofUndos, 5, 999},
        {kHintShow, K::Number, &r.JVWIhintShowLen, 1000, 30000},
        {kShowHints, K::Check, &r.JVWIShowHints},
        {kDialogHints, K::Check, &r.ShowHintDialogs},
        {kComprehensiveHints, K::Check, &r.ShowComprehensiveHints},
        {kFlashTips, K::Check, &r.ShowFlashTips},
        {kBootup, K::List, &r.LoadStyleSongOrNoneAtBootup, 0, 2},
        {kUExtension, K::Check, &r.AllowOnlyUOrXExtensions},
        {kLastDirectory, K::Check, &r.BootupWithLastUsedDirectory},
        {kReduceVolumes, K::Check, &r.DecreaseVolumesIfOthersAt127},
        {kOpenAudioWithSong, K::Check, &r.DecompressMP3andWMAwithTheSameNameAsAnMGU},
        {kFastBootup, K::Check, &r.FastBootUpNoLiveLayersExistsChecks},
    };
}

// The owner given, or the main window when none is.
QWidget* ownerOr(QWidget* owner) {
    return owner ? owner : static_cast<QWidget*>(BandWindow);
}

bool bootupLogExists() {
    std::error_code ec;
    // The box is checked when the boot-up log marker exists; a filesystem error counts as absent.
    return std::filesystem::exists(WriteBootupLogTxt(), ec);
}

}  // namespace

TMISCDIALOG::TMISCDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Preferences");
    // The controls must exist before FormCreate, which finds them by id.
    buildControls();
    FormCreate();
}

TMISCDIALOG::~TMISCDIALOG() = default;

void TMISCDIALOG::buildControls() {
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);
    auto* left = new QVBoxLayout;
    columns->addLayout(left);

    auto* hints = MakeGroup(this, kHintsGroup, "Text Hints");
    auto* hintsBox = new QVBoxLayout(hints);
    AddCheck(this, hintsBox, kShowHints, "Show text hints");
    auto* hintTimes = new QGridLayout;
    hintTimes->setContentsMargins(20, 0, 0, 0);
    AddGridRow(hintTimes, this, 0, "Delay (before hint)", MakeEdit(this, kHintDelay, 5), "ms");
    AddGridRow(hintTimes, this, 0, "Show hints for", MakeEdit(this, kHintShow, 5), "ms");
    hintsBox->addLayout(hintTimes);
    AddCheck(this, hintsBox, kComprehensiveHints, "Show comprehensive hints");
    AddCheck(this, hintsBox, kDialogHints, "Dialog box hints");
    AddCheck(this, hintsBox, kFlashTips, "Show Flash Tips");
    left->addWidget(hints);

    auto* keys = MakeGroup(this, kKeysGroup, "Keystroke Options");
    auto* keysBox = new QVBoxLayout(keys);
    AddCheck(this, keysBox, kEnterAdvances, "&Enter Key Advances Highlight Bar");
    AddCheck(this, keysBox, kNumpad, "Simulate NUMPAD keys (for notebook users)");
    AddCheck(this, keysBox, kPauseTillMidi, "Pa&use Play Until MIDI or Key received");
    auto* spacebar = new QGridLayout;
    AddGridRow(spacebar, this, 0, "SPACEBAR key", MakeList(this, kSpacebar));
    keysBox->addLayout(spacebar);
    // The sync box has id 0 and no caption. It is reached through its pointer, and its text and
    // hint come in FormCreate.
    syncCell_ = AddCheck(this, keysBox, 0, "");
    left->addWidget(keys);
    left->addStretch();

    auto* environment = MakeGroup(this, kEnvironmentGroup, "Environment Options");
    auto* envBox = new QVBoxLayout(environment);
    AddCheck(this, envBox, kReverbWithSongs, "O&K to Save/Load Reverb,Vol etc.w/Songs");
    AddCheck(this, envBox, kReduceExpand, "OK to Prompt to Reduce/Expand Song");
    AddCheck(this, envBox, kStylePickCurrent, "Style Picker defaults to current style");
    AddCheck(this, envBox, kCustomFileDialog, "Use custom filename dialog");
    AddCheck(this, envBox, kBeep, "OK to \"beep\" with messages");
    AddCheck(this, envBox, kUExtension, "Always save songs with 'U' extension");
    auto* bootup = new QGridLayout;
    AddGridRow(bootup, this, 0, "At program bootup...", MakeList(this, kBootup));
    envBox->addLayout(bootup);
    AddCheck(this, envBox, kLastDirectory, "Bootup in directory of the last session");
    AddCheck(this, envBox, kOpenAudioWithSong, "When opening JV song, open MP3/WMA with same name");
    auto* undo = new QGridLayout;
    AddGridRow(undo, this, 0, "Number of levels of Undo", MakeEdit(this, kUndoLevels, 3));
    envBox->addLayout(undo);
    auto* updates = new QHBoxLayout;
    // This caption comes from string 36659 in FormCreate, and the days label from string 36660.
    AddCheck(this, updates, kCheckUpdates, "");
    updates->addWidget(MakeEdit(this, kUpdateDays, 3));
    updates->addWidget(MakeLabel(this, kUpdateDaysLabel, ""));
    updates->addStretch();
    envBox->addLayout(updates);
    AddCheck(this, envBox, kReduceVolumes, "Reduce other part volumes when clicking past 127");
    // The captions and hints of these two boxes come from the second string table in SetupWindow.
    AddCheck(this, envBox, kFastBootup, "");
    AddCheck(this, envBox, kBootupLog, "");
    AddCheck(this, envBox, kManyInstances, "Allow multiple instances of Jamvera to be running");
    // These two boxes also have id 0. SetupWindow gives them their text and state, and OkPressed
    // reads them.
    showTrackLabels_ = AddCheck(this, envBox, 0, "");
    autoTrackLabels_ = AddCheck(this, envBox, 0, "");
    columns->addWidget(environment);

    auto* areas = new QGridLayout;
    int n = 0;
    for (const AreaButton& area : kAreaButtons) {
        QPushButton* button = AddButton(this, nullptr, area.id, area.text);
        areas->addWidget(button, n / kAreaColumns, n % kAreaColumns);
        const int id = area.id;
        // The id is captured by value, so each button reports its own id.
        connect(button, &QPushButton::clicked, this, [this, id] { Prefs2Click(id); });
        ++n;
    }
    main->addLayout(areas);

    const ClosingButtons closing = AddClosingButtons(this, main);
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(closing.help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

void TMISCDIALOG::FormCreate() {
    bindings_ = miscBindings();
    PolyFillComboD(this, kBootup, 3, kBootupFirst);
    PolyFillComboD(this, kSpacebar, 3, kSpacebarFirst);
    SetControlText(this, kCheckUpdates, SR80(kUpdatesCaption));
    SetControlText(this, kUpdateDaysLabel, SR80(kUpdatesDays));
    syncCell_->setText(q(SR80(kSyncCaption)));
    syncCell_->setToolTip(q(SR80(kSyncHint)));
    // The custom file-dialog box is hidden but is still set and read, so its value is still
    // written on OK.
    SetVisibleD(this, kCustomFileDialog, false);
    SetupWindow();
}

void TMISCDIALOG::SetupWindow() {
    const TJVWI& r = *JVWI;
    MiscDialogTranslate(this);
    SetControlText(this, kFastBootup, srx(kFastBootupCaption));
    SetControlText(this, kBootupLog, srx(kBootupLogCaption));
    FindId(this, kFastBootup)->setToolTip(q(srx(kFastBootupHint)));
    FindId(this, kBootupLog)->setToolTip(q(srx(kBootupLogHint)));
    // gPrefsDialog is 1 while the controls are filled and then holds the dialog's address.
    // RunMiscDialog puts it back to 0 once the dialog is gone.
    gPrefsDialog = 1;
    ShowBindings(this, bindings_);
    syncCell_->setChecked(r.SyncCellOnStop);
    SetBooleanD(this, kManyInstances, jvAllowMultipleInstances());
    SetBooleanD(this, kBootupLog, bootupLogExists());
    // The box is checked only for the value 3. Since OK writes 3 or 0, a stored 1 or 2 becomes 0
    // after OK when the box is left clear.
    SetBooleanD(this, kCustomFileDialog, r.LFNShortLongVerticalCustom == 3);
    showTrackLabels_->setText(q(SR80(kTrackLabelsCaption)));
    autoTrackLabels_->setText(q(SR80(kAutoLabelsCaption)));
    showTrackLabels_->setToolTip(q(SR80(kTrackLabelsHint)));
    autoTrackLabels_->setToolTip(q(SR80(kAutoLabelsHint)));
    showTrackLabels_->setChecked(r.ShowAnyCustomTrackLabelsOrDescription);
    autoTrackLabels_->setChecked(r.AutoGenerateTrackLabelNameAbbreviations);
    // The dialog's identity while it is open (its window handle in spirit).
    gPrefsDialog = reinterpret_cast<uint64_t>(this);
}

void TMISCDIALOG::Prefs2Click(int id) {
    // The reverb box is written into JVWI on any click before the hook runs, and read back into
    // the box after it. Ids outside 1230..1263 only do the first write.
    bool reverb = JVWI->xAllowReverbEtcSavedWithSong;
    GetBooleanD(this, kReverbWithSongs, reverb);
    JVWI->xAllowReverbEtcSavedWithSong = reverb;
    if (id < kFirstArea || id > kLastArea)
        return;
    if (id == kPractice) {
        // Practice closes the dialog as cancelled, so edits other than the reverb box are not
        // read. Command 573 is queued with PostMenuItem instead of being run with MenuItem.
        reject();
        PostMenuItem(kPracticeCommand);
        return;
    }
    // While hook 54 runs with JVWHookData1 holding the clicked id, OK, Cancel and Help are hidden
    // and the dialog is disabled. Both changes are undone afterwards, in reverse order.
    for (int button : {kOk, kCancel, kHelp})
        SetVisibleD(this, button, false);
    setEnabled(false);
    JVWHookData1 = id;
    JVWHook(kPrefsTabsHook, true, 0);
    setEnabled(true);
    for (int button : {kOk, kCancel, kHelp})
        SetVisibleD(this, button, true);
    SetBooleanD(this, kReverbWithSongs, JVWI->xAllowReverbEtcSavedWithSong);
    // Focus goes back to the clicked area button when it is found.
    if (QWidget* clicked = FindId(this, id))
        clicked->setFocus();
}

void TMISCDIALOG::OkPressed() {
    TJVWI& r = *JVWI;
    // BadEntry is cleared before reading. The values, the marker file and the effects below are
    // stored even when EntryOK then fails and the dialog stays open.
    BadEntry = 0;
    ReadBindings(this, bindings_);
    bool custom = false;
    GetBooleanD(this, kCustomFileDialog, custom);
    r.LFNShortLongVerticalCustom = custom ? 3 : 0;
    r.SyncCellOnStop = syncCell_->isChecked();
    r.ShowAnyCustomTrackLabelsOrDescription = showTrackLabels_->isChecked();
    r.AutoGenerateTrackLabelNameAbbreviations = autoTrackLabels_->isChecked();
    InstallHintSettings();
    ImmediatePlayBack = false;
    RedrawTheNotationWindow();
    RedrawTheSSWindow();
    SetupHints();
    CheckAllPlayMenuItems();
    bool many = false;
    GetBooleanD(this, kManyInstances, many);
    // The instance setting is written only when the box differs from the current answer.
    if (many != jvAllowMultipleInstances())
        jvAllowMultipleInstances(many);
    bool bootLog = false;
    GetBooleanD(this, kBootupLog, bootLog);
    SetMarkerFile(WriteBootupLogTxt(), bootLog);
    if (EntryOK(this))
        accept();
    // UpdateMixer runs whether or not the dialog was accepted.
    UpdateMixer();
}

void TMISCDIALOG::OKClick() {
    OkPressed();
}

void TMISCDIALOG::CancelClick() {
    reject();
}

void TMISCDIALOG::HelpClick() {
    HelpHook(kHelpTopic);
}

TPREFS2DIALOG::TPREFS2DIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Preferences (2)");
    auto* main = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* files = MakeList(this, kPrefs2Files);
    // The list is at least 24 widths of the letter x wide.
    files->setMinimumWidth(files->fontMetrics().horizontalAdvance('x') * 24);
    row->addWidget(MakeLabel(this, 0, "Display Filenames :", files));
    row->addWidget(files);
    row->addStretch();
    main->addLayout(row);
    const ClosingButtons closing = AddClosingButtons(this, main);
    connect(closing.ok, &QPushButton::clicked, this, [this] {
        // OK closes the dialog only when EntryOK agrees; otherwise the dialog stays open.
        if (EntryOK(this))
            accept();
    });
    connect(closing.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(closing.help, &QPushButton::clicked, this, [] { HelpHook(kPrefs2HelpTopic); });
    Prefs2Translate(this);
}

bool RunMiscDialog(QWidget* AParent) {
    // The undo count from before the dialog is kept for comparison: a change such as 20 to 50
    // calls reInitUndos. The inner block destroys the dialog before gPrefsDialog is cleared and
    // these follow-ups run.
    const int32_t undos = JVWI->NumberofUndos;
    bool ok = false;
    {
        TMISCDIALOG dialog(ownerOr(AParent));
        ok = dialog.ShowModal() == mrOk;
    }
    gPrefsDialog = 0;
    if (JVWI->NumberofUndos != undos)
        reInitUndos();
    CorrectAlwaysOnTop();
    return ok;
}

bool RunPrefs2Dialog(QWidget* AParent) {
    TPREFS2DIALOG dialog(ownerOr(AParent));
    // The result is true only when ShowModal gives mrOk.
    return dialog.ShowModal() == mrOk;
}
