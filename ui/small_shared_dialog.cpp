/*
 * Builds each small question dialog on the stack from a QuestionDialog, which places tagged
 * controls above OK, Cancel and Help. On OK it runs the readControls callback and closes only when
 * EntryOK accepts. Each function fills its controls from preferences or song globals through the
 * id-based helpers, installs a readControls that writes them back, then runs exec. Values are
 * therefore stored only on OK, apart from what handlers change while the dialog is open. The byte
 * and integer editors share runNumberEntry, and the unit globals keep the last import and chord
 * choices.
 */
#include "ui/small_shared_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <array>
#include <functional>

#include "core/context_help.h"
#include "core/dialog_helpers.h"
#include "core/records_gen.h"
#include "song/pending_application_core.h"
#include "song/tracks/facade_tracks.h"
#include "ui/control_access_widget.h"
#include "ui/entry_validation_widget.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

int32_t gJVWPopImportChoice = 0;
// Holds the destination combo index, 0 to 4, and is written only when the import dialog is
// confirmed.
uint8_t gImportDestination = 0;
// Holds the 0-based chord radio index picked in RunChordPopDialog, written on OK only.
uint8_t gChordPopLastChoice = 0;

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// A question form: tagged controls above OK, Cancel and Help. OK reads the
// controls and closes only when no entry was refused; the refused control
// gets the focus and the dialog stays open.
class QuestionDialog : public QDialog {
  public:
    // The caller's controls go into body_ above the button box. OK goes through confirm so the
    // read and the entry check run, while Cancel rejects at once without reading anything.
    QuestionDialog(QWidget* parent, const QString& caption, std::function<void()> help)
        : QDialog(parent), body_(new QVBoxLayout) {
        setWindowTitle(caption);
        auto* main = new QVBoxLayout(this);
        main->addLayout(body_);
        buttons_ = new QDialogButtonBox(
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
        main->addWidget(buttons_);
        connect(buttons_, &QDialogButtonBox::accepted, this, [this] { confirm(); });
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Without a help callback the Help button is hidden, not left with nothing to do.
        if (help)
            connect(buttons_, &QDialogButtonBox::helpRequested, this, help);
        else
            buttons_->button(QDialogButtonBox::Help)->hide();
    }

    QVBoxLayout* body() { return body_; }
    std::function<void()> readControls;

    // Gives the control the id that FindId, SetBooleanD, GetComboD and the other id-based helpers
    // use to find it. It returns the control so creating and tagging fit in one expression.
    template <typename T>
    T* tagged(T* control, int id) {
        SetControlId(control, id);
        return control;
    }
    QGroupBox* group(const QString& title, QLayout* inner) {
        auto* box = new QGroupBox(title);
        box->setLayout(inner);
        body_->addWidget(box);
        return box;
    }
    // A labelled edit on one row.
    QLineEdit* addEdit(const QString& label, int id, QLayout* into = nullptr) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(label));
        auto* edit = tagged(new QLineEdit, id);
        edit->setMaximumWidth(80);
        row->addWidget(edit);
        // Only a box layout can take the row; a grid, or no layout at all, sends the row to the
        // body instead.
        if (auto* grid = qobject_cast<QBoxLayout*>(into))
            grid->addLayout(row);
        else
            body_->addLayout(row);
        return edit;
    }

    void confirm() {
        // Cleared first so a refusal left from an earlier OK press does not keep the dialog open;
        // readControls sets it again when an entry is still refused.
        BadEntry = 0;
        if (readControls)
            readControls();
        if (EntryOK(this))
            accept();
    }

  private:
    QVBoxLayout* body_;
    QDialogButtonBox* buttons_;
};

std::function<void()> helpTopic(int32_t n) {
    return [n] { HelpHook(n); };
}

// Ids run on from firstId in text order, so the k-th text gets firstId + k. Radio buttons sharing
// one parent widget exclude each other once the column is placed in a group.
QVBoxLayout* radioColumn(QuestionDialog& d, int firstId, std::initializer_list<const char*> texts) {
    auto* column = new QVBoxLayout;
    int id = firstId;
    for (const char* text : texts)
        column->addWidget(d.tagged(new QRadioButton(text), id++));
    return column;
}

// The number entry shared by the byte and int forms.
bool runNumberEntry(int32_t& value, int32_t min, int32_t max, int32_t help,
                    const std::string& caption, QWidget* owner) {
    constexpr int kMemo = 217;
    // A help number of 0 means no topic, which hides the Help button.
    QuestionDialog d(owner, q(caption), help != 0 ? helpTopic(help) : nullptr);
    auto* edit = d.tagged(new QLineEdit(QString::number(value)), kMemo);
    d.body()->addWidget(edit);
    d.setMinimumWidth(260);  // the caption is the only label
    // The caller's value changes only after OK, taking what the last read produced.
    int32_t typed = value;
    d.readControls = [&] {
        int code = 0;
        // DValidateNumeric checks the text against min..max and reports through code. A non-zero
        // code marks this edit as the refused control, so EntryOK keeps the dialog open with the
        // focus on it.
        typed = Qsdlib::DValidateNumeric(edit->text().toStdString(), min, max, code, value);
        if (code != 0)
            BadEntry = kMemo;
    };
    d.adjustSize();
    if (const QScreen* screen = d.screen())
        d.move(screen->geometry().width() / 2 - d.width() / 2, d.y());
    edit->setFocus();
    // The whole number is selected, so typing replaces it.
    edit->selectAll();
    if (d.exec() != QDialog::Accepted)
        return false;
    value = typed;
    return true;
}

}  // namespace

// tracknumber is used as the row to select, and the chosen row is returned as it is. The "<None>"
// row therefore shifts every track down by one row.
int32_t TrackSelectEditScreen(int32_t tracknumber, QWidget* owner, int32_t helpId, bool allowNone,
                              const std::string& caption) {
    constexpr int kList = 101;
    QuestionDialog d(owner, caption.empty() ? QString("Select a Track") : q(caption),
                     helpTopic(helpId));
    auto* list = d.tagged(new QListWidget, kList);
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    d.body()->addWidget(list);
    if (allowNone)
        list->addItem("<None>");
    for (int track = 0; track <= 6; ++track)
        list->addItem(QString::number(track) + ": " + q(Tjvx::GetJVTrackTitle(track)));
    list->setCurrentRow(tracknumber);
    // A double-click acts like OK and runs the same read and check.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &d, [&d] { d.confirm(); });
    int32_t chosen = tracknumber;
    d.readControls = [&] { chosen = list->currentRow(); };
    d.adjustSize();
    const QPoint centre = QCursor::pos() - QPoint(d.width() / 2, d.height() / 2);
    // Centres the dialog on the mouse pointer, clamped to the screen's top-left corner. A pointer
    // at (100, 50) and a 300 by 200 dialog give (-50, -50), which is moved to (0, 0).
    d.move(std::max(0, centre.x()), std::max(0, centre.y()));
    return d.exec() == QDialog::Accepted ? chosen : tracknumber;
}

bool ByteEditScreen(uint8_t& chan, int32_t min, int32_t max, int32_t, int32_t help,
                    const std::string& caption, QWidget* owner) {
    int32_t value = chan;
    if (!runNumberEntry(value, min, max, help, caption, owner))
        return false;
    // Only the low byte is kept: a value of 300 would become 44.
    chan = static_cast<uint8_t>(value & 0xFF);
    return true;
}

bool IntegerEditScreen(int32_t& chan, int32_t min, int32_t max, int32_t, int32_t help,
                       const std::string& caption, QWidget* owner) {
    return runNumberEntry(chan, min, max, help, caption, owner);
}

int32_t JVWPopImportChoice(QWidget* parent, int32_t, int32_t, int32_t helpId) {
    constexpr int kFirstInstrument = 201, kAdd = 206, kReplace = 207, kFirstPart = 1200,
                  kDestination = 346;
    constexpr int32_t kInitialValue = 0;
    // gHelpPopMenuChoice holds the caller's help id only while the dialog runs and is reset to 0
    // afterwards.
    gHelpPopMenuChoice = static_cast<uint32_t>(helpId);
    // Reset first so that a cancel, which never runs readControls, leaves 0 behind.
    gJVWPopImportChoice = 0;
    QuestionDialog d(parent, "Import Instrument from Style", helpTopic(23));
    d.group("Instrument",
            radioColumn(d, kFirstInstrument, {"&Drums", "&Bass", "&Piano", "&Guitar", "&Strings"}));
    auto* parts = new QVBoxLayout;
    const std::array<const char*, 4> partNames{"A substyle", "B substyle", "Ending", "Drum Fills"};
    for (size_t i = 0; i < partNames.size(); ++i)
        parts->addWidget(d.tagged(new QCheckBox(partNames[i]), kFirstPart + static_cast<int>(i)));
    d.group("Import", parts);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(new QLabel("Import into"));
    auto* destination = d.tagged(new QComboBox, kDestination);
    destinationRow->addWidget(destination);
    d.body()->addLayout(destinationRow);
    d.group("", radioColumn(d, kAdd, {"&Add to existing Patterns", "&Replace Existing Patterns"}));

    for (const char* name : {"Drums", "Bass", "Piano", "Guitar", "Strings"})
        FillComboD(&d, kDestination, name);
    SetComboD(&d, kDestination, 0);
    SetBooleanD(&d, kFirstInstrument + kInitialValue, true);
    const std::array<PBool*, 4> flags{&Shared->ImportASubstyle, &Shared->ImportBSubstyle,
                                      &Shared->ImportEnding, &Shared->ImportDrumFill};
    for (size_t i = 0; i < flags.size(); ++i)
        SetBooleanD(&d, kFirstPart + static_cast<int>(i), *flags[i]);
    SetBooleanD(&d, ImportAddToExistingPatterns ? kAdd : kReplace, true);
    // Picking an instrument moves the destination combo to the same position, Drums to Strings
    // being combo entries 0 to 4. The user can still pick another destination afterwards.
    for (int k = 0; k < 5; ++k) {
        auto* radio = static_cast<QRadioButton*>(FindId(&d, kFirstInstrument + k));
        QObject::connect(radio, &QRadioButton::clicked, &d,
                         [&d, k] { SetComboD(&d, kDestination, k); });
    }
    d.readControls = [&] {
        // The last checked instrument k gives k + 1, so Guitar (k = 3) gives 4. With none checked,
        // the choice stays 0.
        int last = 0;
        for (int k = 0; k < 5; ++k) {
            bool on = false;
            if (GetBooleanD(&d, kFirstInstrument + k, on) && on)
                last = k + 1;
        }
        gJVWPopImportChoice = last;
        bool add = false;
        // Only the Add radio is read; Replace being on is taken as Add being off.
        GetBooleanD(&d, kAdd, add);
        ImportAddToExistingPatterns = add;
        for (size_t i = 0; i < flags.size(); ++i) {
            bool on = false;
            GetBooleanD(&d, kFirstPart + static_cast<int>(i), on);
            *flags[i] = on;
        }
        gImportDestination = static_cast<uint8_t>(GetComboD(&d, kDestination));
    };
    const bool ok = d.exec() == QDialog::Accepted;
    gHelpPopMenuChoice = 0;
    return ok ? gJVWPopImportChoice : 0;
}

// Restores the import defaults: all four parts imported and added to the existing patterns.
void SetPopImpToDefaults() {
    Shared->ImportASubstyle = true;
    Shared->ImportBSubstyle = true;
    Shared->ImportEnding = true;
    Shared->ImportDrumFill = true;
    ImportAddToExistingPatterns = true;
}

bool RunTrimDialog(QWidget* parent) {
    constexpr int kBeats = 200, kTicks = 201, kType = 3001;
    QuestionDialog d(parent, "Trim Pattern", helpTopic(128));
    d.addEdit("Trim after this many beats (0 to 8)", kBeats);
    d.addEdit("less this many ticks (0 to 960)", kTicks);
    auto* type = d.tagged(new QComboBox, kType);
    d.body()->addWidget(type);
    for (const char* text :
         {"Trim this pattern only", "Trim this ROW of patterns", "Trim ALL rows"})
        FillComboD(&d, kType, text);
    // Shows the stored trim values and disables the beats edit when the type is 2, "Trim ALL
    // rows". It also puts the stored beats and ticks back into the edits, replacing text typed but
    // not yet read.
    auto display = [&d] {
        SetIntD(&d, kBeats, NewVar->TrimTSBeats);
        SetIntD(&d, kTicks, NewVar->TrimTSTicks);
        SetComboD(&d, kType, Shared->TrimType);
        SetEnableD(&d, kBeats, Shared->TrimType != 2);
    };
    display();
    QObject::connect(type, &QComboBox::activated, &d, [&d, display](int) {
        // The type is stored the moment it is picked, so it stays changed even when the dialog is
        // then cancelled.
        Shared->TrimType = static_cast<uint8_t>(GetComboD(&d, kType));
        display();
    });
    d.readControls = [&d] {
        int16_t beats = NewVar->TrimTSBeats, ticks = NewVar->TrimTSTicks;
        // Both numbers must pass, beats 0 to 8 and ticks 0 to 960, before any of the three values
        // is stored. A refused beats value skips the ticks check by short-circuit.
        if (GetSmallInt(&d, kBeats, beats, 0, 8) && GetSmallInt(&d, kTicks, ticks, 0, 960)) {
            NewVar->TrimTSBeats = beats;
            NewVar->TrimTSTicks = ticks;
            Shared->TrimType = static_cast<uint8_t>(GetComboD(&d, kType));
        }
    };
    return d.exec() == QDialog::Accepted;
}

int32_t RunChordPopDialog(QWidget* parent) {
    constexpr int kFirst = 201;
    static const std::array<const char*, 28> kChords{
        "&C",  "CMAJ7", "&Dm",   "Dm7",   "&Em", "Em7",   "&F",   "F6",   "&G", "G7b9b13",
        "&Am", "Am7",   "&Bdim", "Bm7b5", "F",   "FMAJ7", "Gm",   "Gm7",  "Am", "Am7",
        "Bb",  "Bb",    "C7",    "C13",   "Dm",  "C7sus", "Edim", "Em7b5"};
    QuestionDialog d(parent, "Play Pattern on Specific Chord", [] { DisplayHelp(94); });
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel("( Key of C )"), 0, 0);
    grid->addWidget(new QLabel("( Key of F )"), 0, 1);
    // Two columns of 14: chord i goes to row 1 + i % 14, since row 0 holds the key labels, and to
    // column i / 14. So i = 15, "FMAJ7", lands on row 2 of the Key of F column.
    for (int i = 0; i < 28; ++i)
        grid->addWidget(d.tagged(new QRadioButton(kChords[i]), kFirst + i), 1 + i % 14, i / 14);
    d.body()->addLayout(grid);
    // Every opening starts at "CMAJ7", whatever was chosen before.
    uint8_t choice = 1;
    SetRadios(&d, kFirst, 28, choice);
    d.readControls = [&] {
        choice = static_cast<uint8_t>(GetRadios(&d, kFirst, 28));
        gChordPopLastChoice = choice;
    };
    // The radio index is 0-based, hence the + 1: "CMAJ7", index 1, returns 2.
    return d.exec() == QDialog::Accepted ? choice + 1 : 0;
}

int32_t RunChordSetChoiceDialog(QWidget* parent, int32_t, int32_t aDefault, int32_t aHelpItem) {
    constexpr int kFirst = 201;
    QuestionDialog d(parent, "Choose Chord Set", [aHelpItem] { DisplayHelp(aHelpItem); });
    d.group("", radioColumn(d, kFirst,
                            {"Jazz Set (no sus)", "Country (MIN,DOM) no sus",
                             "Rock Set (C,Cm,Cdim,Csus)"}));
    // aDefault counts from 1 while the radios count from 0, so a default of 2 selects the Country
    // set.
    SetRadios(&d, kFirst, 3, aDefault - 1);
    int choice = 0;
    d.readControls = [&] { choice = GetRadios(&d, kFirst, 3); };
    return d.exec() == QDialog::Accepted ? choice + 1 : 0;
}

bool RunRenameLFNDialog(QWidget* parent) {
    constexpr int kCaps = 201, kExisting = 202, kUntitled = 203, kLength = 205;
    QuestionDialog d(parent, "Rename Short File Names to Long File Names", helpTopic(100));
    auto* memo = new QPlainTextEdit(
        "This will rename all song files in the current directory to long file names, using "
        "the song title as the name.");
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    d.body()->addWidget(memo);
    const std::array<std::pair<int, PBool*>, 3> flags{{{kCaps, &JVWI->LFNRenameALLCapsToUpperLower},
                                                       {kExisting, &JVWI->LFNRenameExistingLFN},
                                                       {kUntitled, &JVWI->LFNRenameUntitledSong}}};
    const std::array<const char*, 3> texts{"Convert names in ALL CAPS to Upper/ Lower Case",
                                           "Rename files that are already long file names",
                                           "Rename files even if the title is 'Untitled Song'"};
    for (size_t i = 0; i < flags.size(); ++i) {
        d.body()->addWidget(d.tagged(new QCheckBox(texts[i]), flags[i].first));
        SetBooleanD(&d, flags[i].first, *flags[i].second);
    }
    d.addEdit("Maximum # characters for filename", kLength);
    SetIntD(&d, kLength, JVWI->LFNRenameMaxLFNTitleLength);
    d.readControls = [&] {
        uint8_t length = JVWI->LFNRenameMaxLFNTitleLength;
        // The length must be 1 to 65. When it is refused nothing is written, the check boxes
        // included.
        if (!GetByteD(&d, kLength, length, 1, 65))
            return;
        JVWI->LFNRenameMaxLFNTitleLength = length;
        for (const auto& [id, field] : flags) {
            bool on = false;
            GetBooleanD(&d, id, on);
            *field = on;
        }
    };
    return d.exec() == QDialog::Accepted;
}

namespace QSDialog {

namespace {
std::string gHelpFileName;
}

// On cancel it returns false and theFont keeps what it had, apart from the family filled in for an
// empty name.
bool ChooseAFont(QFont& theFont, bool) {
    if (theFont.family().isEmpty())
        theFont.setFamily("Times New Roman");
    // Stack dialog without a parent: see the file dialogs.
    QFontDialog dialog(theFont);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    theFont = dialog.selectedFont();
    return true;
}

void SetHelpFileName(const std::string& name) {
    gHelpFileName = name;
}

void SetDlgOkCancelHlpTxt(QWidget*) {}

}  // namespace QSDialog
