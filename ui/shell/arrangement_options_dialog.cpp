/*
 * Builds the Arrangement Options dialog and moves the arrangement preferences between its controls
 * and the global record *JVWI, plus the globals SongConcertAdjust and OKToLoadStyleWithSongs. A
 * binding table ties most controls to a field, a kind and a range; ShowBindings writes those
 * fields into the controls and ReadBindings reads them back, while the woodshed tempo and the
 * fallback style name are moved by hand. Each box or list whose change alters what is enabled runs
 * GetSettings then DisplaySettings, so its values reach the record at once. OK reads everything
 * again, checks the entries, and makes the next play write the arrangement anew.
 */
#include "ui/shell/arrangement_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/context_help.h"
#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/jvwi_defaults.h"
#include "core/main_window_requests.h"
#include "core/string_lookup.h"
#include "song/second_string_table.h"
#include "ui/control_access_widget.h"
#include "ui/entry_validation_widget.h"
#include "ui/pending_shell.h"

namespace {

// Topic number that HelpClick passes to HelpHook.
constexpr uint16_t kHelpTopic = 161;

// Each widget is made with one of these ids, and every later step (bindings, translation,
// enabling, signal wiring) finds it again through FindId. Label ids exist only for labels that
// must be enabled, hidden or retitled together with their field; all other labels are made with id
// 0.
enum ControlId {
    kPushBoost = 200,
    kShotBoost = 715,
    kHoldBoost = 717,
    kAnyRests = 203,
    kAnyPushes = 204,
    kStylePushes = 205,
    kAnyEndings = 211,
    kConcertPitch = 209,
    kLoadStyleWithSongs = 216,
    kLowestBass = 313,
    kFixLowGuitar = 120,
    kCrashOnBar1 = 707,
    kBrushes = 118,
    kLateNotes = 324,
    kNormalize = 561,
    kNormalizeAmount = 562,
    kNormalizeMelody = 563,
    kBreaks = 566,
    kBreakPlayLabel = 567,
    kBreakPlay = 568,
    kBreakMuteLabel = 577,
    kBreakMute = 578,
    kWoodshedTempo = 3446,
    kWoodshedModeLabel = 862,
    kWoodshedMode = 863,
    kWoodshedMaxLabel = 864,
    kWoodshedMax = 865,
    kNaturalGroup = 842,
    kNatural = 840,
    kNaturalMessage = 841,
    kNaturalLabel = 843,
    kStyleGroup = 630,
    kSubstitute = 633,
    kUseDefault = 634,
    kDefaultName = 635,
    kPickStyle = 636,
    kNoStyleMessage = 632,
    kSubstituteMessage = 640,
    kWoodshedGroup = 5552,
    kDefaults = 55,
};

// Texts of the second string table.
enum SecondTableText {
    kNaturalHint = 40984,
    kNaturalCaption = 40985,
    kNaturalLabelText = 40986,
    kNaturalLabelHint = 40999,
    // First of four consecutive texts for the kNatural list (list index i uses kNaturalFirst + i);
    // kNaturalMessageFirst starts the three texts of the message list.
    kNaturalFirst = 41237,
    kNaturalMessageFirst = 41241,
    kNormalizeHint = 13086,
    kNormalizeMelodyHint = 13087,
};

// Starting text numbers given to PolyFillComboD with a count of 3; both style-message lists start
// at kStyleMessageFirst, so they offer the same three choices.
constexpr int32_t kBrushesFirst = 20622;
constexpr int32_t kStyleMessageFirst = 25200;
// Woodshed mode texts in list order, so the list index stored in the record is the position in
// this array (0 to 3); EnableWoodShedTempo hides the maximum for index 0.
constexpr int32_t kWoodshedModes[] = {32762, 32740, 32741, 39659};

// Converts the string-table texts for setToolTip, which takes a QString.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Each row gives control id, kind, the address of the stored field and, where present, the
// smallest and largest allowed value. The rows hold addresses into *JVWI, so JVWI must exist when
// FormCreate builds the table. For each List row the range matches the number of items FormCreate
// puts in that list: brushes 3, woodshed modes 4, natural arrangements 4, each message list 3.
Bindings arrangementBindings() {
    TJVWI& r = *JVWI;
    using K = BoundKind;
    return {
        {kPushBoost, K::Number, &r.PushedVelocityBoost, 0, 127},
        {kShotBoost, K::Number, &r.BassGuitarStringsSHOTVelocityBoost, 0, 127},
        {kHoldBoost, K::Number, &r.BassGuitarStringsHOLDVelocityBoost, 0, 127},
        {kAnyRests, K::Check, &r.AllowAnyRests},
        {kAnyPushes, K::Check, &r.AllowAnyPushes},
        {kStylePushes, K::Check, &r.AllowStylePushes},
        {kAnyEndings, K::Check, &r.AllowAnyEndings},
        {kConcertPitch, K::Number, &SongConcertAdjust, -12, 12},
        {kLoadStyleWithSongs, K::Check, &OKToLoadStyleWithSongs},
        {kLowestBass, K::Note, &r.xBassPartLowNote, 18, 36},
        {kFixLowGuitar, K::Check, &r.OKToFixLowGuitarNotes},
        {kCrashOnBar1, K::Check, &r.AllowPostFillOnBar1},
        {kBrushes, K::List, &r.RemapDrumBrushes, 0, 2},
        {kLateNotes, K::Number, &r.AllowLateNotesInPatterns, 0, 100},
        {kNormalize, K::Check, &r.NormalizeMIDIVelocities},
        {kNormalizeAmount, K::Number, &r.NormalizeMIDIVelocitiesAmount, 0, 127},
        {kNormalizeMelody, K::Check, &r.NormalizeMIDIVelocitiesMelodyToo},
        {kBreaks, K::Check, &r.BreakBarsWanted},
        {kBreakPlay, K::Number, &r.BreakAmountPlay, 1, 255},
        {kBreakMute, K::Number, &r.BreakAmountMute, 1, 255},
        {kWoodshedMode, K::List, &r.WoodshedTempoMode_Up_UpDown_UpResetDown_UpStayMax, 0, 3},
        {kWoodshedMax, K::Number, &r.WoodshedTempoMAX, 10, 500},
        {kNatural, K::List, &r.GloballNaturalArrangements_NeverAutoJazzAlways, 0, 3},
        {kNaturalMessage, K::List, &r.ShowMessageTipAboutNaturalArrangements_NeverSessionAlways, 0,
         2},
        {kSubstitute, K::Check, &r.StyleNotFoundSubstitute},
        {kUseDefault, K::Check, &r.StyleNotFoundNOTHINGFoundUseDefault},
        {kNoStyleMessage, K::List, &r.StyleNotFoundDisplayAMessageNoneTimedModal, 0, 2},
        {kSubstituteMessage, K::List, &r.StyleNotFoundSubFoundDisplayAMessageNoneTimedModal, 0, 2},
    };
}

}  // namespace

// FormCreate must come after buildControls, because translation, list filling and DisplaySettings
// all find the controls by id.
TArrangementOptionsDialog::TArrangementOptionsDialog(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Arrangement Options");
    buildControls();
    FormCreate();
}

// The columns and the bottom button row are laid out first; the signals are connected last, after
// FindId can reach every control.
void TArrangementOptionsDialog::buildControls() {
    auto* main = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    main->addLayout(columns);

    // Left column: velocities, notes, rests and pushes, breaks.
    auto* left = new QVBoxLayout;
    columns->addLayout(left);
    auto* numbers = new QGridLayout;
    // The label id 0 marks a label that no later code addresses.
    AddGridRow(numbers, this, 0, "&Boost velocity of MIDI pushes by",
               MakeEdit(this, kPushBoost, 3));
    AddGridRow(numbers, this, 0, "Boos&t MIDI shots by", MakeEdit(this, kShotBoost, 3));
    AddGridRow(numbers, this, 0, "Boost MIDI 'Holds' b&y", MakeEdit(this, kHoldBoost, 3));
    AddGridRow(numbers, this, 0, "Co&ncert Pitch Adjust", MakeEdit(this, kConcertPitch, 3));
    AddGridRow(numbers, this, 0, "Lo&west Bass Note (E2=default)", MakeEdit(this, kLowestBass, 3));
    AddGridRow(numbers, this, 0, "Dru&m Brushes", MakeList(this, kBrushes));
    left->addLayout(numbers);
    // Each pair is a check box id and its caption, added one below another in this order.
    for (auto [id, text] : {std::pair{kAnyRests, "Allow Any &Rests"},
                            {kAnyPushes, "Allow Any &Pushes"},
                            {kStylePushes, "Allow Style P&ushes"},
                            {kAnyEndings, "Allow any &Endings"},
                            {kLoadStyleWithSongs, "OK To Load &Style With Songs"},
                            {kFixLowGuitar, "Prevent \"too-low\" guitar notes"},
                            {kCrashOnBar1,
                             "First Bar of first chorus of song gets a drum cymbal "
                             "crash"}})
        AddCheck(this, left, id, text);
    auto* late = new QGridLayout;
    AddGridRow(late, this, 0, "&Allow late notes in pattern, just before chord change",
               MakeEdit(this, kLateNotes, 3), " % ");
    left->addLayout(late);

    auto* normalizeRow = new QHBoxLayout;
    AddCheck(this, normalizeRow, kNormalize, "Normalize MIDI velocities to...");
    normalizeRow->addWidget(MakeEdit(this, kNormalizeAmount, 3));
    normalizeRow->addStretch();
    left->addLayout(normalizeRow);
    auto* melody = new QHBoxLayout;
    // The 20-pixel indent sets this box under the Normalize box, and DisplaySettings enables it
    // only while Normalize is ticked; the break rows and the fallback name use the same indent for
    // the same reason.
    melody->setContentsMargins(20, 0, 0, 0);
    AddCheck(this, melody, kNormalizeMelody, "Including Melody, Soloist");
    left->addLayout(melody);

    AddCheck(this, left, kBreaks, "Insert Breaks (silence) in arrangement ");
    auto* breaks = new QGridLayout;
    breaks->setContentsMargins(20, 0, 0, 0);
    AddGridRow(breaks, this, kBreakPlayLabel, "# of bars to play", MakeEdit(this, kBreakPlay, 3));
    AddGridRow(breaks, this, kBreakMuteLabel, "# of bars to break", MakeEdit(this, kBreakMute, 3));
    left->addLayout(breaks);
    left->addStretch();

    // Right column: woodshed tempo, natural arrangements, missing styles.
    auto* right = new QVBoxLayout;
    columns->addLayout(right);
    auto* woodshed = MakeGroup(this, kWoodshedGroup, "Woodshed Tempo (increase tempo every loop)");
    auto* woodshedGrid = new QGridLayout(woodshed);
    AddGridRow(woodshedGrid, this, 0, "Woodshed tempo by (default=0 bpm)",
               MakeEdit(this, kWoodshedTempo, 3));
    AddGridRow(woodshedGrid, this, kWoodshedModeLabel, "Mode", MakeList(this, kWoodshedMode));
    AddGridRow(woodshedGrid, this, kWoodshedMaxLabel, "Maximum Total Tempo Change (bpm)",
               MakeEdit(this, kWoodshedMax, 3));
    right->addWidget(woodshed);

    // The natural-arrangements group and its label get empty texts here; translate fills both from
    // the second string table.
    auto* natural = MakeGroup(this, kNaturalGroup, "");
    auto* naturalGrid = new QGridLayout(natural);
    AddGridRow(naturalGrid, this, kNaturalLabel, "", MakeList(this, kNatural));
    AddGridRow(naturalGrid, this, 0, "Show Message", MakeList(this, kNaturalMessage));
    right->addWidget(natural);

    auto* style =
        MakeGroup(this, kStyleGroup, "When a song is loaded, but the required style is not found");
    auto* styleBox = new QVBoxLayout(style);
    AddCheck(this, styleBox, kSubstitute, "OK to substitute with a similar style");
    AddCheck(this, styleBox, kUseDefault, "If nothing similar found, use this style...");
    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(20, 0, 0, 0);
    auto* name = MakeEdit(this, kDefaultName, 16);
    // 64 matches the length GetSettings reads back with GetStringD.
    name->setMaxLength(64);
    nameRow->addWidget(name);
    QPushButton* pick = AddButton(this, nameRow, kPickStyle, "...");
    // Keeps the "..." button narrow: the width of its text plus 24 pixels.
    pick->setFixedWidth(pick->fontMetrics().horizontalAdvance("...") + 24);
    nameRow->addStretch();
    styleBox->addLayout(nameRow);
    auto* messages = new QGridLayout;
    AddGridRow(messages, this, 0, "Message if no style or substitution found",
               MakeList(this, kNoStyleMessage));
    AddGridRow(messages, this, 0, "Message if substitution style  found",
               MakeList(this, kSubstituteMessage));
    styleBox->addLayout(messages);
    right->addWidget(style);
    right->addStretch();

    auto* bottom = new QHBoxLayout;
    QPushButton* defaults = AddButton(this, bottom, kDefaults, "&Defaults");
    const ClosingButtons closing = AddClosingButtons(this, bottom);
    main->addLayout(bottom);

    auto check = [this](int id) { return qobject_cast<QCheckBox*>(FindId(this, id)); };
    // Both normalize boxes go through the same handler, so clicking either one stores it and
    // refreshes which of the two dependent controls are enabled.
    for (int id : {kNormalize, kNormalizeMelody})
        connect(check(id), &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(check(kBreaks), &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    connect(check(kUseDefault), &QCheckBox::clicked, this, [this] { CheckBox6Click(); });
    // activated and textEdited fire only on user actions, so DisplaySettings writing these
    // controls does not start their handlers.
    connect(qobject_cast<QComboBox*>(FindId(this, kWoodshedMode)), &QComboBox::activated, this,
            [this] { ComboBox3Change(); });
    // The maximum edit is wired here too, but Edit5Change reads only the tempo edit.
    for (int id : {kWoodshedTempo, kWoodshedMax})
        connect(qobject_cast<QLineEdit*>(FindId(this, id)), &QLineEdit::textEdited, this,
                [this] { Edit5Change(); });
    connect(pick, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(defaults, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(closing.ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(closing.cancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(closing.help, &QPushButton::clicked, this, [this] { HelpClick(); });
}

// After the generated translation, the natural-arrangement caption, label and the hints are set by
// their second-table numbers.
void TArrangementOptionsDialog::translate() {
    ArrangementOptionsDialogTranslate(this);
    SetControlText(this, kNaturalGroup, srx(kNaturalCaption));
    SetControlText(this, kNaturalLabel, srx(kNaturalLabelText));
    FindId(this, kNatural)->setToolTip(q(srx(kNaturalHint)));
    FindId(this, kNaturalLabel)->setToolTip(q(srx(kNaturalLabelHint)));
    FindId(this, kNormalize)->setToolTip(q(srx(kNormalizeHint)));
    FindId(this, kNormalizeMelody)->setToolTip(q(srx(kNormalizeMelodyHint)));
}

// The bindings and the list items must be in place before DisplaySettings, which selects list
// entries by the stored index.
void TArrangementOptionsDialog::FormCreate() {
    bindings_ = arrangementBindings();
    translate();
    PolyFillComboD(this, kBrushes, 3, kBrushesFirst);
    for (int32_t text : kWoodshedModes)
        FillComboD(this, kWoodshedMode, SR80(text));
    for (int i = 0; i < 4; ++i)
        FillComboD(this, kNatural, srx(kNaturalFirst + i));
    for (int i = 0; i < 3; ++i)
        FillComboD(this, kNaturalMessage, srx(kNaturalMessageFirst + i));
    for (int id : {kNoStyleMessage, kSubstituteMessage})
        PolyFillComboD(this, id, 3, kStyleMessageFirst);
    DisplaySettings();
}

// displaying_ stays true while the controls are written, so Edit5Change ignores any changes made
// here. Each dependent control is enabled only while the box it depends on is set in the record:
// the normalize amount and melody by Normalize, the four break controls by Breaks, and the
// fallback name by Use Default.
void TArrangementOptionsDialog::DisplaySettings() {
    displaying_ = true;
    const TJVWI& r = *JVWI;
    ShowBindings(this, bindings_);
    SetControlText(this, kWoodshedTempo, std::to_string(r.WoodShedTempo));
    SetControlText(this, kDefaultName, r.StyleNotFoundNOTHINGFoundUseDefaultNAME.str());
    for (int id : {kNormalizeAmount, kNormalizeMelody})
        SetEnableD(this, id, r.NormalizeMIDIVelocities);
    for (int id : {kBreakPlayLabel, kBreakPlay, kBreakMuteLabel, kBreakMute})
        SetEnableD(this, id, r.BreakBarsWanted);
    EnableWoodShedTempo();
    SetEnableD(this, kDefaultName, r.StyleNotFoundNOTHINGFoundUseDefault);
    displaying_ = false;
}

// All four woodshed controls are enabled only while the tempo is not 0, and the maximum row is
// shown only when the mode index is not 0. Example: tempo 5 with mode 0 enables the mode list and
// hides the maximum; tempo 0 with mode 2 shows the maximum but leaves it disabled.
void TArrangementOptionsDialog::EnableWoodShedTempo() {
    const TJVWI& r = *JVWI;
    const bool on = r.WoodShedTempo != 0;
    for (int id : {kWoodshedModeLabel, kWoodshedMode, kWoodshedMaxLabel, kWoodshedMax})
        SetEnableD(this, id, on);
    const bool withMaximum = r.WoodshedTempoMode_Up_UpDown_UpResetDown_UpStayMax != 0;
    SetVisibleD(this, kWoodshedMaxLabel, withMaximum);
    SetVisibleD(this, kWoodshedMax, withMaximum);
}

// The late-notes value is saved before ReadBindings overwrites it, so a change can be detected
// afterwards; for example, going from 0 to 20 clears ImmediatePlayBack.
void TArrangementOptionsDialog::GetSettings() {
    TJVWI& r = *JVWI;
    BadEntry = 0;
    const uint8_t lateNotes = r.AllowLateNotesInPatterns;
    ReadBindings(this, bindings_);
    r.WoodShedTempo = StringToInt(GetDlgItemTextD(this, kWoodshedTempo), 0);
    r.StyleNotFoundNOTHINGFoundUseDefaultNAME = GetStringD(this, kDefaultName, 64);
    if (r.AllowLateNotesInPatterns != lateNotes)
        ImmediatePlayBack = false;  // the next play writes the arrangement again
}

// ImmediatePlayBack is cleared on every OK, not only when late notes change, so the next play
// writes the arrangement again with all the new options.
void TArrangementOptionsDialog::OKClick() {
    BadEntry = 0;
    GetSettings();
    if (!EntryOK(this))
        return;
    accept();
    ImmediatePlayBack = false;
    RedrawTheNotationWindow();
    RedrawTheSSWindow();
}

void TArrangementOptionsDialog::CancelClick() {
    reject();
}

void TArrangementOptionsDialog::HelpClick() {
    HelpHook(kHelpTopic);
}

// Resets the bound fields, then sets by hand the values below and the style-not-found settings,
// and shows the result. These values go straight into the record before OK or Cancel is pressed.
void TArrangementOptionsDialog::Button1Click() {
    ResetBoundFieldsToDefaults(bindings_);
    SongConcertAdjust = 0;
    OKToLoadStyleWithSongs = true;
    JVWI->WoodShedTempo = 0;
    SetStyleNotFoundDefaults();
    DisplaySettings();
}

// An empty result means the picker was dismissed and nothing changes. Only the edit's text is
// replaced; the record takes the name at the next GetSettings.
void TArrangementOptionsDialog::Button2Click() {
    const std::string chosen = GetTheUserAliasNameBIG(this, "*.STY");
    if (chosen.empty())
        return;
    activateWindow();
    SetControlText(this, kDefaultName, NamePartOnly(chosen) + ".STY");
}

// Storing the settings first and then displaying them makes the enabled state follow the box just
// clicked; CheckBox4Click, CheckBox6Click and ComboBox3Change work the same way for breaks, the
// fallback name and the woodshed mode.
void TArrangementOptionsDialog::CheckBox2Click() {
    GetSettings();
    DisplaySettings();
}

void TArrangementOptionsDialog::CheckBox4Click() {
    GetSettings();
    DisplaySettings();
}

void TArrangementOptionsDialog::CheckBox6Click() {
    GetSettings();
    DisplaySettings();
}

void TArrangementOptionsDialog::ComboBox3Change() {
    GetSettings();
    DisplaySettings();
}

// Runs on each keystroke in the tempo or maximum edit, but stores only the tempo, and refreshes
// the woodshed controls only when the tempo crosses zero. Example: "5" to "50" stays on and
// changes nothing; clearing "5" stores 0 and disables the mode and the maximum.
void TArrangementOptionsDialog::Edit5Change() {
    if (displaying_)
        return;
    TJVWI& r = *JVWI;
    const bool wasOn = r.WoodShedTempo != 0;
    r.WoodShedTempo = StringToInt(GetDlgItemTextD(this, kWoodshedTempo), 0);
    if (wasOn != (r.WoodShedTempo != 0))
        EnableWoodShedTempo();
}

// The dialog lives on the stack for the length of the modal run.
bool RunArrangementOptionsDialog(QWidget* AParent) {
    TArrangementOptionsDialog dialog(AParent);
    return dialog.ShowModal() == mrOk;
}
