// The dialog the user gets when an exception escapes the program's own
// handling: a short message, a long technical report to show on demand,
// and buttons to copy it, add it to the error log or mail it.
#pragma once

#include <QApplication>
#include <QDialog>
#include <exception>
#include <functional>
#include <string>

#include "core/crash_report.h"
#include "core/crash_threads.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

class TExceptionDialog : public QDialog {
  public:
    explicit TExceptionDialog(QWidget* parent = nullptr);

    // The entry for an exception that reached the top: shows the dialog,
    // or the plain message box while a crash dialog is already up.
    static void ExceptionHandler(std::exception_ptr e);
    // The entry for an exception that escaped a registered worker thread,
    // called on the main thread with the thread and its stack.
    static void ExceptionThreadHandler(std::exception_ptr e, const RegisteredThread& thread,
                                       const StackSnapshot& stack);
    // At program start and end: worker threads' exceptions reach the dialog
    // on the main thread.
    static void InitializeHandler();
    static void UnInitializeHandler();
    // Fills the dialog with `facts` and shows it modally; frees it after.
    static void ShowException(CrashFacts facts);
    // The dialog being shown, or null.
    static TExceptionDialog* ExceptionDialog;
    static bool ExceptionShowing;
    // Where the Send button addresses the report; empty leaves it to the user.
    static std::string CrashReportRecipient;

    std::string GetReportAsText() const;
    void CopyReportToClipboard();
    void toClipboard();
    bool SaveToLogFile(const std::string& fileName);
    void SetDetailsVisible(bool value);
    // Builds the long report after the dialog appeared.
    void CreateDetails();
    bool detailsVisible() const { return FDetailsVisible; }

    QFrame* BevelDetails;
    QPushButton* SendBtn;
    QPushButton* SaveBtn;
    QPlainTextEdit* TextMemo;
    QPushButton* OkBtn;
    QPushButton* DetailsBtn;
    QPlainTextEdit* DetailsMemo;
    QPushButton* ClipboardBtn;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static void handle(CrashFacts facts);
    void SaveBtnClick();
    void SendBtnClick();
    void setShortMessage(const std::string& text);

    CrashFacts facts_;
    bool FDetailsVisible = false;
    bool detailsCreated_ = false;
    int FNonDetailsHeight = 0;
    int FFullHeight = 0;
};

// Runs `deliver`; an exception that escapes it goes to the crash dialog and
// counts as an event nobody handled, so the program goes on.
bool DeliverReportingExceptions(const std::function<bool()>& deliver);

// The program's application object: exceptions escaping event handlers reach
// the crash dialog instead of ending the program.
class CrashReportingApplication : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};
