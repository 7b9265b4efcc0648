// The feature browser: a filterable list of the program's features with
// where each lives, a description, pictures and links; Do It returns the
// chosen feature so that the caller runs it.
#pragma once

#include "ui/shell/base_forms_widget.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

class TFBrowserDialog : public TWLForm {
    Q_OBJECT
  public:
    explicit TFBrowserDialog(QWidget* owner);
    void ReFillList();
    void DisplaySettings();
    void DoItClick();
    void RefreshClick();
    void ClearClick();

    QLineEdit* filter = nullptr;
    QListWidget* list = nullptr;
    QLabel* countLabel = nullptr;
    QGroupBox* group = nullptr;
    QPlainTextEdit* memo = nullptr;
    QLabel* values[4] = {};  // tool bar, hot key, main menu, other
    QLabel* pictures[3] = {};
    QPushButton* manual = nullptr;
    QPushButton* video = nullptr;
    QPushButton* doIt = nullptr;
    QLabel* developer = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int selectedPosition() const;
    void ListClick();
    void OpenLink(int cell);
};

// The chosen feature's number, or -1 (also when the browser is open already).
int RunFBrowserDialog(QWidget* parent);
