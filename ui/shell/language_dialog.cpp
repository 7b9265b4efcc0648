#include "ui/shell/language_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ansi_text.h"
#include "core/context_help.h"
#include "core/machine_state.h"
#include "core/main_menu_items.h"
#include "core/string_lookup.h"
#include "ui/control_access_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/language_choice.h"

namespace {

constexpr int kListId = 101;
constexpr int kOkId = 1;
constexpr int kCancelId = 2;
constexpr int kHelpId = 5;
constexpr uint16_t kLanguageHelpTopic = 55;
constexpr int32_t kLanguageMenuCommand = 250;

QPushButton* AddButton(QHBoxLayout* row, int32_t text, int id) {
    auto* button = new QPushButton(QString::fromStdU16String(strGUI(SR80(text))));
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
    int selected = 0;
    for (size_t i = 0; i < languages_.size(); ++i) {
        list_->addItem(QString::fromStdU16String(strGUI(LanguageDialogEntryText(languages_[i]))));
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
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(help, &QPushButton::clicked, this, [] { HelpHook(kLanguageHelpTopic); });
}

void TLANGUAGEDIALOG::okClicked() {
    int row = list_->currentRow();
    if (row < 0)
        row = static_cast<int>(languages_.size()) - 1;
    ChangeProgramLanguage(languages_[static_cast<size_t>(row)]);
    done(mrOk);
}

int RunLanguageDialog(QWidget* parent) {
    int result = mrCancel;
    {
        TLANGUAGEDIALOG dialog(parent != nullptr ? parent : BandWindow);
        result = dialog.ShowModal();
    }
    MainMenuCaption(kLanguageMenuCommand, LanguageMenuCaption());
    return result;
}
