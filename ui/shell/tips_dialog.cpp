/*
 * Builds the tip dialog in code with fixed geometry, fills it from the tip reader, and keeps the
 * two tip preferences in JVWI. The first tip is fetched when the dialog is built; Next Tip and the
 * version box each fetch another. OK stores both boxes. Cancel leaves ShowTipsAtStartup unchanged,
 * but any change to the version box has already been stored.
 */
#include "ui/shell/tips_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "core/context_help.h"
#include "core/shared_operations.h"
#include "core/string_lookup.h"
#include "song/pending_localisation.h"
#include "ui/control_access_widget.h"
#include "ui/language_captions_widget.h"
#include "ui/shell/tips_of_the_day.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

// Controls are tagged with these numbers through SetControlId, so helpers such as SetArialFont can
// find them by number.
constexpr int kTipLabel = 101;
constexpr int kNextTip = 102;
constexpr int kAtStartup = 103;
constexpr int kOnlyVersion = 104;
constexpr int kHelp = 5;
constexpr int32_t kOnlyVersionCaption = 23952;
constexpr uint16_t kTipsHelpTopic = 45;

// With auto-default off, only OK answers the Enter key.
QPushButton* Button(QWidget* parent, const char* caption, int id, int x, int y) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setGeometry(x, y, 90, 27);
    b->setAutoDefault(false);
    SetControlId(b, id);
    return b;
}

}  // namespace

TTIPSDIALOG::TTIPSDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setFixedSize(480, 226);
    tip_ = new QLabel(this);
    tip_->setGeometry(12, 12, 456, 112);
    tip_->setWordWrap(true);
    tip_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    tip_->setMargin(8);
    tip_->setFrameShape(QFrame::StyledPanel);
    tip_->setAutoFillBackground(true);
    tip_->setBackgroundRole(QPalette::Base);
    SetControlId(tip_, kTipLabel);
    atStartup_ = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    atStartup_->setGeometry(12, 134, 456, 22);
    SetControlId(atStartup_, kAtStartup);
    onlyVersion_ = new QCheckBox(this);
    onlyVersion_->setGeometry(12, 158, 456, 22);
    SetControlId(onlyVersion_, kOnlyVersion);
    auto* next = Button(this, "&Next Tip", kNextTip, 12, 189);
    auto* help = Button(this, "&Help", kHelp, 108, 189);
    // The OK button's number is also the dialog's result code.
    auto* ok = Button(this, "OK", mrOk, 282, 189);
    auto* cancel = Button(this, "Cancel", mrCancel, 378, 189);
    ok->setDefault(true);
    connect(next, &QPushButton::clicked, this, [this] { NextTipClick(); });
    connect(help, &QPushButton::clicked, this, [] { HelpHook(kTipsHelpTopic); });
    connect(ok, &QPushButton::clicked, this, [this] { OKClick(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(onlyVersion_, &QCheckBox::clicked, this, [this] { OnlyVersionClick(); });

    // FormCreate
    const std::string firstTip = GetaTip7();
    TIPSTranslate(this);
    // The caption joins a string resource, the version number and the half-year text.
    onlyVersion_->setText(QString::fromStdString(SR80(kOnlyVersionCaption) + " " +
                                                 std::to_string(JVVersion()) + HalfYearString()));
    tip_->setText(QString::fromStdString(firstTip));
    SetArialFont(this, kTipLabel);
    atStartup_->setChecked(JVWI->ShowTipsAtStartup);
    onlyVersion_->setChecked(JVWI->OnlyShowVersion7Tips);
}

void TTIPSDIALOG::NextTipClick() {
    tip_->setText(QString::fromStdString(GetaTip7()));
}

// Stored at once: Cancel keeps it.
void TTIPSDIALOG::OnlyVersionClick() {
    JVWI->OnlyShowVersion7Tips = onlyVersion_->isChecked();
    // The next tip is fetched at once so it follows the new filter.
    NextTipClick();
}

void TTIPSDIALOG::OKClick() {
    JVWI->ShowTipsAtStartup = atStartup_->isChecked();
    JVWI->OnlyShowVersion7Tips = onlyVersion_->isChecked();
    done(mrOk);
}

int RunTipDialog(QWidget* parent) {
    // The dialog lives on the stack for the modal run; with no parent, the active window owns it.
    TTIPSDIALOG dialog(parent ? parent : QApplication::activeWindow());
    return dialog.ShowModal();
}

bool ShowTipDialog(QWidget* parent) {
    const bool before = JVWI->ShowTipsAtStartup;
    // Example: the box was ticked, the user unticks it and presses OK, so this returns true; with
    // Cancel it returns false.
    return RunTipDialog(parent) == mrOk && bool(JVWI->ShowTipsAtStartup) != before;
}
