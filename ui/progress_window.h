// Progress windows that long work on the UI thread shows, with a Cancel
// button the work polls through WantToAbort after letting messages run.
// Neither blocks the caller.
#pragma once

#include <QDialog>
#include <string>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class TProgress;

// Paints the button-face fade behind both progress windows.
class ProgressBackground : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// One text line and one bar of 0 to 100.
class TProgressForm : public ProgressBackground {
    Q_OBJECT
  public:
    explicit TProgressForm(QWidget* parent = nullptr);
    void OpenProgress(const std::string& text);
    void SetCaption(const std::string& text);
    void UpdateProgress(bool doProcessMessages);
    void CloseProgress();
    void AbortButtonClick();

    bool WantToAbort = false;
    int ProgressAmt = 0;
    QLabel* ProgressFileLabel;
    QProgressBar* ProgressBar1;
    QPushButton* AbortButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// Two independent levels (a batch and its current item), kept above other
// windows; visible while either level is open.
class TProgress2LevelForm : public ProgressBackground {
    Q_OBJECT
  public:
    explicit TProgress2LevelForm(QWidget* parent = nullptr);
    void OpenProgress1(const std::string& text, int max, bool cancelIsVisible);
    void UpdateProgress1(bool doProcessMessages, int amount);
    void CloseProgress1();
    void OpenProgress2(const std::string& text, int max, bool cancelIsVisible);
    void UpdateProgress2(bool doProcessMessages, int amount);
    void CloseProgress2();
    void SetCaption1(const std::string& text);
    void SetCaption2(const std::string& text);
    void AbortButtonClick();

    bool WantToAbort = false;
    bool Progress1IsOpen = false;
    bool Progress2IsOpen = false;
    int ProgressAmt1 = 0;
    int ProgressAmt2 = 0;

    struct Level {
        QFrame* bevel;
        QLabel* label;
        QProgressBar* bar;
    };
    Level levels[2];
    QPushButton* AbortButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void openLevel(int level, const std::string& text, int max, bool cancelIsVisible);
    void updateLevel(int level, bool doProcessMessages, int amount);
    void closeLevel(int level);
    bool& isOpen(int level) { return level == 0 ? Progress1IsOpen : Progress2IsOpen; }
    int& amount(int level) { return level == 0 ? ProgressAmt1 : ProgressAmt2; }
};

// The single two-level window, created on first use.
extern TProgress2LevelForm* Progress2LevelForm;
void PossiblyCreateProgress2LevelForm();

// A borderless, translucent window kept on top with a text line and a bar,
// shown and hidden by the progress value itself.
class TProgressWindow : public QWidget {
    Q_OBJECT
  public:
    explicit TProgressWindow(QWidget* owner);
    TProgressWindow(QWidget* owner, int w, int h);
    // `percent` is a fraction from 0 to 1; a non-empty `msg` replaces the
    // text line. Lets pending events run, so the window paints while the
    // caller keeps working.
    void SetPercent(float percent, const std::string& msg);
    // The shared window, made on first use and kept for the whole run.
    static TProgressWindow* defWin();

    QLabel* lbl = nullptr;
    TProgress* progBar = nullptr;
    bool autoShowHide = true;
    bool autoCursor = false;

  private:
    bool busyCursor_ = false;
};
