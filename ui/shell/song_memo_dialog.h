// "Song Memo": shows and edits the song's memo beside an optional read-only
// song summary, and plays an audio or video memo lying beside the song file.
// Not modal; the main window keeps one, refills it for each song and hides
// it, and never frees it while the program runs.
#pragma once

#include <string>

#include "ui/shell/base_forms_widget.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TSONGMEMODIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TSONGMEMODIALOG(QWidget* owner = nullptr);
    ~TSONGMEMODIALOG() override;

    void SetupWindow();
    void PutMemoIn();
    void OkPressed();
    void UpdatePressed();
    void ClosePressed();
    void CancelPressed();
    void CloseCancelPressed();
    void SetMemoFontSize();
    void PutSummary(bool UpdateToo);

    void FormCreate();
    void CloseClick();
    void UpdateClick();
    void HelpClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox377Click();
    void Edit1Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void wmSize();
    void callbackChangeMemo();

    QPlainTextEdit* Memo = nullptr;     // 200
    QPlainTextEdit* Summary = nullptr;  // 800
    QPushButton* CloseButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* UpdateButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QCheckBox* AutoOpen = nullptr;
    QCheckBox* CloseWithPlay = nullptr;
    QCheckBox* SummaryBox = nullptr;
    QLabel* SizeLabel = nullptr;
    QLineEdit* FontSizeEdit = nullptr;
    QPushButton* AudioMemoButton = nullptr;
    QPushButton* VideoMemoButton = nullptr;
    QPushButton* BarSummaryButton = nullptr;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void RunMemoFile(const std::string& name);
    void ShowSummaryText();
    bool filling_ = false;
};

// The outer size the window's layout works with, from its inner size, and
// the boxes' places for an outer size (left, top, width, height).
struct MemoBoxes {
    int memo[4];
    int summary[4];
};
MemoBoxes SongMemoBoxes(int outerWidth, int outerHeight, bool withSummary);
