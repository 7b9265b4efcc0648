// The crash report: its log format, the report a real fault leaves behind,
// and the dialog driven as a user would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <pthread.h>
#include <signal.h>

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/crash_report.h"
#include "core/crash_threads.h"
#include "core/error_log.h"
#include "core/scratch_folder.h"
#include "ui/crash_report_dialog.h"
#include "ui_test_support.h"

// Faults on purpose; outside any namespace so that its name is exported and
// must show in the report's stack.
__attribute__((noinline)) void JvDeliberateFault(volatile int* target) {
    *target = 1;
}

namespace {

// Returns the whole file byte for byte. A file that cannot be opened gives an empty string, so the
// finds that follow fail instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class CrashReport : public ScratchFolder {
  protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // Each test gets its own home through JAMVERA_HOME, so the error log and saved reports
        // land in the test's scratch folder.
        SetEnv("JAMVERA_HOME", (dir / "home").string());
        // The log's own folder is left for the report writers to make.
        std::filesystem::create_directories(dir / "home" / "Data");
    }
};

TEST_F(CrashReport, LogFileStartsWithMarkAndSeparatesReports) {
    const std::string log = Path("JVWERROR.LOG");
    // The trailing blanks check the writer's trimming, and the embedded CR LF checks its line
    // splitting. Both calls append to the same file.
    ASSERT_TRUE(SaveToLogFile(log, "First report   \r\nsecond line"));
    ASSERT_TRUE(SaveToLogFile(log, "Next report"));
    const std::string text = ReadAll(log);
    // Only the file's first write puts the three-byte mark at its start. The rest of the text is
    // parsed without it.
    ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
    const std::string rule(78, '=');
    std::vector<std::string> lines;
    std::istringstream in(text.substr(3));
    // Every line must end in CR before the LF that getline strips, so a line ending in a bare LF
    // fails here.
    for (std::string line; std::getline(in, line);) {
        ASSERT_FALSE(line.empty()) << "line without CR LF";
        ASSERT_EQ(line.back(), '\r');
        lines.push_back(line.substr(0, line.size() - 1));
    }
    // Each report starts with three header lines: a rule, a 78-character title line and another
    // rule. The second report also gets a blank separator. That gives 3 + 2 + 1 + 3 + 1 = 10
    // lines.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[1].size(), 78u);
    EXPECT_EQ(lines[1].substr(0, 2), "= ");
    EXPECT_EQ(lines[1].back(), '=');
    EXPECT_EQ(lines[2], rule);
    EXPECT_EQ(lines[3], "First report");  // trailing blanks go
    EXPECT_EQ(lines[4], "second line");
    EXPECT_EQ(lines[5], "");  // the second report is set apart
    EXPECT_EQ(lines[6], rule);
    EXPECT_EQ(lines[9], "Next report");
}

TEST(CrashReportText, ShortMessageAndTranslation) {
    struct Case {
        std::string className, message;
        int32_t language;
        std::string shown;
    };
    // The short message ends in exactly one period, and each LF becomes CR LF. With language 3 the
    // raw text of SIGSEGV or std::out_of_range is replaced by a fixed wording. Language 0 keeps
    // the message as it was raised.
    const Case cases[] = {
        {"std::runtime_error", "Disk full", 0, "Disk full."},
        {"std::runtime_error", "Ends already.", 0, "Ends already."},
        {"SIGSEGV", "Segmentation fault at 0x0", 0, "Segmentation fault at 0x0."},
        {"SIGSEGV", "Segmentation fault at 0x0", 3, "Access violation."},
        {"std::out_of_range", "vector::_M_range_check", 3, "List index out of bounds."},
        {"std::runtime_error", "two\nlines", 0, "two\r\nlines."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            CrashShortMessage("Lead: ", TranslateException(c.className, c.message, c.language)),
            "Lead: " + c.shown)
            << c.className << " " << c.message;
    }
    // A 400-character message is cut to 255 characters.
    EXPECT_EQ(TranslateException("x", std::string(400, 'a'), 0).size(), 255u);
}

// A child process faults for real; our handler must leave a report with the
// faulting procedure named in the log before the fault ends the process.
TEST_F(CrashReport, FaultInChildLeavesSymbolisedReportInErrorLog) {
    const std::string log = ErrorLogPath();
    // The fault runs in a child process because the handler lets the signal end the process after
    // writing the report.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstallCrashHandler();
        // A null target makes the write fault at address zero, which the report shows as (nil).
        // _exit is reached only if no fault happens, and the WIFSIGNALED check would then fail.
        JvDeliberateFault(nullptr);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the fault must still end the process";
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    const std::string report = ReadAll(log);
    EXPECT_NE(report.find("Exception class: SIGSEGV"), std::string::npos) << report;
    EXPECT_NE(report.find("Exception address: (nil)"), std::string::npos);
    const size_t stack = report.find("Exception stack\r\nStack list, generated ");
    ASSERT_NE(stack, std::string::npos) << report;
    // The frame must carry the demangled signature followed by an offset, which proves the stack
    // was symbolised. It must also come before the system section.
    const size_t frame = report.find("JvDeliberateFault(int volatile*) + $", stack);
    EXPECT_NE(frame, std::string::npos) << report;
    EXPECT_LT(frame, report.find("System   : Linux"));
    EXPECT_NE(report.find("List of loaded modules:"), std::string::npos);
}

// Waits for the long report, which is built after the dialog appears.
void WaitForDetails(TExceptionDialog* dialog) {
    // The save button is the ready signal for the long report. QTRY keeps the event loop running
    // for up to 5000 ms while it waits.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->SaveBtn->isEnabled(), 5000);
}

TEST_F(CrashReport, DialogShowsReportCopiesAndSavesIt) {
    std::string details, clipboard, caption;
    bool wasCollapsed = false;
    // The script steps act on the dialog while ExceptionHandler is showing it, and finished()
    // tells whether every step ran.
    ModalScript script({[&](QWidget* w) {
        auto* dialog = static_cast<TExceptionDialog*>(w);
        WaitForDetails(dialog);
        // The details pane starts hidden, and the button click that follows expands it.
        wasCollapsed = !dialog->DetailsMemo->isVisible();
        ClickButton(w, "Details >>");
        details = dialog->DetailsMemo->toPlainText().toStdString();
        dialog->OkBtn->setFocus();
        // Ctrl+C with focus on a button, not in a text, copies the full report. That report starts
        // with the general heading and includes the main thread ID.
        QTest::keyClick(dialog->OkBtn, Qt::Key_C, Qt::ControlModifier);
        clipboard = QApplication::clipboard()->text().toStdString();
        caption = dialog->windowTitle().toStdString();
        ClickButton(w, "Save Report to Log File");
        // The save button writes the report to the error log. Return then closes the dialog so
        // ExceptionHandler can return.
        PressKey(w, Qt::Key_Return);
    }});
    TExceptionDialog::ExceptionHandler(std::make_exception_ptr(std::runtime_error("Disk full")));
    ASSERT_TRUE(script.finished());
    EXPECT_TRUE(wasCollapsed);
    // Once the dialog has closed, neither the showing flag nor the static dialog pointer is left
    // set.
    EXPECT_FALSE(TExceptionDialog::ExceptionShowing);
    EXPECT_EQ(TExceptionDialog::ExceptionDialog, nullptr);
    EXPECT_NE(details.find("Exception class: std::runtime_error"), std::string::npos) << details;
    EXPECT_NE(details.find("Exception message: Disk full."), std::string::npos);
    EXPECT_NE(details.find("Call stack for main thread"), std::string::npos);
    // The stacks are resolved to procedure names.
    EXPECT_NE(details.find("] TExceptionDialog::ShowException(CrashFacts) + $"), std::string::npos)
        << details;
    EXPECT_EQ(clipboard.rfind("An exception error has occurred.", 0), 0u);
    EXPECT_NE(clipboard.find("Main thread ID = "), std::string::npos);
    // For a standard exception the caption differs from the plain caption that the thrown int
    // gets.
    EXPECT_NE(caption, "Jamvera - application error");
    const std::string log = ReadAll(ErrorLogPath());
    EXPECT_EQ(log.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_NE(log.find("Disk full."), std::string::npos);
    EXPECT_NE(log.find("Call stack for main thread"), std::string::npos);
}

TEST_F(CrashReport, NonExceptionObjectShowsItsClassAndSelectionCopiesOnlyItself) {
    std::string shortMessage, details, caption;
    ModalScript script({[&](QWidget* w) {
        auto* dialog = static_cast<TExceptionDialog*>(w);
        WaitForDetails(dialog);
        // Both texts are read before expanding, so the details already exist while the pane is
        // hidden.
        shortMessage = dialog->TextMemo->toPlainText().toStdString();
        details = dialog->DetailsMemo->toPlainText().toStdString();
        ClickButton(w, "Details >>");
        dialog->DetailsMemo->setFocus();
        dialog->DetailsMemo->selectAll();
        // With a selection in the details memo, Ctrl+C copies only that selection, so the
        // clipboard lacks the general heading.
        QTest::keyClick(dialog->DetailsMemo, Qt::Key_C, Qt::ControlModifier);
        caption = dialog->windowTitle().toStdString();
        PressKey(w, Qt::Key_Escape);
    }});
    // A thrown int has no message: its class is named int, and the details carry no message line.
    TExceptionDialog::ExceptionHandler(std::make_exception_ptr(42));
    ASSERT_TRUE(script.finished());
    EXPECT_NE(shortMessage.find("int."), std::string::npos) << shortMessage;
    EXPECT_EQ(details.find("Exception message:"), std::string::npos);
    EXPECT_EQ(caption, "Jamvera - application error");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString().find("An exception error"),
              std::string::npos);
}

// The collapsed height is the one the dialog has when first shown. A height the user picks while
// expanded must come back on the next expansion.
TEST_F(CrashReport, CollapsingKeepsTheExpandedHeight) {
    TExceptionDialog dialog;
    dialog.show();
    const int collapsed = dialog.height();
    dialog.SetDetailsVisible(true);
    // processEvents lets the size change take effect before the height is read.
    QApplication::processEvents();
    EXPECT_GT(dialog.height(), collapsed);
    dialog.resize(dialog.width(), collapsed + 300);
    QApplication::processEvents();
    const int chosen = dialog.height();
    dialog.SetDetailsVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(dialog.height(), collapsed);
    dialog.SetDetailsVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(dialog.height(), chosen);
}

}  // namespace

namespace {

TEST_F(CrashReport, ExceptionWhileDialogIsUpGetsPlainMessageBox) {
    QString secondTitle;
    bool secondIsCrashDialog = true;
    ModalScript script({[&](QWidget* w) {
                            WaitForDetails(static_cast<TExceptionDialog*>(w));
                            // The second exception is raised inside the first step, while the
                            // crash dialog is up. Its plain message box is handled by the second
                            // step before this call returns.
                            TExceptionDialog::ExceptionHandler(
                                std::make_exception_ptr(std::logic_error("Again")));
                            PressKey(w, Qt::Key_Escape);
                        },
                        [&](QWidget* w) {
                            secondTitle = w->windowTitle();
                            secondIsCrashDialog = dynamic_cast<TExceptionDialog*>(w) != nullptr;
                            PressKey(w, Qt::Key_Escape);
                        }});
    TExceptionDialog::ExceptionHandler(std::make_exception_ptr(std::runtime_error("First")));
    EXPECT_TRUE(script.finished());
    EXPECT_FALSE(secondIsCrashDialog);
    EXPECT_EQ(secondTitle, "Jamvera - application error");
}

}  // namespace

namespace {

TEST_F(CrashReport, ExceptionFromAnEventHandlerReachesTheDialog) {
    std::string shortMessage;
    ModalScript script({[&](QWidget* w) {
        shortMessage = static_cast<TExceptionDialog*>(w)->TextMemo->toPlainText().toStdString();
        PressKey(w, Qt::Key_Return);
    }});
    // The handler throws, so the exception goes to the dialog and false comes back. Without an
    // exception, the handler's own result passes through.
    const bool handled =
        DeliverReportingExceptions([]() -> bool { throw std::out_of_range("row 12 of 3"); });
    EXPECT_FALSE(handled);
    EXPECT_TRUE(script.finished());
    EXPECT_NE(shortMessage.find("row 12 of 3."), std::string::npos) << shortMessage;
    EXPECT_TRUE(DeliverReportingExceptions([] { return true; }));
}

}  // namespace

// A worker that waits in a function of its own, so that its name must show
// in the stack the report takes of it.
__attribute__((noinline)) void JvWorkerWaiting(std::atomic<bool>* stop) {
    // Polls every millisecond, so the thread is inside this function whenever its stack is taken.
    while (!stop->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

namespace {

// A registered worker, waiting until the test lets it go.
struct Worker {
    std::atomic<bool> stop{false};
    // The thread writes registered and id while the constructor polls them from the test thread,
    // hence the atomics.
    std::atomic<bool> registered{false};
    std::atomic<uint64_t> id{0};
    bool blockCapture = false;
    std::thread thread;
    Worker(std::string info, std::string name, bool block = false) : blockCapture(block) {
        thread = std::thread([this, info, name] {
            // Blocking every signal stops this thread from answering the stack capture, so it must
            // be left out of the report.
            if (blockCapture) {
                sigset_t all;
                sigfillset(&all);
                pthread_sigmask(SIG_BLOCK, &all, nullptr);
            }
            // The registration lasts as long as the thread body, so the thread unregisters on
            // return. The test checks this once the workers are gone.
            CrashThreadRegistration registration(info, name);
            // id is stored before registered is set, so the constructor can read it as soon as its
            // wait ends.
            id = CurrentThreadId();
            registered = true;
            JvWorkerWaiting(&stop);
        });
        // Waiting here ensures each worker is registered before the test counts them.
        while (!registered)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Worker() {
        // Setting stop first lets the polling loop end; otherwise join would wait forever.
        stop = true;
        thread.join();
    }
};

TEST(CrashThreads, ReportHoldsAStackOfEveryOtherRegisteredThread) {
    std::vector<ThreadStack> stacks;
    uint64_t busyId = 0, mutedId = 0, skippedId = 0;
    {
        Worker busy("Audio render", "render");
        Worker muted("Muted", "muted", true);  // never answers: left out
        Worker skipped("Failing", "failing");
        busyId = busy.id, mutedId = muted.id, skippedId = skipped.id;
        // The count is three because blocking signals does not stop the muted worker from
        // registering.
        EXPECT_EQ(RegisteredThreads().size(), 3u);
        // The capture leaves out the id passed in, and the muted worker cannot answer, so only the
        // busy worker's stack comes back.
        stacks = CaptureRegisteredThreadStacks(skipped.id);
    }
    EXPECT_TRUE(RegisteredThreads().empty());
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0].id, busyId);
    EXPECT_NE(busyId, mutedId);
    EXPECT_NE(busyId, skippedId);

    CrashFacts facts;
    // The skipped thread is marked as the faulting one, and the captured stacks are added as the
    // other threads. The report then gets a block for the busy worker.
    facts.threadId = skippedId;
    facts.otherThreads = stacks;
    const std::string report = CreateCrashReport(facts);
    // The block title is built from the thread ID, the registration info and the quoted name.
    const std::string title =
        "Call stack for thread " + std::to_string(busyId) + " Audio render \"render\"";
    const size_t at = report.find(title);
    ASSERT_NE(at, std::string::npos) << report;
    // The block is cut where the next detail block starts, so the stack checks stay within this
    // thread's section.
    const size_t end = report.find(NextDetailBlock(), at);
    const std::string block = report.substr(at, end - at);
    EXPECT_NE(block.find("Stack list, generated "), std::string::npos);
    EXPECT_NE(block.find("JvWorkerWaiting"), std::string::npos) << block;
    EXPECT_EQ(report.find("Muted"), std::string::npos);
    // Blocks for the other threads come after the exception thread ID and before the system
    // section.
    EXPECT_LT(report.find("Exception thread ID"), at);
    EXPECT_LT(at, report.find("System   :"));
}

TEST_F(CrashReport, WorkerThreadExceptionReachesTheDialogOnTheMainThread) {
    // The handler is installed only around this test and removed before the checks, so later tests
    // start without it.
    TExceptionDialog::InitializeHandler();
    std::string details;
    std::thread::id shownOn;
    ModalScript script({[&](QWidget* w) {
        auto* dialog = static_cast<TExceptionDialog*>(w);
        WaitForDetails(dialog);
        shownOn = std::this_thread::get_id();
        details = dialog->DetailsMemo->toPlainText().toStdString();
        PressKey(w, Qt::Key_Escape);
    }});
    std::atomic<bool> done{false}, escaped{false};
    uint64_t workerId = 0;
    std::thread worker([&] {
        // RunReportingThread returns false when the body throws, after the exception has been
        // handed on.
        escaped = !RunReportingThread("Style loader", "loader", [&] {
            workerId = CurrentThreadId();
            throw std::runtime_error("Style file damaged");
        });
        done = true;
    });
    // QTRY runs the event loop while waiting, which lets the main thread show the dialog for the
    // worker's exception.
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 10000);
    worker.join();
    TExceptionDialog::UnInitializeHandler();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(escaped);
    EXPECT_EQ(shownOn, std::this_thread::get_id());
    EXPECT_NE(details.find("Thread: Style loader"), std::string::npos) << details;
    EXPECT_NE(details.find("Exception thread ID = " + std::to_string(workerId)), std::string::npos);
    // An exception thrown in code has no fault address, unlike the signal case.
    EXPECT_EQ(details.find("Exception address"), std::string::npos);
    EXPECT_TRUE(RegisteredThreads().empty());
}

TEST_F(CrashReport, IgnoredClassesGetThePlainDisplay) {
    // The silent abort shows nothing at all.
    ModalScript none({});
    TExceptionDialog::ExceptionHandler(std::make_exception_ptr(EAbort()));
    EXPECT_EQ(TExceptionDialog::ExceptionDialog, nullptr);
    EXPECT_FALSE(TExceptionDialog::ExceptionShowing);

    // From here std::length_error gets a plain message box instead of the crash dialog, and the
    // showing flag never goes up.
    AddIgnoredExceptionClass("std::length_error");
    bool crashDialog = true;
    QString title;
    ModalScript plain({[&](QWidget* w) {
        crashDialog = dynamic_cast<TExceptionDialog*>(w) != nullptr;
        title = w->windowTitle();
        PressKey(w, Qt::Key_Escape);
    }});
    TExceptionDialog::ExceptionHandler(std::make_exception_ptr(std::length_error("too long")));
    EXPECT_TRUE(plain.finished());
    EXPECT_FALSE(crashDialog);
    EXPECT_FALSE(TExceptionDialog::ExceptionShowing);
}

}  // namespace
