/*
 * Builds and runs the modal dialogs of Txdlg: a constructor that sizes a form, adds the buttons
 * chosen by flag bits and places it, message boxes that all go through runMessage, and prompts for
 * an integer, a float, several integers, a string, a combo choice or several strings. Most prompts
 * share the Prompt helper, which creates the dialog and places it once the controls are in, and
 * promptLoop, which shows the form again until the entry passes its checks or the user cancels.
 * The single-value prompts edit a local copy and write it to the caller's reference only when the
 * result allows it. Size arguments below 1 fall back to TXDLG_DEFAULTS, and
 * installPickerValueEntry routes TIntPicker value entry into runPopInteger.
 */
#include "ui/standard_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <cmath>
#include <memory>

#include "platform/user_notices.h"

namespace {

constexpr const char* kAppTitle = "Jamvera";

// Every refused entry below reaches the user through this notice, which is always titled with
// kAppTitle.
void showRefusal(const std::string& text) {
    Notices().showMessage(text, kAppTitle);
}

// Replaces sizes below 1 with the dialog defaults.
void applyDefaults(int& controlWidth, int& controlHeight, int& margin) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    if (controlWidth < 1) {
        controlWidth = d.controlWidth;
    }
    if (controlHeight < 1) {
        controlHeight = d.controlHeight;
    }
    if (margin < 1) {
        margin = d.margin;
    }
}

}  // namespace

// The sizes and position are references: on return they hold the values actually used, so a
// controlHeight of 0 comes back as the default height. A negative x or y means centre; the base
// form gets them clamped to 0, and afterwards x and y hold the frame's real top-left corner.
Txdlg::Txdlg(const std::string& title, int& x, int& y, int& controlWidth, int& controlHeight,
             int& marginArg, uint32_t flags)
    : Txplatform(nullptr, title, std::max(x, 0), std::max(y, 0), 0, 0,
                 TXDLG_DEFAULTS().borderStyle) {
    applyDefaults(controlWidth, controlHeight, marginArg);
    margin = marginArg;
    btnFlags = adjustDlgFlags(flags);
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    applyBorderStyle(Form, d.borderStyle);
    if (d.color != 0) {
        QPalette palette = Form->palette();
        // The colour is packed with red in the low byte, green in the next and blue in the third,
        // so 0x0000FF gives pure red.
        palette.setColor(QPalette::Window,
                         QColor(d.color & 0xFF, (d.color >> 8) & 0xFF, (d.color >> 16) & 0xFF));
        Form->setPalette(palette);
    }
    if (d.alphaBlend) {
        // alphaBlendValue is on a 0 to 255 scale; 128 gives an opacity of about 0.50.
        Form->setWindowOpacity(d.alphaBlendValue / 255.0);
    }
    // The client size depends on how many buttons the flags select; the buttons are created at 0,0
    // with width 100 because hugBorder positions them afterwards.
    const DlgLayout size =
        dialogClientSize(totalButtons(btnFlags), controlWidth, controlHeight, margin);
    Form->resize(size.clientWidth, size.clientHeight);

    QPushButton* defaultButton = nullptr;
    // Buttons go into btnList in kDlgButtons order, not flag order; when several default flags
    // match, the last one becomes the default, and when none match the form gets no default
    // button.
    for (const DlgButtonSpec& spec : kDlgButtons) {
        if (!(btnFlags & spec.flag)) {
            continue;
        }
        QPushButton* button = AddButton(DLG_STRINGS()[static_cast<size_t>(spec.textIndex)], 0, 0,
                                        100, controlHeight, spec.result);
        button->setProperty("tag", spec.tag);
        btnList.push_back(button);
        if (btnFlags & spec.defaultFlag) {
            defaultButton = button;
        }
    }
    // AddButton names OK and Cancel; the flags decide here.
    Form->setDefaultButton(defaultButton);
    // Escape is cleared first so that, when no button's result equals escapeButtonResult, Escape
    // triggers no button at all.
    Form->setEscapeButton(nullptr);
    const int escape = escapeButtonResult(btnFlags);
    for (QPushButton* button : btnList) {
        const int tag = button->property("tag").toInt();
        for (const DlgButtonSpec& spec : kDlgButtons) {
            if (spec.tag == tag && spec.result == escape) {
                Form->setEscapeButton(button);
            }
        }
    }
    // Must run after btnList is filled, since it places only the buttons already in the list.
    hugBorder();
    if (x < 0 || y < 0) {
        centerOnScreen();
        x = Form->frameGeometry().left();
        y = Form->frameGeometry().top();
    } else {
        Form->move(x, y);
        keepFormInWorkArea(Form, true, std::nullopt, -1);
    }
}

// The form grows first so the buttons are placed against the new height; hugBorderButtons uses the
// first button's height for all of them.
void Txdlg::hugBorder(int additionalHeight) {
    if (additionalHeight > 0) {
        Form->resize(Form->width(), Form->height() + additionalHeight);
    }
    if (btnList.empty()) {
        return;
    }
    const auto places = hugBorderButtons(static_cast<int>(btnList.size()), Form->width(),
                                         Form->height(), btnList.front()->height(), margin);
    for (size_t i = 0; i < btnList.size(); ++i) {
        const DlgBounds& b = places[i];
        btnList[i]->setGeometry(b.left, b.top, b.width, b.height);
    }
}

// The label spans the form width less a margin on each side, and its height is a whole number of
// control heights, at least one: controlHeight 20 and 3 required lines give 60.
QLabel* Txdlg::addMessageLabel(const std::string& message, int m, int controlHeight) {
    QLabel* label = AddLabel(message, m, m, Form->width() - 2 * m, controlHeight);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const int lines = labelRequiredLines(label);
    label->resize(label->width(), controlHeight * std::max(lines, 1));
    return label;
}

// ------------------------------------------------------------ messages

int Txdlg::runMessage(const std::string& title, const std::string& message, uint32_t flags,
                      int controlWidth, int marginArg) {
    // Negative coordinates make the constructor centre the form.
    int x = -1;
    int y = -1;
    int controlHeight = TXDLG_DEFAULTS().controlHeight;
    auto* dialog = new Txdlg(title, x, y, controlWidth, controlHeight, marginArg, flags);
    if (!message.empty()) {
        const int m = TXDLG_DEFAULTS().margin;
        QLabel* label = dialog->addMessageLabel(message, m, controlHeight);
        // Grows the form by the label height plus a margin above and below, so the buttons end up
        // under the message.
        dialog->hugBorder(label->height() + 2 * m);
    }
    // Centred again because the constructor centred the form at its smaller, pre-message size.
    dialog->centerOnScreen();
    dialog->safeToFree = true;
    return dialog->showForm(true, true);
}

int Txdlg::runOK(const std::string& title, const std::string& message) {
    // A plain OK box is wider than the other message boxes: four default control widths, with a
    // margin of 20.
    return runMessage(title, message, kDlgOk | kDlgDefaultOk, 4 * TXDLG_DEFAULTS().controlWidth,
                      20);
}

int Txdlg::pauseMessage(const std::string& message) {
    return runOK("", message);
}

int Txdlg::runOKCancel(const std::string& title, const std::string& message) {
    // Width and margin 0 are replaced by the defaults in the constructor.
    return runMessage(title, message, kDlgOk | kDlgCancel | kDlgDefaultOk, 0, 0);
}

int Txdlg::runYesNo(const std::string& title, const std::string& message, int defaultItem) {
    // Any defaultItem other than mrYes or mrNo adds no default flag, so neither button is the
    // default.
    const uint32_t def =
        defaultItem == mrYes || defaultItem == mrNo ? modalResultToFlags(defaultItem) : 0;
    return runMessage(title, message, kDlgYes | kDlgNo | def, 0, 0);
}

int Txdlg::runYesNoCancel(const std::string& title, const std::string& message, int defaultItem) {
    const uint32_t def = defaultItem == mrYes || defaultItem == mrNo || defaultItem == mrCancel
                             ? modalResultToFlags(defaultItem)
                             : 0;
    return runMessage(title, message, kDlgYes | kDlgNo | kDlgCancel | def, 0, 0);
}

void Txdlg::showInvalidNumber(int32_t number, int32_t min, int32_t max) {
    showRefusal(invalidNumberRangeMessage(number, min, max));
}

void Txdlg::showInvalidFloat(double number, double min, double max) {
    showRefusal(invalidFloatRangeMessage(number, min, max));
}

// -------------------------------------------------------------- prompts

namespace {

// A prompt window with OK and Cancel, OK the default; freed by its owner.
struct Prompt {
    // x and y are taken by value, so the position the constructor writes back is dropped; centred
    // and at keep what the caller asked for until place runs.
    Prompt(const std::string& title, int x, int y, int& controlWidth, int& controlHeight,
           int& margin, uint32_t extraFlags = 0)
        : dialog(std::make_unique<Txdlg>(title, x, y, controlWidth, controlHeight, margin,
                                         kDlgOk | kDlgCancel | kDlgDefaultOk | extraFlags)),
          centred(x < 0 || y < 0),
          at(x, y) {
        dialog->safeToFree = true;
    }
    // After the controls are in: centred when no place was given, else at
    // the place asked for, within the work area.
    void place() {
        // Must run after hugBorder, because the form's final size is known only then and both
        // centring and the work-area check depend on it.
        if (centred) {
            dialog->centerOnScreen();
            return;
        }
        dialog->Form->move(at);
        Txplatform::keepFormInWorkArea(dialog->Form, true, std::nullopt, -1);
    }
    // The y below the message label (or the top margin without one).
    int addMessage(const std::string& text, int controlHeight) {
        const int m = dialog->margin;
        if (text.empty()) {
            return m;
        }
        QLabel* label = dialog->addMessageLabel(text, m, controlHeight);
        // With a margin of 8 and a label 40 high, the edit starts at y 56.
        return m + label->height() + m;
    }
    std::unique_ptr<Txdlg> dialog;
    bool centred;
    QPoint at;
};

// Shows the prompt until `accept` takes the entry or the user cancels.
template <typename Accept>
int promptLoop(Txdlg& dialog, Accept accept) {
    // The same form is shown again on each pass, so a refused entry stays in the edit for the user
    // to correct.
    for (;;) {
        const int result = dialog.showForm(true, false);
        // accept is consulted only for results other than mrCancel, so cancelling never triggers a
        // refusal notice.
        if (result == mrCancel || accept()) {
            return result;
        }
    }
}

}  // namespace

int Txdlg::runPopInteger(const std::string& title, const std::string& message, int x, int y,
                         int controlWidth, int controlHeight, int marginArg, int32_t min,
                         int32_t max, int32_t& setValue) {
    Prompt prompt(title, x, y, controlWidth, controlHeight, marginArg);
    Txdlg& d = *prompt.dialog;
    // The edit writes into a copy; the caller's variable takes only an
    // accepted value.
    int32_t entry = setValue;
    const int top = prompt.addMessage(integerPromptLabel(message, min, max), controlHeight);
    TxEdit* edit = d.AddEdit(d.margin, top, d.Form->width() - 2 * d.margin, controlHeight, &entry);
    // Grows the form by the edit's bottom edge so the buttons sit below the edit.
    d.hugBorder(top + controlHeight);
    prompt.place();
    d.Form->setActiveControl(edit);
    const int result = promptLoop(d, [&] {
        // kNotAnInteger is what the edit leaves in entry when its text is not an integer.
        if (entry == kNotAnInteger) {
            showRefusal(DLG_STRINGS()[4]);
            return false;
        }
        // The range applies only when min < max; with min 0 and max 0 any integer is accepted.
        if (min < max && (entry < min || entry > max)) {
            showInvalidNumber(entry, min, max);
            return false;
        }
        return true;
    });
    if (result != mrCancel) {
        setValue = entry;
    }
    return result;
}

int Txdlg::runPopInteger(const std::string& title, const std::string& message, int32_t min,
                         int32_t max, int32_t& setValue) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    return runPopInteger(title, message, -1, -1, d.controlWidth, d.controlHeight, d.margin, min,
                         max, setValue);
}

int Txdlg::runPopFloat(const std::string& title, const std::string& message, int x, int y,
                       int controlWidth, int controlHeight, int marginArg, double min, double max,
                       double& setValue) {
    Prompt prompt(title, x, y, controlWidth, controlHeight, marginArg);
    Txdlg& d = *prompt.dialog;
    double entry = setValue;
    const int top = prompt.addMessage(floatPromptLabel(message, min, max), controlHeight);
    TxEdit* edit = d.AddEdit(d.margin, top, d.Form->width() - 2 * d.margin, controlHeight, &entry);
    d.hugBorder(top + controlHeight);
    prompt.place();
    d.Form->setActiveControl(edit);
    const int result = promptLoop(d, [&] {
        // NaN marks text that is not a number; the range is always checked here, so min greater
        // than max refuses every entry.
        if (std::isnan(entry)) {
            showRefusal(DLG_STRINGS()[4]);
            return false;
        }
        if (entry < min || entry > max) {
            showInvalidFloat(entry, min, max);
            return false;
        }
        return true;
    });
    if (result != mrCancel) {
        setValue = entry;
    }
    return result;
}

int Txdlg::runPopFloat(const std::string& title, const std::string& message, double min, double max,
                       double& setValue) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    return runPopFloat(title, message, -1, -1, d.controlWidth, d.controlHeight, d.margin, min, max,
                       setValue);
}

int Txdlg::runPopIntegers(const std::vector<std::string>& titleMessages, int x, int y,
                          int controlWidth, int controlHeight, int marginArg, int32_t min,
                          int32_t max, std::vector<int32_t>& values) {
    // The first string is the window title and each later one labels an edit; with fewer than two
    // strings nothing is shown and mrNone is returned.
    if (titleMessages.size() < 2) {
        return mrNone;
    }
    // Four strings and five values give three edits; the fifth and any further values are left
    // untouched.
    const size_t count = std::min(titleMessages.size() - 1, values.size());
    Prompt prompt(titleMessages[0], x, y, controlWidth, controlHeight, marginArg);
    Txdlg& d = *prompt.dialog;
    const int m = d.margin;
    std::vector<int32_t> entries(values.begin(), values.begin() + static_cast<long>(count));
    int top = m;
    TxEdit* first = nullptr;
    for (size_t i = 0; i < count; ++i) {
        QLabel* label = d.AddLabel(integerPromptLabel(titleMessages[i + 1], min, max), m, top,
                                   d.Form->width() - 2 * m, controlHeight);
        label->resize(label->width(), controlHeight * std::max(labelRequiredLines(label), 1));
        top += label->height() + m;
        TxEdit* edit = d.AddEdit(m, top, d.Form->width() - 2 * m, controlHeight, &entries[i]);
        first = first ? first : edit;
        top += controlHeight + m;
    }
    // top already includes a margin after the last edit, which is taken off before growing the
    // form.
    d.hugBorder(top - m);
    prompt.place();
    if (first) {
        d.Form->setActiveControl(first);
    }
    const int result = promptLoop(d, [&] {
        bool good = true;
        // Every entry is checked without stopping at the first bad one, so one OK press can raise
        // several notices; unlike runPopInteger the range here applies whatever the order of min
        // and max.
        for (int32_t entry : entries) {
            if (entry == kNotAnInteger) {
                showRefusal(DLG_STRINGS()[4]);
                good = false;
            } else if (entry < min || entry > max) {
                showInvalidNumber(entry, min, max);
                good = false;
            }
        }
        return good;
    });
    if (result != mrCancel) {
        // Only the first count values are overwritten.
        std::copy(entries.begin(), entries.end(), values.begin());
    }
    return result;
}

int Txdlg::runPopIntegers(const std::vector<std::string>& titleMessages, int32_t min, int32_t max,
                          std::vector<int32_t>& values) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    return runPopIntegers(titleMessages, -1, -1, d.controlWidth, d.controlHeight, d.margin, min,
                          max, values);
}

int Txdlg::runPopString(const std::string& title, const std::string& message, int x, int y,
                        int controlWidth, int controlHeight, int marginArg, std::string& setValue) {
    // Enter stays with the input method in Asian languages.
    Prompt prompt(title, x, y, controlWidth, controlHeight, marginArg,
                  USING_ASIAN_LANGUAGE ? kDlgNoDefault : 0);
    Txdlg& d = *prompt.dialog;
    std::string entry = setValue;
    const int top = prompt.addMessage(message, controlHeight);
    TxEdit* edit = d.AddEdit(d.margin, top, d.Form->width() - 2 * d.margin, controlHeight, &entry);
    d.hugBorder(top + controlHeight);
    prompt.place();
    d.Form->setActiveControl(edit);
    // Shown once with no check loop, and the entry is kept only on mrOk, whereas the other prompts
    // keep it on any result other than mrCancel.
    const int result = d.showForm(true, false);
    if (result == mrOk) {
        setValue = entry;
    }
    return result;
}

int Txdlg::runPopString(const std::string& title, const std::string& message,
                        std::string& setValue) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    return runPopString(title, message, -1, -1, d.controlWidth, d.controlHeight, d.margin,
                        setValue);
}

int Txdlg::runComboList(const std::string& title, const std::string& message, int x, int y,
                        int controlWidth, int controlHeight, int marginArg,
                        const std::vector<std::string>& list, int32_t& setValue) {
    Prompt prompt(title, x, y, controlWidth, controlHeight, marginArg);
    Txdlg& d = *prompt.dialog;
    int32_t entry = setValue;
    const int top = prompt.addMessage(message, controlHeight);
    TxComboDrop* combo =
        d.AddComboBox(d.margin, top, d.Form->width() - 2 * d.margin, controlHeight, &entry);
    for (const auto& item : list) {
        combo->addItem(QString::fromStdString(item));
    }
    d.SetControlData();
    d.hugBorder(top + controlHeight);
    prompt.place();
    d.Form->setActiveControl(combo);
    const int result = d.showForm(true, false);
    if (result != mrCancel) {
        setValue = entry;
    }
    return result;
}

int Txdlg::runComboList(const std::string& title, const std::string& message,
                        const std::vector<std::string>& list, int32_t& setValue) {
    const TxdlgDefaults& d = TXDLG_DEFAULTS();
    return runComboList(title, message, -1, -1, d.controlWidth, d.controlHeight, d.margin, list,
                        setValue);
}

int Txdlg::runPopStrings(const std::string& title, std::vector<std::string>* questionsAnswers,
                         int clientWidth, int m) {
    if (!questionsAnswers) {
        return mrNone;
    }
    // A bare Txplatform window with fixed sizes: labels 66 high, edits 22 high, so each question
    // takes 88 + 3m pixels; with m 10 that is 118.
    Txplatform window(nullptr, title, 0, 0, clientWidth, 100, bsDialog);
    window.safeToFree = true;
    const int fieldWidth = clientWidth - 2 * m;
    int y = m;
    std::vector<TxEdit*> edits;
    for (const auto& question : *questionsAnswers) {
        QLabel* label = window.AddLabel(question, m, y, fieldWidth, 66);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        y += m + 66;
        // The edits are bound to nothing; their text is read straight from the controls after the
        // window closes.
        edits.push_back(window.AddEdit(m, y, fieldWidth, 22, static_cast<std::string*>(nullptr)));
        y += 2 * m + 22;
    }
    // The two buttons share the width left after five margins: clientWidth 400 and m 10 give 175
    // each, at x 20 and x 205.
    const int w = (clientWidth - 5 * m) / 2;
    window.AddButton(DLG_STRINGS()[2], 2 * m, y, w, 22, mrOk);
    window.AddButton(DLG_STRINGS()[3], 3 * m + w, y, w, 22, mrCancel);
    window.Form->resize(clientWidth, y + m + 22);
    window.centerOnScreen();
    if (!edits.empty()) {
        window.Form->setActiveControl(edits.front());
    }
    const int result = window.showForm(true, false);
    // The answers replace the questions in place; on any result but mrOk every entry becomes an
    // empty string.
    for (size_t i = 0; i < edits.size(); ++i) {
        (*questionsAnswers)[i] = result == mrOk ? edits[i]->text().toStdString() : std::string{};
    }
    return result;
}

void Txdlg::installPickerValueEntry() {
    // The hook first alters the shared dialog defaults (border style 0, the picker's background
    // colour), so the popup matches the picker, and then shows an integer prompt with margin 3
    // bounded by the picker's valMin and valMax.
    TIntPicker::valueEntry = [](TIntPicker& picker, int32_t& value) {
        TxdlgDefaults& defaults = TXDLG_DEFAULTS();
        defaults.borderStyle = 0;
        defaults.color = picker.bgColor();
        int x = -1, y = -1;
        // A picker that is its own top-level window leaves x and y at -1, so the prompt is
        // centred; otherwise the prompt opens at the picker's bottom-left corner in screen
        // coordinates.
        if (picker.window() != &picker) {
            const QPoint corner = picker.mapToGlobal(QPoint(0, picker.height()));
            x = corner.x();
            y = corner.y();
        }
        int32_t entered = value;
        const int result =
            runPopInteger("", picker.caption(), x, y, defaults.controlWidth, defaults.controlHeight,
                          3, picker.valMin(), picker.valMax(), entered);
        // Called after the popup closes and before the result is checked, so it runs whether the
        // user accepted or cancelled.
        setDefaultDialogParameters();
        if (result != mrOk)
            return false;
        // The picker's value changes only on mrOk; any other result returns false and leaves value
        // as it was.
        value = entered;
        return true;
    };
}
