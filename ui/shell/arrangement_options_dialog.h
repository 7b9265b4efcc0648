// "Arrangement Options": the preferences that shape how arrangements are
// written and played. A few boxes store at once when clicked; Cancel keeps
// what they stored.
#pragma once

#include "ui/shell/base_forms_widget.h"
#include "ui/shell/bound_controls_widget.h"

class TArrangementOptionsDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TArrangementOptionsDialog(QWidget* owner);

    void DisplaySettings();
    void GetSettings();
    void EnableWoodShedTempo();
    void translate();

    void FormCreate();
    void OKClick();
    void CancelClick();
    void HelpClick();
    void Button1Click();  // Defaults
    void Button2Click();  // pick the fallback style
    void CheckBox2Click();
    void CheckBox4Click();
    void CheckBox6Click();
    void ComboBox3Change();
    void Edit5Change();

  private:
    void buildControls();
    Bindings bindings_;
    bool displaying_ = false;
};

// Shows the dialog modally; true when closed with OK.
bool RunArrangementOptionsDialog(QWidget* AParent);
