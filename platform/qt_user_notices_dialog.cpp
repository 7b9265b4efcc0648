/*
 * Implements the UserNotices interface with Qt dialogs. Each method wraps its box in a lambda, and
 * OnUiThread runs that lambda either directly on the UI thread or, from a worker thread, through a
 * blocking queued call to it. Plain messages and yes/no questions use QMessageBox through RunBox.
 * The program's own boxes go to the dialog functions along with the stored parent, which QPointer
 * turns into null once that widget is destroyed.
 */
#include "platform/qt_user_notices_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include "platform/message_box_dialog.h"
#include "platform/question_dialog.h"

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Widgets live on the UI thread only; a worker's call is handed over and
// waited for.
template <typename Show>
auto OnUiThread(Show show) {
    QCoreApplication* app = QCoreApplication::instance();
    // On the UI thread the box runs directly, because a blocking queued call to one's own thread
    // would never return.
    if (QThread::currentThread() == app->thread()) {
        return show();
    }
    decltype(show()) result{};
    // The worker blocks until the UI thread has run the lambda, so capturing show and result by
    // reference stays valid.
    QMetaObject::invokeMethod(
        app, [&] { result = show(); }, Qt::BlockingQueuedConnection);
    return result;
}

int RunBox(QWidget* parent, QMessageBox::Icon icon, std::string_view text, std::string_view caption,
           QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, FromUtf8(caption), FromUtf8(text), buttons, parent);
    // exec answers the value of the clicked standard button, such as QMessageBox::Yes, which
    // askYesNo compares against.
    return box.exec();
}

}  // namespace

QtUserNotices::QtUserNotices(QWidget* parent) : parent_(parent) {}

void QtUserNotices::showMessage(std::string_view text, std::string_view caption) {
    OnUiThread(
        [&] { return RunBox(parent_, QMessageBox::NoIcon, text, caption, QMessageBox::Ok); });
}

bool QtUserNotices::askYesNo(std::string_view text, std::string_view caption) {
    return OnUiThread([&] {
        return RunBox(parent_, QMessageBox::Question, text, caption,
                      QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    });
}

bool QtUserNotices::pauseBox(const PauseBox& box) {
    return OnUiThread([&] { return RunPauseBoxDialog(parent_, box); });
}

int QtUserNotices::yesNoBox(YesNoBox& box) {
    return OnUiThread([&] { return RunYesNoDialog(parent_, box); });
}

int QtUserNotices::twoButtonBox(const TwoButtonBox& box) {
    return OnUiThread([&] { return RunTwoButtonDialog(parent_, box); });
}

int QtUserNotices::choiceBox(const ChoiceBox& box) {
    // The choice box is the one dialog here that is given no parent.
    return OnUiThread([&] { return RunChoiceDialog(box); });
}

bool QtUserNotices::stringEntry(StringEntryBox& box) {
    return OnUiThread([&] { return RunStringEntryDialog(parent_, box); });
}

int QtUserNotices::longTextBox(const LongTextBox& box) {
    return OnUiThread([&] { return RunLongTextDialog(parent_, box); });
}

void QtUserNotices::beep() {
    OnUiThread([] {
        QApplication::beep();
        // A value is returned because OnUiThread declares a result of the lambda's return type,
        // which cannot be void.
        return 0;
    });
}
