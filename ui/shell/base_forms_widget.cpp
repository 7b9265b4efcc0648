/*
 * Gives the program's dialogs and windows their shared behaviour. TWLForm saves the dialog handle
 * that is current when it is made and puts it back when it is destroyed, and it tracks the running
 * modal form across nested ShowModal calls. At its first show it fits itself to the screen and
 * applies the language and font. After each show, the next paint may move the pointer onto the
 * default button. TWlForm2 adds two hidden scroll bars, and TWindowForm sets the language font for
 * the Asian languages.
 */
#include "ui/shell/base_forms_widget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/language_table.h"
#include "core/machine_state.h"
#include "ui/code_built_dialog.h"
#include "ui/language_captions_widget.h"

HWND gDialogHWnd = 0;
int32_t gCursorSnapIsEnabled = -1;
TWLForm* TWLForm::CURRENT_MODAL_FORM = nullptr;

// Example: an 800 x 1000 form on a 1024 x 768 area with a 16-pixel bar is too tall only, so its
// width grows to 818 and the result is 818 x 768 with cut set.
FormFit FitFormToScreen(int width, int height, int screenWidth, int screenHeight,
                        int scrollBarWidth) {
    const bool tooTall = height > screenHeight;
    const bool tooWide = width > screenWidth;
    if (!tooTall && !tooWide)
        return {width, height, false};
    // Room for the scroll bar that the cut side will need.
    if (tooTall)
        width += scrollBarWidth + 2;
    // A form that is too wide and too tall gets both additions before both sides are clamped to
    // the screen.
    if (tooWide)
        height += scrollBarWidth + 2;
    return {std::min(width, screenWidth), std::min(height, screenHeight), true};
}

namespace {

// Language numbers 3, 10 and 12 are the ones treated as Asian here: they skip the high-DPI font
// swap and get the language font in TWindowForm.
bool AsianLanguage(int language) {
    return language == 3 || language == 10 || language == 12;
}

// Linux desktops have no snap-to-default-button setting.
bool DesktopSnapsToDefaultButton() {
    return false;
}

}  // namespace

// Holds the handle current at construction so the destructor can restore it when this dialog,
// possibly nested, goes away.
TWLForm::TWLForm(QWidget* owner) : QDialog(owner), SavegDialogWnd(gDialogHWnd) {}

TWLForm::~TWLForm() {
    gDialogHWnd = SavegDialogWnd;
}

int TWLForm::ShowModal() {
    // The outer form is kept so that, when a nested modal loop returns, CURRENT_MODAL_FORM points
    // at the form whose loop still runs.
    TWLForm* outer = CURRENT_MODAL_FORM;
    CURRENT_MODAL_FORM = this;
    const int result = exec();
    CURRENT_MODAL_FORM = outer;
    // Only QDialog::Rejected (0) is mapped to mrCancel; any other exec result passes through
    // unchanged.
    return result == QDialog::Rejected ? mrCancel : result;
}

void TWLForm::polishForScreen() {
    adjustSize();
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const FormFit fit = FitFormToScreen(width(), height(), area.width(), area.height(), bar);
        if (fit.cut) {
            resize(fit.width, fit.height);
            move(area.left() + 1, area.top() + 1);
        }
    }
    Txplatform::FormSetLanguage(this, true);
    // The font swap happens only above 96 logical DPI and only for non-Asian languages.
    if (logicalDpiX() > 96 && !AsianLanguage(XLanguage))
        FormChangeMSSansSerifFont(this, true);
}

void TWLForm::showEvent(QShowEvent* event) {
    // The guard makes the fit, language and font work run once, even when the form is hidden and
    // shown again.
    if (!polished_) {
        polished_ = true;
        polishForScreen();
    }
    QDialog::showEvent(event);
    // Set after the base show, so the first paint after each show does the snap.
    NeedSnapCursor = true;
}

void TWLForm::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (NeedSnapCursor) {
        // Cleared before snapping, so only one paint per show can move the pointer.
        NeedSnapCursor = false;
        PossiblySnapCursorToDefault();
    }
}

void TWLForm::PossiblySnapCursorToDefault() {
    // The desktop is asked once and the answer is cached for all forms; because
    // DesktopSnapsToDefaultButton answers false, the cache becomes 0 and every call returns at the
    // next check.
    if (gCursorSnapIsEnabled == -1)
        gCursorSnapIsEnabled = DesktopSnapsToDefaultButton() ? 1 : 0;
    if (gCursorSnapIsEnabled == 0)
        return;
    // The first default button found among the children takes the pointer.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault()) {
            QCursor::setPos(button->mapToGlobal(button->rect().center()));
            return;
        }
    }
}

void TWLForm::WMENTERSIZEMOVE() {
    windowIsCurrentlyResizing = true;
}

void TWLForm::WMEXITSIZEMOVE() {
    windowIsCurrentlyResizing = false;
    // Repaints once the resize or move has ended.
    update();
}

TControlScrollBarX::TControlScrollBarX(QWidget* owner) : QScrollBar(owner) {
    // Each bar starts hidden.
    hide();
}

TWlForm2::TWlForm2(QWidget* owner)
    : TWLForm(owner),
      scrollH_(new TControlScrollBarX(this)),
      scrollV_(new TControlScrollBarX(this)) {
    scrollH_->setOrientation(Qt::Horizontal);
    scrollV_->setOrientation(Qt::Vertical);
}

TControlScrollBarX* TWlForm2::getScrollH() {
    return scrollH_;
}
TControlScrollBarX* TWlForm2::getScrollV() {
    return scrollV_;
}

// Non-Asian languages keep the inherited font; Asian ones get the program language font in a plain
// style, and language 10 also gets a fixed 13-pixel size.
TWindowForm::TWindowForm(QWidget* owner) : QWidget(owner) {
    if (!AsianLanguage(XLanguage))
        return;
    QFont f = font();
    f.setFamily(QString::fromStdString(programLanguageFontName(false)));
    f.setBold(false);
    f.setItalic(false);
    if (XLanguage == 10)
        f.setPixelSize(13);
    setFont(f);
}
