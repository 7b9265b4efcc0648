/*
 * Runs the colour dialog on the live colour table: JVWI->ColorIndex names the slot being edited.
 * DisplaySettings copies that slot into the red, green and blue edits and the sample. GetSettings
 * reads the edits back, applies the colour at once through InstallNewColor and only then adopts
 * the list's current row as the new slot. settingUp_ stops the edit and list handlers from reading
 * back while DisplaySettings or SetupWindow fill the controls. badEntry_ records an out-of-range
 * entry so that OK and Export stop and the text stays for correction.
 */
#include "ui/colour_scheme_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "core/context_help.h"
#include "core/files/folder_locations.h"
#include "core/files/path_names.h"
#include "core/files/safe_save.h"
#include "core/globals_gen.h"
#include "core/questions.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "song/pending_application_core.h"
#include "ui/colour_scheme.h"

// The sample area: the current slot's colour as a 100 x 100 square.
class ColourSample : public QWidget {
  public:
    explicit ColourSample(QWidget* parent) : QWidget(parent) { setFixedSize(100, 100); }
    void setColour(uint32_t c) {
        // Colours are stored as 00BBGGRR, so red is the low byte.
        colour_ = QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), colour_);
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }

  private:
    QColor colour_;
};

namespace {

constexpr int kHelpTopic = 73;
constexpr const char* kChannelLabels[3] = {"&Red", "&Green", "&Blue"};

QColor qcolourOf(uint32_t c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The colour picker's 16 custom colours, kept for the program's run.
QColor* CustColors() {
    // A static array keeps the custom colours between runs of the dialog.
    static QColor colours[16];
    return colours;
}

bool systemColourDialog(QWidget* owner, uint32_t& colour) {
    // The custom colours are loaded before the picker opens and read back after it closes, so the
    // user's edits to them survive even a cancel.
    for (int i = 0; i < 16; ++i) {
        QColorDialog::setCustomColor(i, CustColors()[i]);
    }
    const QColor chosen = QColorDialog::getColor(qcolourOf(colour), owner);
    for (int i = 0; i < 16; ++i) {
        CustColors()[i] = QColorDialog::customColor(i);
    }
    // QColorDialog returns an invalid colour when the user cancels; colour is then left unchanged.
    if (!chosen.isValid()) {
        return false;
    }
    // Repacks as 00BBGGRR; for example, pure blue (0, 0, 255) becomes 0xFF0000.
    colour =
        uint32_t(chosen.red()) | (uint32_t(chosen.green()) << 8) | (uint32_t(chosen.blue()) << 16);
    return true;
}

// The focus is given back to whoever had it when a file dialog closes.
class FocusKeeper {
  public:
    // QPointer becomes null if the focused widget is destroyed meanwhile, so the destructor does
    // not touch a deleted widget.
    FocusKeeper() : focused_(QApplication::focusWidget()) {}
    ~FocusKeeper() {
        if (focused_) {
            focused_->setFocus();
        }
    }

  private:
    QPointer<QWidget> focused_;
};

// Asks for a colour file name with the user's folder current meanwhile.
std::string askColourFile(bool save) {
    // The previous directory is restored after the question, whatever the user answered.
    const std::string before = VTGetCurrentDirectory();
    VTSetCurrentDirectory(DataPathSlash());
    std::string name = GetTheUserColorSelectExportNameBIG(save);
    VTSetCurrentDirectory(before);
    return name;
}

}  // namespace

std::function<bool(QWidget*, uint32_t&)> TCOLORSELECTDIALOG::chooseColour = systemColourDialog;

TCOLORSELECTDIALOG::TCOLORSELECTDIALOG(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Color Selection");
    list_ = new QListWidget(this);
    list_->setProperty("tag", 200);
    // Wide enough for the longest slot name, plus a margin for the frame and scroll bar.
    list_->setMinimumWidth(
        list_->fontMetrics().horizontalAdvance("Unused -Top Screen - Instr. Radios") + 40);

    auto* values = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        edits_[i] = new QLineEdit(this);
        edits_[i]->setProperty("tag", 201 + i);
        // Three characters allow any value from 0 to 255.
        edits_[i]->setMaxLength(3);
        edits_[i]->setFixedWidth(edits_[i]->fontMetrics().horizontalAdvance("0000") + 16);
        auto* label = new QLabel(kChannelLabels[i], this);
        label->setBuddy(edits_[i]);
        values->addWidget(label, i, 0);
        values->addWidget(edits_[i], i, 1);
        // A bad entry stays in its box for the user to correct.
        connect(edits_[i], &QLineEdit::editingFinished, this, [this] {
            // badEntry_ is cleared first so that this edit can raise its own message even after an
            // earlier bad entry.
            if (!settingUp_) {
                badEntry_ = false;
                GetSettings();
                if (!badEntry_) {
                    DisplaySettings();
                }
            }
        });
    }
    sample_ = new ColourSample(this);
    sample_->setProperty("tag", 300);

    auto* right = new QVBoxLayout;
    right->addLayout(values);
    right->addWidget(sample_, 0, Qt::AlignLeft);
    right->addWidget(addButton("Choo&se ...", &TCOLORSELECTDIALOG::ChooseColorPressed));
    right->addStretch(1);

    schemes_ = new QComboBox(this);
    schemes_->setProperty("tag", 204);
    auto* schemeLabel = new QLabel("Color sc&hemes", this);
    schemeLabel->setBuddy(schemes_);
    grayFades_ = new QCheckBox("Use Gray fades for toolbars", this);
    grayFades_->setProperty("tag", 123);

    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(right);

    auto* schemeRow = new QHBoxLayout;
    schemeRow->addWidget(schemeLabel);
    schemeRow->addWidget(schemes_, 1);

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(addButton("&Import ..", &TCOLORSELECTDIALOG::ImportPressed));
    fileRow->addWidget(addButton("&Export ..", &TCOLORSELECTDIALOG::ExportPressed));
    fileRow->addStretch(1);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    fileRow->addWidget(buttons);

    auto* main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addLayout(schemeRow);
    main->addWidget(grayFades_);
    main->addLayout(fileRow);

    connect(buttons, &QDialogButtonBox::accepted, this, &TCOLORSELECTDIALOG::OkPressed);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        // Cancel does not undo anything: the colours were installed as they changed, so only a
        // repaint is needed.
        RedrawAllColourWindows();  // colours applied meanwhile stay applied
        reject();
    });
    connect(buttons, &QDialogButtonBox::helpRequested, this, [] { HelpHook(kHelpTopic); });
    // The order matters: GetSettings stores the edits into the old slot while JVWI->ColorIndex
    // still names it, then switches to the new row, and DisplaySettings shows that row's colour.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int) {
        if (!settingUp_) {
            GetSettings();
            DisplaySettings();
        }
    });
    connect(list_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { ChooseColorPressed(); });
    // activated is emitted only for user choices, so filling the box in SetupWindow installs no
    // scheme.
    connect(schemes_, &QComboBox::activated, this, [this](int) { InstallColorsPressed(); });
    connect(grayFades_, &QCheckBox::clicked, this, [this] {
        // GetSettings stores the check box state, and also applies the current edits, before the
        // repaint.
        GetSettings();
        RedrawAllColourWindows();
    });
}

QPushButton* TCOLORSELECTDIALOG::addButton(const char* text, void (TCOLORSELECTDIALOG::*action)()) {
    auto* b = new QPushButton(text, this);
    // With auto-default off, these buttons never become the default, so pressing Enter does not
    // trigger them.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, action);
    return b;
}

void TCOLORSELECTDIALOG::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example on restore; only a show
    // made by code rebuilds the controls.
    if (!e->spontaneous()) {
        SetupWindow();
    }
}

void TCOLORSELECTDIALOG::SetupWindow() {
    settingUp_ = true;
    list_->clear();
    for (int slot = 0; slot < kScreenColours; ++slot) {
        const std::string name = ColourSlotName(slot);
        // Slots with an empty name get no row in the list.
        if (!name.empty()) {
            list_->addItem(QString::fromStdString(name));
        }
    }
    // Tall enough for every slot without scrolling.
    list_->setMinimumHeight(list_->sizeHintForRow(0) * list_->count() + 2 * list_->frameWidth());
    // Limits the stored slot to 0..23 before it indexes Col->JVColors.
    JVWI->ColorIndex = std::min<uint8_t>(JVWI->ColorIndex, kScreenColours - 1);
    DisplaySettings();
    list_->setCurrentRow(JVWI->ColorIndex);
    schemes_->clear();
    for (int i = 0; i < kColourSchemes; ++i) {
        schemes_->addItem(QString::fromStdString(ColorSchemeName(i)));
    }
    schemes_->setCurrentIndex(0);
    settingUp_ = false;
}

void TCOLORSELECTDIALOG::DisplaySettings() {
    settingUp_ = true;
    const uint32_t c = Col->JVColors[JVWI->ColorIndex];
    for (int i = 0; i < 3; ++i) {
        // Byte i of the colour goes to edit i: 0 is red, 1 green, 2 blue.
        edits_[i]->setText(QString::number((c >> (8 * i)) & 0xFF));
    }
    grayFades_->setChecked(JVWI->UseGrayFades);
    sample_->setColour(c);
    settingUp_ = false;
}

void TCOLORSELECTDIALOG::GetSettings() {
    JVWI->UseGrayFades = grayFades_->isChecked();
    const uint32_t old = Col->JVColors[JVWI->ColorIndex];
    uint32_t colour = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int v = edits_[i]->text().trimmed().toInt(&ok);
        // The old byte is the fallback, so an empty or out-of-range box keeps that channel
        // unchanged.
        uint32_t byte = (old >> (8 * i)) & 0xFF;
        if (ok && v >= 0 && v <= 255) {
            byte = uint32_t(v);
        } else if (!badEntry_) {
            // A bad entry keeps the old value and holds the dialog open.
            badEntry_ = true;
            edits_[i]->setFocus();
            Notices().showMessage("Please enter a number from 0 to 255", "Color Selection");
        }
        // Example: entries 255, 128 and 0 give 0x0080FF.
        colour |= byte << (8 * i);
    }
    // When the edits match the stored colour, InstallNewColor does nothing.
    InstallNewColor(JVWI->ColorIndex, old, colour);
    // The new row is adopted only after the colour has been installed in the slot that was on
    // display.
    if (list_->currentRow() >= 0) {
        JVWI->ColorIndex = uint8_t(list_->currentRow());
    }
}

void TCOLORSELECTDIALOG::OkPressed() {
    badEntry_ = false;
    GetSettings();
    // The repaint happens even when the entry is bad; only closing the dialog waits for valid
    // values.
    RedrawAllColourWindows();
    if (!badEntry_) {
        accept();
    }
}

void TCOLORSELECTDIALOG::InstallColorsPressed() {
    const int k = schemes_->currentIndex();
    // Entry 0 of the box is the current colours and installs nothing; entry k installs stored
    // scheme k - 1, so k = 3 installs Col->OtherJVColors[2].
    if (k > 0) {
        const ScreenColours current = CurrentScreenColours();
        InstallNewColorPalette(current.data(), Col->OtherJVColors[k - 1].begin());
        RedrawAllColourWindows();
    }
    DisplaySettings();
}

void TCOLORSELECTDIALOG::ChooseColorPressed() {
    const uint32_t old = Col->JVColors[JVWI->ColorIndex];
    uint32_t chosen = old;
    // chooseColour can be empty, and then the button does nothing.
    if (chooseColour && chooseColour(this, chosen)) {
        InstallNewColor(JVWI->ColorIndex, old, chosen);
        DisplaySettings();
    }
}

void TCOLORSELECTDIALOG::ImportPressed() {
    // The keeper restores focus when it leaves scope, on the early return as well.
    FocusKeeper focus;
    const std::string name = askColourFile(false);
    if (name.empty()) {
        return;
    }
    ScreenColours colours{};
    // A file that is missing or unreadable leaves the colours as they are and shows the message
    // with the name.
    if (std::filesystem::exists(name) && ReadColourFile(name, colours)) {
        const ScreenColours current = CurrentScreenColours();
        InstallNewColorPalette(current.data(), colours.data());
    } else {
        PauseMessage(SR80(2844) + name);
    }
    DisplaySettings();
}

void TCOLORSELECTDIALOG::ExportPressed() {
    FocusKeeper focus;
    badEntry_ = false;
    // Pending edits are applied first, so the file holds what the boxes show; a bad entry stops
    // the export before any file dialog opens.
    GetSettings();
    if (badEntry_) {
        return;
    }
    const std::string name = askColourFile(true);
    if (name.empty()) {
        return;
    }
    const SaveOutcome outcome = WriteColourFile(name, CurrentScreenColours());
    if (!outcome.ok()) {
        // The message chosen depends on whether the file could not be created at all or failed
        // later.
        PauseMessage(SR80(ColourFileNotCreated(outcome) ? 1533 : 1534) + name);
    }
}

bool RunColorSelectDialog(QWidget* parent) {
    TCOLORSELECTDIALOG dialog(parent);
    // exec runs the dialog modally; only OK yields true, and the colours may have changed either
    // way.
    return dialog.exec() == QDialog::Accepted;
}
