/*
 * Turns an exception that escapes event delivery or a registered thread into a modal error report.
 * CrashReportingApplication::notify passes event exceptions through DeliverReportingExceptions to
 * ExceptionHandler. InitializeHandler sends thread exceptions to ExceptionThreadHandler on the GUI
 * thread, and both paths meet in handle. Using the shared ExceptionShowing flag, handle lets one
 * report dialog run at a time and shows a plain message box otherwise. The dialog shows the short
 * message at once, builds the full report after it appears, and can copy, save or mail that
 * report.
 */
#include "ui/crash_report_dialog.h"

#include <cxxabi.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>
#include <typeinfo>

#include "core/crash_threads.h"
#include "core/error_log.h"
#include "core/flash_messages.h"
#include "core/machine_state.h"
#include "song/second_string_table.h"

// Points at the dialog only while ShowException runs its exec; null otherwise.
TExceptionDialog* TExceptionDialog::ExceptionDialog = nullptr;
// True while handle runs; a second exception in that time gets only the plain message box.
bool TExceptionDialog::ExceptionShowing = false;
// The address that SendBtnClick puts after mailto:.
std::string TExceptionDialog::CrashReportRecipient;

namespace {

const char* const kCaption = "Jamvera - application error";
const char* const kErrorMessage =
    "An exception error has occurred. You can continue to use the program, but should likely "
    "save your work and reboot program.\r\n\r\n";

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string ClassName(const std::type_info* type) {
    if (!type) {
        return "unknown exception object";
    }
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free releases it; if demangling fails, the
    // mangled name is shown.
    std::unique_ptr<char, decltype(&free)> plain(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &free);
    return status == 0 && plain ? plain.get() : type->name();
}

std::vector<std::string> ControlChain(QWidget* control) {
    std::vector<std::string> chain;
    // Innermost first: the focused widget, then each parent up to its window; with no focus the
    // chain is empty.
    for (QWidget* w = control; w; w = w->parentWidget()) {
        chain.push_back(std::string(w->metaObject()->className()) + " \"" +
                        w->objectName().toStdString() + "\"");
    }
    return chain;
}

QPushButton* button(const char* text, const char* hint) {
    auto* b = new QPushButton(text);
    b->setToolTip(hint);
    // Without auto-default, a button that has the focus does not take over Enter, which stays with
    // OK, the one default button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TExceptionDialog::TExceptionDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(kCaption);
    BevelDetails = new QFrame;
    BevelDetails->setFrameShape(QFrame::HLine);
    BevelDetails->setFrameShadow(QFrame::Sunken);
    SendBtn = button("Email Error Report to Vantorel Support",
                     "Send bug report using default mail client.");
    SaveBtn = button("Save Report to Log File", "Save bug report.");
    TextMemo = new QPlainTextEdit;
    TextMemo->setReadOnly(true);
    TextMemo->setToolTip("Use Ctrl+C to copy the report to the clipboard.");
    TextMemo->setFixedHeight(fontMetrics().height() * 5);
    OkBtn = button("OK", "");
    OkBtn->setDefault(true);
    DetailsBtn = button("Details >>", "Show or hide additional information.");
    DetailsBtn->setEnabled(false);
    DetailsMemo = new QPlainTextEdit;
    DetailsMemo->setReadOnly(true);
    DetailsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    DetailsMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ClipboardBtn = button("Copy Report to Clipboard", "");

    auto* icon = new QLabel;
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(15);
    top->addWidget(TextMemo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(SendBtn);
    buttons->addWidget(SaveBtn);
    buttons->addStretch(1);
    buttons->addWidget(DetailsBtn);
    buttons->addWidget(OkBtn);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ClipboardBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(BevelDetails);
    layout->addWidget(DetailsMemo, 1);
    layout->addLayout(bottom);

    // The filter sits on both memos and on the dialog, so Ctrl+C reaches eventFilter before the
    // memos' own copy.
    TextMemo->installEventFilter(this);
    DetailsMemo->installEventFilter(this);
    installEventFilter(this);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(DetailsBtn, &QPushButton::clicked, this,
            [this] { SetDetailsVisible(!FDetailsVisible); });
    connect(ClipboardBtn, &QPushButton::clicked, this, [this] { toClipboard(); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { SaveBtnClick(); });
    connect(SendBtn, &QPushButton::clicked, this, [this] { SendBtnClick(); });

    resize(620, 480);
    // Records 480 as the height to restore when the details are first opened; the next line then
    // collapses the dialog.
    FFullHeight = height();
    SetDetailsVisible(false);
}

namespace {

// The facts an exception object gives: its class and, for a real exception,
// its message.
CrashFacts FactsOf(std::exception_ptr e) {
    CrashFacts facts;
    try {
        // Rethrowing lets the catch clauses inspect the stored object; an object that is not a
        // std::exception leaves message empty.
        std::rethrow_exception(e);
    } catch (const std::exception& error) {
        facts.className = ClassName(&typeid(error));
        facts.message = error.what();
    } catch (...) {
        facts.className = ClassName(abi::__cxa_current_exception_type());
    }
    return facts;
}

// The application's own display: a plain message box; none for the silent
// abort.
void ShowPlainly(const CrashFacts& facts) {
    if (facts.className == "EAbort")
        return;
    // Without a message the class name is shown instead.
    QMessageBox::critical(nullptr, kCaption, q(facts.message.value_or(facts.className)));
}

}  // namespace

void TExceptionDialog::handle(CrashFacts facts) {
    // The report dialog runs its own event loop, so an exception raised while it is open comes
    // back here and is shown plainly.
    if (ExceptionShowing) {
        ShowPlainly(facts);
        return;
    }
    ExceptionShowing = true;
    // The guard clears the flag on every way out, including an exception thrown from
    // ShowException.
    struct Reset {
        ~Reset() { ExceptionShowing = false; }
    } reset;
    if (IsIgnoredExceptionClass(facts.className)) {
        ShowPlainly(facts);
        return;
    }
    ShowException(std::move(facts));
}

void TExceptionDialog::ExceptionHandler(std::exception_ptr e) {
    if (!e) {
        return;
    }
    CrashFacts facts = FactsOf(e);
    // Main-thread reports leave threadId at 0; ShowException fills in the main thread's id.
    facts.exceptionStack = CaptureStack(1);
    handle(std::move(facts));
}

void TExceptionDialog::ExceptionThreadHandler(std::exception_ptr e, const RegisteredThread& thread,
                                              const StackSnapshot& stack) {
    if (!e) {
        return;
    }
    CrashFacts facts = FactsOf(e);
    facts.threadId = thread.id;
    // The thread's name stands in when it has no info text.
    facts.threadInfo = thread.info.empty() ? thread.name : thread.info;
    facts.exceptionStack = stack;
    handle(std::move(facts));
}

void TExceptionDialog::InitializeHandler() {
    SetThreadExceptionHandler(
        [](std::exception_ptr e, const RegisteredThread& thread, const StackSnapshot& stack) {
            QCoreApplication* app = QCoreApplication::instance();
            // Without an application object there is no dialog to show, and the exception is
            // dropped.
            if (!app) {
                return;
            }
            auto show = [&] { ExceptionThreadHandler(e, thread, stack); };
            // A blocking queued call from the GUI thread to itself would deadlock, so that thread
            // shows the dialog directly. Capturing by reference holds because the worker stays
            // blocked until show has run.
            if (QThread::currentThread() == app->thread()) {
                show();
            } else {
                // The worker waits until the user has closed the dialog.
                QMetaObject::invokeMethod(app, show, Qt::BlockingQueuedConnection);
            }
        });
}

void TExceptionDialog::UnInitializeHandler() {
    SetThreadExceptionHandler(nullptr);
}

void TExceptionDialog::ShowException(CrashFacts facts) {
    // The dialog is owned here and deleted when ShowException returns.
    auto dialog = std::make_unique<TExceptionDialog>();
    ExceptionDialog = dialog.get();
    if (facts.threadId == 0) {
        facts.threadId = MainThreadId();
    }
    facts.activeControls = ControlChain(QApplication::focusWidget());
    const std::string text = facts.message
                                 ? TranslateException(facts.className, *facts.message, XLanguage)
                                 : facts.className;
    dialog->setShortMessage(CrashShortMessage(kErrorMessage, text));
    // Only the report header goes in now; CreateDetails appends the full report after the dialog
    // appears.
    dialog->DetailsMemo->setPlainText(
        q(CrashReportHeader(facts, QApplication::applicationName().toStdString(),
                            QApplication::applicationFilePath().toStdString())));
    dialog->facts_ = std::move(facts);
    dialog->exec();
    ExceptionDialog = nullptr;
}

void TExceptionDialog::setShortMessage(const std::string& text) {
    TextMemo->setPlainText(q(text));
}

void TExceptionDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (detailsCreated_) {
        return;
    }
    detailsCreated_ = true;
    // Send and Save stay disabled until the report exists, so neither acts on the header alone.
    SendBtn->setEnabled(false);
    SaveBtn->setEnabled(false);
    QApplication::beep();
    // The long report is built once the dialog is on screen.
    QTimer::singleShot(0, this, [this] { CreateDetails(); });
}

void TExceptionDialog::CreateDetails() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (QScreen* screen = this->screen()) {
            // display holds width, height and colour depth, in that order.
            facts_.display =
                std::vector<int>{screen->size().width(), screen->size().height(), screen->depth()};
        }
        facts_.mainThreadStack = CaptureStack(1);
        // The faulting thread's id is passed to CaptureRegisteredThreadStacks, next to the
        // main-thread stack captured above.
        facts_.otherThreads = CaptureRegisteredThreadStacks(facts_.threadId);
        DetailsMemo->appendPlainText(q(CreateCrashReport(facts_)));
        DetailsMemo->moveCursor(QTextCursor::Start);
        DetailsMemo->ensureCursorVisible();
        SendBtn->setEnabled(true);
        SaveBtn->setEnabled(true);
    } catch (...) {
        // The dialog is the last line of defence: a failing report still
        // leaves it usable.
    }
    // Reached after success or after a swallowed failure, so OK, Details and the cursor are
    // restored either way; Send and Save stay off if the report failed.
    OkBtn->setEnabled(true);
    DetailsBtn->setEnabled(true);
    OkBtn->setFocus();
    QApplication::restoreOverrideCursor();
}

std::string TExceptionDialog::GetReportAsText() const {
    // Copy, save and send all use exactly what the two memos show.
    return CrashReportText(TextMemo->toPlainText().toStdString(),
                           DetailsMemo->toPlainText().toStdString());
}

void TExceptionDialog::CopyReportToClipboard() {
    QApplication::clipboard()->setText(q(GetReportAsText()));
}

void TExceptionDialog::toClipboard() {
    CopyReportToClipboard();
    setWindowTitle(QString(kCaption) + " - report copied to the clipboard");
}

bool TExceptionDialog::SaveToLogFile(const std::string& fileName) {
    // Qualified with :: to call the free function; without it the name would mean this member and
    // recurse.
    return ::SaveToLogFile(fileName, GetReportAsText());
}

void TExceptionDialog::SaveBtnClick() {
    ::SaveToErrorLog(GetReportAsText());
    FlashMessage("Report added to " + ErrorLogPath(), 10000);
}

void TExceptionDialog::SendBtnClick() {
    // The default mail client gets the report through a mailto address.
    const std::string twoBreaks = "\r\n\r\n";
    const std::string body = "Dear Vantorel," + twoBreaks +
                             "Jamvera crashed while I was using it.  Here is what I was doing "
                             "when it crashed:" +
                             twoBreaks + srx(13093) + twoBreaks + GetReportAsText();
    const ProgramVersion v = JamveraVersion();
    // QUrlQuery and QUrl percent-encode the subject and body; the subject carries the program
    // version as major.minor.build.
    QUrl url("mailto:" + q(CrashReportRecipient));
    QUrlQuery query;
    query.addQueryItem("subject", QString("Jamvera for Windows Stack Trace Report - %1.%2.%3")
                                      .arg(v.major)
                                      .arg(v.minor)
                                      .arg(v.build));
    query.addQueryItem("body", q(body));
    url.setQuery(query);
    QDesktopServices::openUrl(url);
}

void TExceptionDialog::SetDetailsVisible(bool value) {
    FDetailsVisible = value;
    // Stripping the arrows before adding them keeps a single pair: "Details >>" becomes "Details",
    // then "<< Details".
    const QString base = DetailsBtn->text().remove('<').remove('>').trimmed();
    if (value) {
        DetailsBtn->setText("<< " + base);
        DetailsMemo->show();
        ClipboardBtn->show();
        // Expanded, the dialog may range from 100 pixels above the collapsed height up to the
        // screen's available height.
        setMinimumHeight(FNonDetailsHeight + 100);
        setMaximumHeight(screen() ? screen()->availableGeometry().height() : QWIDGETSIZE_MAX);
        resize(width(), FFullHeight);
    } else {
        // The dialog is still hidden during the constructor's call, so while FNonDetailsHeight is
        // 0 the 480 recorded there is kept rather than overwritten.
        if (isVisible() || FNonDetailsHeight != 0) {
            FFullHeight = height();
        }
        DetailsBtn->setText(base + " >>");
        DetailsMemo->hide();
        ClipboardBtn->hide();
        // Activating the layout first makes minimumSizeHint reflect the hidden memo; equal minimum
        // and maximum then lock the collapsed height.
        layout()->activate();
        FNonDetailsHeight = minimumSizeHint().height();
        setMinimumHeight(FNonDetailsHeight);
        setMaximumHeight(FNonDetailsHeight);
        resize(width(), FNonDetailsHeight);
    }
    DetailsMemo->setEnabled(value);
}

// The dialog sees Ctrl+C before its memos: without a selection in the
// report, the whole report is copied.
bool TExceptionDialog::eventFilter(QObject* watched, QEvent* event) {
    // A selection in the details memo lets the ordinary copy go ahead; returning true consumes the
    // key so that no memo copies as well.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) &&
        !DetailsMemo->textCursor().hasSelection()) {
        toClipboard();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool DeliverReportingExceptions(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (...) {
        TExceptionDialog::ExceptionHandler(std::current_exception());
        return false;
    }
}

bool CrashReportingApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverReportingExceptions([&] { return QApplication::notify(receiver, event); });
}
