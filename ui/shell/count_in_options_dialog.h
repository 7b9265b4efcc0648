// "Count-in and Metronome Options": how a song is counted in and how the
// metronome sounds and shows while recording and playing.
#pragma once

#include "ui/shell/base_forms_widget.h"
#include "ui/shell/bound_controls_widget.h"

class TCountInOptionsDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TCountInOptionsDialog(QWidget* owner);

    void FormCreate();
    void OKClick();
    void CancelClick();
    void HelpClick();
    void HelpVideoButtonClick();

    // The inverse of OmitLeadIn while the dialog is open.
    bool LeadInOK = false;

  private:
    void buildControls();
    Bindings bindings_;
};

// Shows the dialog modally; true when closed with OK. A change of the audible
// lead-in has the locked LiveKits drum part generated again.
bool RunCountInOptionsDialog(QWidget* AParent);
