// The "Tip of the Day" dialog: one tip at a time, the next on request, and
// the two tip preferences.
#pragma once

#include "ui/shell/base_forms_widget.h"

class QCheckBox;
class QLabel;

class TTIPSDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TTIPSDIALOG(QWidget* owner);
    void NextTipClick();
    void OnlyVersionClick();
    void OKClick();

  private:
    QLabel* tip_;
    QCheckBox* atStartup_;
    QCheckBox* onlyVersion_;
};

// Runs the dialog modally (owned by the main form when no parent is given);
// the modal result.
int RunTipDialog(QWidget* parent);
// True when the dialog closed with OK and changed ShowTipsAtStartup.
bool ShowTipDialog(QWidget* parent);
