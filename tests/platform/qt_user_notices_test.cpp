/*
 * Checks the Qt notice dialogs by answering each real message box as it appears. A BoxAnswerer
 * polls for the active modal box, records its caption, text and thread, then clicks the chosen
 * button, which ends the blocking call under test. The tests cover plain messages, yes/no answers
 * and a question asked from a worker thread.
 */
#include "platform/qt_user_notices_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <memory>
#include <thread>

#include "qt_test_support.h"

namespace {

struct SeenBox {
    QString caption;
    QString text;
    bool onUiThread = false;
};

// Answers the next message box with `button` once it is up, and tells what it
// showed.
class BoxAnswerer {
  public:
    explicit BoxAnswerer(QMessageBox::StandardButton button) {
        poll_.callOnTimeout([this, button] {
            // Runs inside the nested loop of the blocking dialog call. Until the box is shown
            // there is no visible modal box, so the poll just tries again 5 ms later.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) {
                return;
            }
            seen = {box->windowTitle(), box->text(), QThread::currentThread() == qApp->thread()};
            // Stopped before the click, so the closing box cannot be seen and answered twice.
            poll_.stop();
            box->button(button)->click();
        });
        poll_.start(5);
    }
    SeenBox seen;

  private:
    QTimer poll_;
};

TEST(QtUserNotices, ShowsTheMessageWithItsCaption) {
    QtUserNotices notices;
    BoxAnswerer answerer(QMessageBox::Ok);
    notices.showMessage("Not enough memory for Sequencer tracks \xE2\x80\x93 caf\xC3\xA9",
                        "Jamvera");
    EXPECT_EQ(answerer.seen.caption, QString("Jamvera"));
    EXPECT_EQ(answerer.seen.text,
              QString::fromUtf8("Not enough memory for Sequencer tracks – café"));
}

TEST(QtUserNotices, AnswersYesOnlyForTheYesButton) {
    QtUserNotices notices;
    for (const auto& [button, expected] :
         {std::pair{QMessageBox::Yes, true}, std::pair{QMessageBox::No, false}}) {
        BoxAnswerer answerer(button);
        EXPECT_EQ(notices.askYesNo("Save changes?", "Question"), expected);
        EXPECT_EQ(answerer.seen.text, QString("Save changes?"));
        EXPECT_EQ(answerer.seen.caption, QString("Question"));
    }
}

TEST(QtUserNotices, AWorkerThreadsQuestionIsAskedOnTheUiThread) {
    QtUserNotices notices;
    BoxAnswerer answerer(QMessageBox::Yes);
    bool answer = false;
    bool finished = false;
    std::thread worker([&] {
        answer = notices.askYesNo("Overwrite the file?", "Jamvera");
        finished = true;
    });
    // The worker blocks in askYesNo while this thread runs the event loop, so the box can appear
    // here and be answered; join then waits for askYesNo to return.
    const bool shown = WaitUntil([&] { return !answerer.seen.text.isEmpty(); });
    worker.join();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(answer);
    EXPECT_TRUE(answerer.seen.onUiThread);
}

}  // namespace
