// "What Jamvera Add-ons do I have?": the add-on disks and sets that were
// found and those that were not. It only reads the installation.
#pragma once

#include <string>

#include "ui/shell/base_forms_widget.h"

class QPlainTextEdit;

// The maker's add-ons page; a setting.
extern std::string AddOnsWebPage;

class TADDONDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TADDONDIALOG(QWidget* owner);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QPlainTextEdit* memo(int id) const;
};

// True when the dialog closed with OK.
bool RunAddOnDialog(QWidget* parent);
