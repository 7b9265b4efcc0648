// The dialogs in which the user picks the program's language: the form that
// the language menu command opens, and a code-built chooser.
#pragma once

#include <QListWidget>
#include <cstdint>
#include <vector>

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
