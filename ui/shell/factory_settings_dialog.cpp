/*
 * Builds the "Return to Factory Settings" dialog, turns its result into a reset choice, and passes
 * that choice to GoFactorySettingsChoice. The two reset buttons close the dialog with results 11
 * and 12, Cancel closes it with mrCancel, and Help stays open. RunFactorySettingsDialog maps the
 * results to 0, 1 or 2 and stores the inverse of the check box in FactoryAlsoWipeLLLKLocations.
 */
#include "ui/shell/factory_settings_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/context_help.h"
#include "core/language_table.h"
#include "core/program_language.h"
#include "core/string_lookup.h"
#include "song/pending_shell.h"
#include "song/second_string_table.h"
#include "ui/control_access_widget.h"
#include "ui/language_captions_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/factory_settings.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int kHelpTopic = 174;
constexpr int kPreserveFoldersId = 483;

QPushButton* AddButton(QWidget* form, QLayout* layout, const QString& text, int id) {
    auto* button = new QPushButton(text, form);
    // The id lets the language and control-access helpers find the button.
    SetControlId(button, id);
    layout->addWidget(button);
    return button;
}

}  // namespace

TFactorySettingsDialog::TFactorySettingsDialog(QWidget* owner) : TWLForm(owner) {
    setWindowTitle(QString::fromStdString(SR80(25153)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    Label1 = new QLabel(QString::fromStdString(SR80(23808)), this);
    SetControlId(Label1, 100);
    layout->addWidget(Label1);
    Button1 = AddButton(this, layout, QString::fromStdString(srx(13029)), 101);
    Button2 = AddButton(this, layout, QString::fromStdString(srx(13030)), 102);
    CheckBox1 = new QCheckBox(QString::fromStdString(srx(10060)), this);
    SetControlId(CheckBox1, kPreserveFoldersId);
    layout->addWidget(CheckBox1);
    auto* row = new QHBoxLayout();
    row->addStretch();
    Button3 = AddButton(this, row, QString::fromStdString(SR80(706)), 2);
    Button4 = AddButton(this, row, QString::fromStdString(SR80(707)), 5);
    layout->addLayout(row);
    // Each reset button ends the modal loop with its own result, which RunFactorySettingsDialog
    // maps to a choice.
    connect(Button1, &QPushButton::clicked, this, [this] { done(kResetMostResult); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kResetAllResult); });
    connect(Button3, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Help does not close the dialog.
    connect(Button4, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });
    if (programLanguageAsian())
        for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Button1),
                                 static_cast<QWidget*>(Button2)})
            AsianFontLabel(control);
    if (Japanese()) {
        for (QPushButton* button : {Button1, Button2}) {
            QFont font = button->font();
            font.setPointSize(12);
            button->setFont(font);
        }
    }
    // The box shows "preserve folders", the inverse of the stored wipe flag.
    CheckBox1->setChecked(!JVWI->FactoryAlsoWipeLLLKLocations);
}

int32_t RunFactorySettingsDialog(QWidget* aParent) {
    // With no parent given, BandWindow owns the dialog.
    TFactorySettingsDialog dialog(aParent ? aParent : BandWindow);
    const int result = dialog.ShowModal();
    // Cancel leaves the wipe flag untouched.
    if (result == mrCancel)
        return 0;
    JVWI->FactoryAlsoWipeLLLKLocations = !dialog.CheckBox1->isChecked();
    // Any other result also gives 0, but only after the check box has been stored.
    return result == kResetAllResult ? 2 : result == kResetMostResult ? 1 : 0;
}

void GoFactorySettings(bool sourceIsOpenPreferences) {
    // Opening a preferences file skips the dialog and runs as choice 1.
    const int32_t choice = sourceIsOpenPreferences ? 1 : RunFactorySettingsDialog(nullptr);
    GoFactorySettingsChoice(choice, sourceIsOpenPreferences);
}
