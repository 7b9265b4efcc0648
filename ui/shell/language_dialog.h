// The dialogs in which the user picks the program's language: the form that
// the language menu command opens, and a code-built chooser.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <vector>

#include "ui/code_built_dialog.h"
#include "ui/shell/base_forms_widget.h"

class QWidget;

class TLANGUAGEDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TLANGUAGEDIALOG(QWidget* owner = nullptr);
    // The listed language numbers, in list order.
    const std::vector<uint8_t>& LanguageArray() const { return languages_; }

  private:
    void okClicked();
    QListWidget* list_ = nullptr;
    std::vector<uint8_t> languages_;
};

// Runs the language dialog (owned by the main window when no parent is
// given), then renames the language menu item; the modal result.
int RunLanguageDialog(QWidget* parent);

// The code-built chooser: every installed language of the table. No command
// opens it.
class TJVlangdlg : public Txplatform {
  public:
    TJVlangdlg();
    static bool languageIsAvailable(int language);
    // Shows the chooser modally and, after a change, says when it takes
    // effect; the modal result (OK after a change, 8 when nothing changed).
    static int runDialog();

    TxListBox* lbLanguages = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    std::vector<uint8_t> languages;

  private:
    void okClicked();
};
