// "Preferences": the general preferences, and a row of buttons that open
// the specialised option dialogs on top of it. "Preferences (2)" is the older
// dialog that is still reachable and stores nothing.
#pragma once

#include <string>

#include "ui/shell/base_forms_widget.h"
#include "ui/shell/bound_controls_widget.h"

class QCheckBox;

class TMISCDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TMISCDIALOG(QWidget* owner);
    ~TMISCDIALOG() override;

    void FormCreate();
    void SetupWindow();
    void OkPressed();
    void OKClick();
    void CancelClick();
    void HelpClick();
    // Every area button; the id says which dialog runs.
    void Prefs2Click(int id);

  private:
    void buildControls();
    Bindings bindings_;
    QCheckBox* syncCell_ = nullptr;
    QCheckBox* showTrackLabels_ = nullptr;
    QCheckBox* autoTrackLabels_ = nullptr;
};

class TPREFS2DIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TPREFS2DIALOG(QWidget* owner);
};

// True when closed with OK. A new number of undo levels rebuilds the undo
// store afterwards.
bool RunMiscDialog(QWidget* AParent);
bool RunPrefs2Dialog(QWidget* AParent);
