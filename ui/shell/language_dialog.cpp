/*
 * Two dialogs that let the user pick the program's language, both built over language_choice.
 * TLANGUAGEDIALOG lists LanguageDialogChoices, preselects XLanguage, and on OK or a double-click
 * switches the language at once; RunLanguageDialog then renames the menu item. TJVlangdlg lists
 * LanguageChooserChoices, preselects programLanguageNumber, and on OK only writes the choice to
 * the ini file; runDialog then says when the choice takes effect. In both dialogs the language
 * vector runs parallel to the list rows, so a row index is also an index into that vector.
 */
#include "ui/shell/language_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ansi_text.h"
#include "core/code_page.h"
#include "core/context_help.h"
#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/machine_state.h"
#include "core/main_menu_items.h"
#include "core/string_lookup.h"
#include "platform/user_notices.h"
#include "ui/control_access_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/language_choice.h"
#include "ui/standard_dialog.h"

namespace {

constexpr int kListId = 101;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kHelpId = 5;
constexpr uint16_t kLanguageHelpTopic = 55;
constexpr int32_t kLanguageMenuCommand = 250;
constexpr int kClosedUnchanged = 8;
constexpr int32_t kLanguageCaption = 1776;

std::string Utf8(int32_t text) {
    return SR80Utf8(text);
}

QPushButton* AddButton(QHBoxLayout* row, int32_t text, int id) {
    auto* button = new QPushButton(QString::fromStdString(SR80Utf8(text)));
    SetControlId(button, id);
    row->addWidget(button);
    return button;
}

}  // namespace

TLANGUAGEDIALOG::TLANGUAGEDIALOG(QWidget* owner) : TWLForm(owner) {
    setWindowTitle("Language");
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    SetControlId(list_, kListId);
    list_->setMinimumSize(260, 200);
    layout->addWidget(list_);
    languages_ = LanguageDialogChoices();
    // Row 0, language 0, stays selected when the current language is not in the list.
    int selected = 0;
    for (size_t i = 0; i < languages_.size(); ++i) {
        list_->addItem(QString::fromStdString(LanguageDialogEntryText(languages_[i])));
        if (languages_[i] == XLanguage)
            selected = static_cast<int>(i);
    }
    list_->setCurrentRow(selected);
    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* ok = AddButton(row, 705, kOkId);
    QPushButton* cancel = AddButton(row, 706, kCancelId);
    QPushButton* help = AddButton(row, 707, kHelpId);
    layout->addLayout(row);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TLANGUAGEDIALOG::okClicked);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TLANGUAGEDIALOG::okClicked);
    // Cancel closes without touching the language.
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(help, &QPushButton::clicked, this, [] { HelpHook(kLanguageHelpTopic); });
}

void TLANGUAGEDIALOG::okClicked() {
    int row = list_->currentRow();
    // With no current row, the last listed language is taken.
    if (row < 0)
        row = static_cast<int>(languages_.size()) - 1;
    ChangeProgramLanguage(languages_[static_cast<size_t>(row)]);
    // The dialog returns OK even when the choice was the current language and nothing changed.
    done(mrOk);
}

int RunLanguageDialog(QWidget* parent) {
    int result = mrCancel;
    {
        TLANGUAGEDIALOG dialog(parent != nullptr ? parent : BandWindow);
        result = dialog.ShowModal();
    }
    // The caption is rebuilt whatever the result, Cancel included.
    MainMenuCaption(kLanguageMenuCommand, LanguageMenuCaption());
    return result;
}

TJVlangdlg::TJVlangdlg() : Txplatform(nullptr, Utf8(kLanguageCaption), 0, 0, 400, 450, bsDialog) {
    const int cw = Form->width();
    const int ch = Form->height();
    // The three buttons share the width left after four 4-pixel gaps; a 400-wide form gives 128
    // each.
    const int buttonWidth = (cw - 16) / 3;
    const int buttonTop = ch - 26;
    // Buttons are placed right to left, each one 4 pixels left of the previous; Help has an empty
    // handler.
    btnHelp = AddButton(Utf8(707), cw - 4 - buttonWidth, buttonTop, buttonWidth, 22, [] {});
    btnCancel =
        AddButton(Utf8(706), btnHelp->x() - 4 - buttonWidth, buttonTop, buttonWidth, 22, mrCancel);
    btnOK = AddButton(Utf8(705), btnCancel->x() - 4 - buttonWidth, buttonTop, buttonWidth, 22,
                      [this] { okClicked(); });
    // The list fills the form above the button row, leaving 34 pixels for it.
    lbLanguages = AddListBox(4, 4, cw - 8, ch - 34, nullptr);
    languages = LanguageChooserChoices();
    const int current = programLanguageNumber();
    for (size_t i = 0; i < languages.size(); ++i) {
        lbLanguages->addItem(QString::fromStdString(LanguageChooserEntryText(languages[i])));
        if (languages[i] == current)
            lbLanguages->setCurrentRow(static_cast<int>(i));
    }
    Form->setDefaultButton(btnOK);
    Form->setEscapeButton(btnCancel);
    Form->setActiveControl(lbLanguages);
    centerOnScreen();
}

bool TJVlangdlg::languageIsAvailable(int language) {
    return ::languageIsAvailable(language);
}

void TJVlangdlg::okClicked() {
    const int row = lbLanguages->currentRow();
    // With no row selected, the current language is used, so nothing counts as changed.
    const int chosen = row >= 0 ? languages[static_cast<size_t>(row)] : programLanguageNumber();
    const bool differs = chosen != programLanguageNumber() && chosen < kLanguageCount;
    // When the choice cannot be saved, the dialog stays open after the notice.
    if (differs && !WriteLanguageIni(chosen)) {
        Notices().showMessage("The language choice could not be saved in " + languageIni() + ".",
                              "");
        return;
    }
    // Closing with 8 tells runDialog that nothing changed, so no follow-up message is shown.
    Form->done(differs ? mrOk : kClosedUnchanged);
}

int TJVlangdlg::runDialog() {
    // A failed construction returns Cancel without showing anything.
    TJVlangdlg* dialog = Txplatform::construct<TJVlangdlg>();
    if (dialog == nullptr)
        return mrCancel;
    const int result = dialog->showForm(true, false);
    delete dialog;
    if (result == mrOk)
        Txdlg::runOK(Utf8(kLanguageCaption), Utf8(1626) + "\r\n" + Utf8(1968));
    return result;
}
