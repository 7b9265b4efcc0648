/*
 * Applies translated texts and language-dependent fonts to forms and controls. Text setters chain:
 * ControlText skips empty text, then ControlTextString checks the window and calls
 * SetDlgItemTextD. Font setters look a control up by id with FindId, pick a family and a pixel
 * height from the language predicates, and most go through SetFamilyAndHeight.
 * FormChangeMSSansSerifFont sets the form's own font first, then that of its direct children of
 * the listed text-bearing kinds.
 */
#include "ui/language_captions_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

#include "core/machine_state.h"
#include "core/program_language.h"
#include "core/string_lookup.h"
#include "ui/control_access_widget.h"

namespace {

// Heights are pixel sizes, passed to QFont::setPixelSize.
constexpr int kLargeFontHeight = 12;
constexpr int kArialHeight = 16;
constexpr int kSmallArialHeight = 11;
constexpr int kAsianFormHeight = 13;

// Languages whose forms use the system's Asian fonts: Chinese Traditional,
// Japanese and the Japanese variant 14.
bool AsianSystemFontLanguage() {
    return XLanguage == 3 || XLanguage == 10 || XLanguage == 14;
}

bool IsTextControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QListWidget*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Bold and italic are cleared, so a bold control loses its weight here.
void SetFamilyAndHeight(QWidget* w, const QString& family, int pixels) {
    QFont font = w->font();
    font.setFamily(family);
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    w->setFont(font);
}

void ButtonTexts(QWidget* window, int helpId) {
    // Text 705+i goes to ids[i] through ControlText, so a button whose GR240 text is empty keeps
    // its designed caption.
    const int ids[3] = {1, 2, helpId};
    for (int i = 0; i < 3; ++i)
        ControlText(window, GR240(705 + i), ids[i]);
}

}  // namespace

void CaptionText(QWidget* window, const std::string& text) {
    if (window && !text.empty())
        window->setWindowTitle(QString::fromStdString(text));
}

void ControlText(QWidget* window, const std::string& text, int id) {
    if (!text.empty())
        ControlTextString(window, text, id);
}

// The null check here also covers ControlText and SetControlString, which both end in this call.
void ControlTextString(QWidget* window, const std::string& text, int id) {
    if (window)
        SetDlgItemTextD(window, id, text);
}

// The same as ControlTextString, with the id and the text swapped in the argument list.
void SetControlString(QWidget* window, int id, const std::string& text) {
    ControlTextString(window, text, id);
}

void OKCancelHelpText(QWidget* window) {
    ButtonTexts(window, 5);
}

void OKCancelHelp3UNUSUALIDNUMText(QWidget* window) {
    ButtonTexts(window, 3);
}

void AsianFontLabel(QWidget* control) {
    // A font set in points reports a pixel size of -1, so such controls fall back to 13 pixels; a
    // pixel-sized font keeps its height.
    if (control && !English())
        SetFamilyAndHeight(control, QString::fromStdString(AsianFontName()),
                           control->font().pixelSize() > 0 ? control->font().pixelSize() : 13);
}

void AsianFormFonts(QWidget* form) {
    // All of these must hold: not English, Chinese or Japanese, and XLanguage one of 3, 10 or 12.
    const bool formLanguage = XLanguage == 3 || XLanguage == 10 || XLanguage == 12;
    if (form && !English() && (Chinese() || Japanese()) && formLanguage)
        SetFamilyAndHeight(form, QString::fromStdString(AsianFontName()), kAsianFormHeight);
}

void SetArialFont(QWidget* window, int id) {
    QWidget* control = window ? FindId(window, id) : nullptr;
    // Buttons, check boxes and other controls that are not text controls keep their font.
    if (!control || !IsTextControl(control))
        return;
    const bool asian = Chinese() || Japanese();
    SetFamilyAndHeight(control,
                       asian ? QString::fromStdString(AsianFontName()) : QStringLiteral("Arial"),
                       kArialHeight);
}

void SetArialFontD(QWidget* window, int id) {
    QWidget* control = window ? FindId(window, id) : nullptr;
    if (!control)
        return;
    if (AsianSystemFontLanguage()) {
        // The system font replaces the whole font, including its size.
        control->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return;
    }
    SetFamilyAndHeight(control, QStringLiteral("Arial"), kSmallArialHeight);
}

void SetSystemFontD(QWidget* window, int id) {
    if (QWidget* control = window ? FindId(window, id) : nullptr)
        control->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

void SetFixedFontx(QWidget* window, int id) {
    QWidget* control = window ? FindId(window, id) : nullptr;
    if (!control)
        return;
    if (AsianSystemFontLanguage()) {
        // Only the family changes; size and style are kept.
        QFont font = control->font();
        font.setFamily(QStringLiteral("MS Gothic"));
        control->setFont(font);
        return;
    }
    // In the other Chinese and Japanese languages only labels take the system fixed font; other
    // controls keep theirs.
    const bool label = qobject_cast<QLabel*>(control) != nullptr;
    if (label || (!Chinese() && !Japanese()))
        control->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void FormChangeMSSansSerifFont(QWidget* form, bool largeFontsOnly) {
    // With largeFontsOnly, screens at 96 dpi or less are left alone; 120 dpi goes ahead.
    if (!form || (largeFontsOnly && form->logicalDpiY() <= 96))
        return;
    const QString family = QString::fromStdString(ArialOrTahoma());
    // The form itself takes the new family whatever font it had.
    SetFamilyAndHeight(form, family, kLargeFontHeight);
    // Only direct children are visited; controls nested inside another child are not.
    for (QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const bool kind = qobject_cast<QLineEdit*>(child) || qobject_cast<QLabel*>(child) ||
                          qobject_cast<QTextEdit*>(child) || qobject_cast<QPlainTextEdit*>(child) ||
                          qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
                          qobject_cast<QGroupBox*>(child);
        if (!kind)
            continue;
        // Children in the designed family switch to the new one; others keep their family but
        // still take height 12.
        const bool designed = child->font().family() == QLatin1String("MS Sans Serif");
        SetFamilyAndHeight(child, designed ? family : child->font().family(), kLargeFontHeight);
    }
}

void LargeFontsFix(QWidget* form) {
    // Acts only above 96 dpi.
    FormChangeMSSansSerifFont(form, true);
}
