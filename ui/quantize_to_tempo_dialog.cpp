/*
 * Runs the modal dialog that sets up quantizing track MELX to a new tempo or feel. The settings
 * live in the shared Q2T record: GetSettings copies the controls into it and DisplaySettings
 * writes it back, while recalculate has the quantize code derive the desired lateness and eighth
 * spacing. The first show fills the controls while FirstTime is set, which keeps the change
 * handlers quiet. After that, each user change reads the controls, recalculates and redisplays
 * every field except the one being typed in. Quantize copies the track to a spare slot before
 * changing it, so Undo can copy it back.
 */
#include "ui/quantize_to_tempo_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <charconv>

#include "core/context_help.h"
#include "core/main_window_requests.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "song/pending_application_core.h"
#include "song/settings/bar_tempo.h"
#include "song/settings/feel_tables.h"
#include "song/tracks/quantize_to_tempo.h"
#include "song/tracks/track_store.h"
#include "ui/control_access_widget.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// Points at the dialog while it exists; the constructor sets it and the destructor clears it.
TQUANTIZETOTEMPODIALOG* QUANTIZETOTEMPODIALOG = nullptr;

namespace {

// Ids that the dialog helpers use to find controls; Tagged attaches each one to its control.
enum Id {
    kStats = 200,
    kOldTempo = 201,
    kNewTempo = 202,
    kSixteenths = 203,
    kOldFeel = 204,
    kDesiredLateness = 205,
    kDesired8ths = 206,
    kCurrentLateness = 207,
    kCurrent8ths = 208,
    kStraight = 209,
    kLegato = 210,
    kNewFeel = 211,
    kMelodyMode = 460,
    kQuantize = 6,
    kInfo = 7,
    kUndo = 8,
    kClose = 1,
    kCancel = 2,
    kHelp = 5,
    kValueGroup = 1106,
};

// The track slot that Quantize copies the melody into and Undo copies back from.
constexpr uint8_t kUndoTrack = 9;
constexpr int kHelpTopic = 69;
// Passed along with the stats text to the quantize code as its limit.
constexpr int kStatsLimit = 255;

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// The settings record sits in the shared NewVar globals rather than in the dialog, so it is kept
// between showings.
TQ2T& Q() {
    return NewVar->Q2T;
}

// The value of an edit when it is a whole number within low..high.
bool ValueIn(QWidget* form, int id, int low, int high) {
    const std::string text = GetDlgItemTextD(form, id);
    int value = 0;
    // The whole text must parse and fall in range: "45" passes for 40..499, while "", "4" and "45
    // " fail.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= low &&
           value <= high;
}

// The value edits sit inside a group box, where the dialog-item writer
// (which sees the window's own controls only) does not reach.
void SetText(QWidget* form, int id, const std::string& text) {
    QWidget* control = FindId(form, id);
    // Controls of any other type are left unchanged.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(q(text));
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control))
        memo->setPlainText(q(text));
    else if (auto* button = qobject_cast<QPushButton*>(control))
        button->setText(q(text));
}

template <typename T>
T* Tagged(T* control, int id) {
    // Returns the control itself, so a control can be tagged where it is created.
    SetControlId(control, id);
    return control;
}

QLineEdit* NumberEdit(int id, bool enabled = true) {
    auto* edit = Tagged(new QLineEdit, id);
    edit->setMaximumWidth(64);
    edit->setEnabled(enabled);
    return edit;
}

QLabel* LabelFor(const char* text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

TQUANTIZETOTEMPODIALOG::TQUANTIZETOTEMPODIALOG(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Melody: Quantize to New Tempo or Feel");
    auto* main = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    auto* oldTempo = NumberEdit(kOldTempo);
    auto* newTempo = NumberEdit(kNewTempo);
    auto* oldFeel = Tagged(new QComboBox, kOldFeel);
    auto* newFeel = Tagged(new QComboBox, kNewFeel);
    top->addWidget(LabelFor("Old Te&mpo", oldTempo), 0, 0);
    top->addWidget(oldTempo, 0, 1);
    top->addWidget(LabelFor("&New Tempo", newTempo), 0, 2);
    top->addWidget(newTempo, 0, 3);
    top->addWidget(LabelFor("Current &Feel", oldFeel), 1, 0);
    top->addWidget(oldFeel, 1, 1);
    top->addWidget(LabelFor("&Desired Feel", newFeel), 1, 2);
    top->addWidget(newFeel, 1, 3);
    main->addLayout(top);

    auto* flags = new QHBoxLayout;
    auto* mode = Tagged(new QCheckBox("Melody track (ie not a solo)"), kMelodyMode);
    flags->addWidget(mode);
    flags->addStretch();
    flags->addWidget(Tagged(new QCheckBox("16ths"), kSixteenths));
    flags->addWidget(Tagged(new QCheckBox("Straight"), kStraight));
    main->addLayout(flags);

    auto* group = Tagged(new QGroupBox, kValueGroup);
    auto* values = new QGridLayout(group);
    auto* desiredLateness = NumberEdit(kDesiredLateness);
    auto* desired8ths = NumberEdit(kDesired8ths);
    auto* legato = NumberEdit(kLegato);
    values->addWidget(LabelFor("Change &Lateness from", desiredLateness), 0, 0);
    // The current values are edits for display only, disabled from the start.
    values->addWidget(NumberEdit(kCurrentLateness, false), 0, 1);
    values->addWidget(new QLabel("to"), 0, 2);
    values->addWidget(desiredLateness, 0, 3);
    values->addWidget(LabelFor("Change &8th Note Spacing from", desired8ths), 1, 0);
    values->addWidget(NumberEdit(kCurrent8ths, false), 1, 1);
    values->addWidget(new QLabel("to"), 1, 2);
    values->addWidget(desired8ths, 1, 3);
    values->addWidget(LabelFor("Increase Le&gato by %", legato), 2, 0);
    values->addWidget(legato, 2, 3);
    values->setColumnStretch(0, 1);
    main->addWidget(group);

    auto* stats = Tagged(new QPlainTextEdit, kStats);
    stats->setReadOnly(true);
    // Tall enough for eleven lines of stats.
    stats->setMinimumHeight(stats->fontMetrics().lineSpacing() * 11);
    main->addWidget(LabelFor("Current Stats:", stats));
    main->addWidget(stats);

    auto* buttons = new QHBoxLayout;
    // These buttons are not auto-default, so Enter goes to Close, the one default button.
    auto button = [&](int id, const char* text, void (TQUANTIZETOTEMPODIALOG::*slot)()) {
        auto* b = Tagged(new QPushButton(text), id);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        buttons->addWidget(b);
        return b;
    };
    button(kQuantize, "&Quantize to", &TQUANTIZETOTEMPODIALOG::UpdatePressed);
    button(kInfo, "", &TQUANTIZETOTEMPODIALOG::INFOPressed);
    button(kUndo, "&Undo", &TQUANTIZETOTEMPODIALOG::UNDOPressed);
    buttons->addStretch();
    // Close runs OkPressed, which accepts only when the entries read without error.
    button(kClose, "Cl&ose", &TQUANTIZETOTEMPODIALOG::OkPressed)->setDefault(true);
    auto* cancel = Tagged(new QPushButton("&Cancel"), kCancel);
    cancel->setAutoDefault(false);
    // Cancel rejects without reading the controls.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* help = Tagged(new QPushButton("&Help"), kHelp);
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });
    buttons->addWidget(help);
    main->addLayout(buttons);

    // textEdited fires only when the user types, not on setText, so DisplaySettings can rewrite
    // the edits without running these handlers again.
    connect(oldTempo, &QLineEdit::textEdited, this, &TQUANTIZETOTEMPODIALOG::EditID201Change);
    connect(newTempo, &QLineEdit::textEdited, this, &TQUANTIZETOTEMPODIALOG::EditID202Change);
    connect(desiredLateness, &QLineEdit::textEdited, this,
            &TQUANTIZETOTEMPODIALOG::EditID205Change);
    // clicked and activated likewise fire only on user actions, not on changes made in code.
    connect(mode, &QCheckBox::clicked, this, &TQUANTIZETOTEMPODIALOG::MelodytrackienotasoloClick);
    connect(newFeel, &QComboBox::activated, this, &TQUANTIZETOTEMPODIALOG::ComboBoxID211Change);
    // The newest dialog replaces any earlier one in the global.
    QUANTIZETOTEMPODIALOG = this;
}

TQUANTIZETOTEMPODIALOG::~TQUANTIZETOTEMPODIALOG() {
    // Cleared only when no later dialog has taken the global.
    if (QUANTIZETOTEMPODIALOG == this)
        QUANTIZETOTEMPODIALOG = nullptr;
}

void TQUANTIZETOTEMPODIALOG::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Setup runs once, on the first show, after the base class has shown the window.
    if (!shownOnce_) {
        shownOnce_ = true;
        SetupWindow();
    }
}

void TQUANTIZETOTEMPODIALOG::SetupWindow() {
    // The Info button's visibility follows ZQ.
    SetVisibleD(this, kInfo, ZQ);
    // FirstTime keeps the change handlers quiet while the controls are filled.
    FirstTime = true;
    // Melody mode starts on for every MELX other than 6.
    QuantizeModeIsMEL = MELX != 6;
    xQ2TSetup(MELX, TheStatsString, kStatsLimit, MelodyIsStraight, true);
    // Undo stays off until a quantize has saved a copy.
    SetEnableD(this, kUndo, false);
    for (int id : {kOldFeel, kNewFeel}) {
        // Both feel lists get the same four entries, so a combo index is the stored feel value
        // itself.
        EmptyComboD(this, id);
        for (int s = 2590; s <= 2593; ++s)
            FillComboD(this, id, SR80(s));
    }
    if (MELX == 6)
        setWindowTitle(q(SR80(2145)));
    // 0 matches no control id, so every field is written.
    DisplaySettings(0);
    FirstTime = false;
}

void TQUANTIZETOTEMPODIALOG::GetSettings() {
    TQ2T& s = Q();
    GetSmallInt(this, kOldTempo, s.OldTempo, 30, 500);
    int16_t newTempo = s.NewTempo;
    if (GetSmallInt(this, kNewTempo, newTempo, -500, 500))
        s.NewTempo = static_cast<int16_t>(std::clamp<int>(newTempo, 30, 500));
    // A combo with no selection (-1) leaves the stored feel unchanged.
    if (const int feel = GetComboD(this, kOldFeel); feel >= 0)
        s.xOldFeel = static_cast<uint8_t>(feel);
    if (const int feel = GetComboD(this, kNewFeel); feel >= 0)
        s.xNewFeel = static_cast<uint8_t>(feel);
    GetSmallInt(this, kDesiredLateness, s.DesiredLateness, -120, 120);
    GetSmallInt(this, kDesired8ths, s.Desired8ths, -120, 120);
    GetSmallInt(this, kLegato, s.ChangeLegatoByPercent, -100, 100);
    GetBooleanD(this, kMelodyMode, QuantizeModeIsMEL);
}

void TQUANTIZETOTEMPODIALOG::DisplaySettings(int IgnoreField) {
    const TQ2T& s = Q();
    SetText(this, kStats, TheStatsString);
    SetBooleanD(this, kMelodyMode, QuantizeModeIsMEL);
    const auto valueEdit = [&](int id, int32_t value) {
        // IgnoreField skips the edit the user is typing in, so its text and caret are not
        // replaced; 999 skips all four value edits.
        if (IgnoreField != id && IgnoreField != 999)
            SetText(this, id, std::to_string(value));
    };
    valueEdit(kOldTempo, s.OldTempo);
    valueEdit(kNewTempo, s.NewTempo);
    // An IsDouble of 2 ticks 16ths; any other value leaves it clear.
    SetBooleanD(this, kSixteenths, s.IsDouble == 2);
    // kFeelUnknown shows as no selection.
    SetComboD(this, kOldFeel, s.xOldFeel == kFeelUnknown ? -1 : s.xOldFeel);
    SetComboD(this, kNewFeel, s.xNewFeel == kFeelUnknown ? -1 : s.xNewFeel);
    valueEdit(kDesiredLateness, s.DesiredLateness);
    valueEdit(kDesired8ths, s.Desired8ths);
    SetText(this, kCurrentLateness, std::to_string(s.CurrentLateness));
    SetText(this, kCurrent8ths, std::to_string(s.Current8ths));
    // The current values, Straight and 16ths are shown here but are never edited.
    SetEnableD(this, kCurrentLateness, false);
    SetEnableD(this, kCurrent8ths, false);
    SetBooleanD(this, kStraight, s.Straight);
    // Legato is always rewritten, even with IgnoreField 999.
    SetText(this, kLegato, std::to_string(s.ChangeLegatoByPercent));
    SetEnableD(this, kStraight, false);
    SetEnableD(this, kSixteenths, false);
    SetText(this, kQuantize, SR80(2577));
}

void TQUANTIZETOTEMPODIALOG::recalculate(bool feelOrigin) {
    // feelOrigin is true only for a change of the desired feel.
    Q2TCalculateDesiredLatenessandDesired8ths(feelOrigin, QuantizeModeIsMEL, TheStatsString,
                                              kStatsLimit);
}

void TQUANTIZETOTEMPODIALOG::EditID201Change() {
    // Partial typing is ignored: entering 120 passes only at the last key, since 1 and 12 are
    // below 40.
    if (FirstTime || !ValueIn(this, kOldTempo, 40, 499))
        return;
    GetSettings();
    recalculate(false);
    DisplaySettings(kOldTempo);
}

void TQUANTIZETOTEMPODIALOG::EditID202Change() {
    if (FirstTime || !ValueIn(this, kNewTempo, 40, 499))
        return;
    GetSettings();
    // The song tempo is set from the stored new tempo before the recalculation, and NewTempo
    // applies it afterwards.
    SongNewTempo = static_cast<uint16_t>(Q().NewTempo);
    recalculate(false);
    NewTempo(SongNewTempo);
    DisplaySettings(kNewTempo);
}

void TQUANTIZETOTEMPODIALOG::EditID205Change() {
    // Only a lateness of 0..119 triggers a recalculation, a narrower range than the -120..120 that
    // GetSettings reads.
    if (FirstTime || !ValueIn(this, kDesiredLateness, 0, 119))
        return;
    GetSettings();
    recalculate(false);
    DisplaySettings(kDesiredLateness);
}

void TQUANTIZETOTEMPODIALOG::MelodytrackienotasoloClick() {
    if (FirstTime)
        return;
    // The mode is stored on every click; a recalculation follows only when the eighth-spacing edit
    // has focus and holds a value from 10 to 120.
    GetBooleanD(this, kMelodyMode, QuantizeModeIsMEL);
    QWidget* spacing = FindId(this, kDesired8ths);
    if (!spacing || !spacing->hasFocus() || !ValueIn(this, kDesired8ths, 10, 120))
        return;
    GetSettings();
    recalculate(false);
    DisplaySettings(kDesired8ths);
}

void TQUANTIZETOTEMPODIALOG::ComboBoxID211Change() {
    if (FirstTime)
        return;
    GetSettings();
    // For a pair that is not compatible, the old feel is restored as the desired one, and
    // DisplaySettings then shows it in the combo.
    if (CompatibleOldAndNewFeel(Q().xOldFeel, Q().xNewFeel))
        recalculate(true);
    else
        Q().xNewFeel = Q().xOldFeel;
    DisplaySettings(kNewFeel);
}

void TQUANTIZETOTEMPODIALOG::UpdatePressed() {
    // A feel pair that is not compatible does nothing and shows no message.
    if (!CompatibleOldAndNewFeel(Q().xOldFeel, Q().xNewFeel))
        return;
    BadEntry = 0;
    GetSettings();
    if (BadEntry != 0)
        return;  // the reader said what was wrong; nothing is quantized with a refused entry
    // The stats are refreshed even when the track check below then stops.
    TheStatsString = Q2TString(MELX, Q().IsDouble, Q().xOldFeel == kFeelUnknown);
    DisplaySettings(0);
    if (MELX >= kTrackCount || !Tr[MELX])
        return;
    // The track is saved to the undo slot, and its straightness remembered, before quantizing, so
    // Undo can restore both.
    CopyTrack(MELX, kUndoTrack);
    OLDMelodyIsStraight = MelodyIsStraight;
    SetEnableD(this, kUndo, true);
    // A desired feel of 1 or 3 asks the quantizer for straight output.
    const bool toStraight = Q().xNewFeel == 1 || Q().xNewFeel == 3;
    xQuantizeToTempo(MELX, 1, 0, Tr[MELX]->PlayEvCount, toStraight, true);
    // Rebuilt from the quantized track.
    TheStatsString = Q2TString(MELX, Q().IsDouble, false);
    DisplaySettings(0);
    RedrawTheNotationWindow();
}

void TQUANTIZETOTEMPODIALOG::UNDOPressed() {
    // One level of undo: the slot holds the track from the last Quantize, and Undo is disabled
    // again afterwards.
    if (MELX < kTrackCount && Tr[MELX])
        CopyTrack(kUndoTrack, MELX);
    MelodyIsStraight = OLDMelodyIsStraight;
    xQ2TSetup(MELX, TheStatsString, kStatsLimit, MelodyIsStraight, true);
    DisplaySettings(0);
    RedrawTheNotationWindow();
    SetEnableD(this, kUndo, false);
}

void TQUANTIZETOTEMPODIALOG::INFOPressed() {
    GetSettings();
    // Reads the controls first, so the stats reflect the current entries.
    TheStatsString = Q2TString(MELX, Q().IsDouble, Q().xOldFeel == kFeelUnknown);
    PauseMessage(TheStatsString);
}

void TQUANTIZETOTEMPODIALOG::OkPressed() {
    BadEntry = 0;
    GetSettings();
    // Any bad entry keeps the dialog open.
    if (BadEntry == 0)
        accept();
}

bool RunQuantizeToTempoDialog(QWidget* AParent) {
    // Lives on the stack for one exec; its destructor clears the global when the function returns.
    TQUANTIZETOTEMPODIALOG dialog(AParent);
    // True only when Close was pressed with valid entries; Cancel or closing the window gives
    // false.
    return dialog.exec() == QDialog::Accepted;
}
