// "Message": a small box owned by the main window that shows a message while
// the program goes on working. The main window shows it with a text and hides
// it with an empty one; it is made once, hidden, and never freed before the
// main window.
#pragma once

#include <string>

#include "ui/shell/base_forms_widget.h"

class QLabel;
class QPushButton;

class TMODALMESSAGEDLG : public TWLForm {
    Q_OBJECT
  public:
    explicit TMODALMESSAGEDLG(QWidget* owner = nullptr);

    // Shows `text` (at most 255 characters) and paints the box at once.
    void Update(const std::string& text);
    void OKPressed();
    void CancelPressed();
    void SetupWindow();

    void FormCreate();
    void FormShow();
    void OKClick();
    void CancelClick();

    QLabel* LabelID200 = nullptr;
    QLabel* LabelID201 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

  private:
    void applyHeightRule();
};
