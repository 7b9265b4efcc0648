/*
 * Runs the non-modal song memo window. The constructor builds a single row of controls above two
 * text boxes, restores the size and place stored in JVWI, and then calls FormCreate, SetupWindow
 * and PutMemoIn to fill the boxes from the current song. The window registers itself in
 * gMemoWindow behind two global hooks, so other code can store the memo or show the summary. The
 * Close button, Escape and the close box all pass through ClosePressed, which stores the memo and
 * sends the end message to GWindow. wmSize saves the window's geometry into JVWI and places the
 * two boxes.
 */
#include "ui/shell/song_memo_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/ansi_text.h"
#include "core/context_help.h"
#include "core/dialog_helpers.h"
#include "core/main_window_requests.h"
#include "core/message_boxes.h"
#include "core/program_launch.h"
#include "core/song_state_flags.h"
#include "core/string_lookup.h"
#include "platform/message_dispatch.h"
#include "song/pending_song_editing.h"
#include "song/settings/song_summary.h"
#include "ui/control_access_widget.h"
#include "ui/language_captions_widget.h"

#include "core/globals_gen.h"

namespace {

constexpr int kMemoLimit = 1999;
constexpr int kHelpTopic = 95;
constexpr int kTooBigMessage = 3452;
constexpr int kMinFontSize = 4;
constexpr int kMaxFontSize = 72;
constexpr UINT kEndSongMemoMessage = WM_USER + 30;
constexpr int kSummaryHook = 30;
// The window's frame as its stored outer size counts it.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 30;
// The designed outer size, for preferences that hold none.
constexpr int kDesignedWidth = 780;
constexpr int kDesignedHeight = 340;
constexpr int kRowTop = 6;
constexpr int kRowHeight = 24;
constexpr int kMemoButtonsLeft = 650;
constexpr int kMemoButtonWidth = 120;

// Set to the most recently built window, and cleared only by that same window's destructor. The
// hook lambdas reach the window through this pointer because they capture nothing.
TSONGMEMODIALOG* gMemoWindow = nullptr;

bool FileHasBytes(const std::string& name) {
    std::error_code ec;
    // With an error_code, file_size returns (uintmax_t)-1 on failure, which is greater than 0, so
    // the !ec test is what turns a missing file into false. An empty name is rejected before the
    // filesystem is touched.
    return !name.empty() && std::filesystem::file_size(name, ec) > 0 && !ec;
}

QString FromAnsi(const std::string& text) {
    return QString::fromStdU16String(strGUI(text));
}

// Songs keep their memo lines ended by CR LF; the box works with LF.
QString MemoFromSong(const std::string& text) {
    // Only CR LF pairs become LF; a lone CR is left as it is.
    return FromAnsi(text).replace("\r\n", "\n");
}

std::string MemoForSong(const QString& text) {
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    return strANSI(crlf.toStdU16String());
}

QPushButton* Button(QWidget* owner, int id, const char* caption, int left, int width) {
    auto* b = new QPushButton(caption, owner);
    SetControlId(b, id);
    b->setGeometry(left, kRowTop, width, kRowHeight);
    return b;
}

QCheckBox* Check(QWidget* owner, int id, const char* caption, int left, int width) {
    auto* c = new QCheckBox(caption, owner);
    SetControlId(c, id);
    c->setGeometry(left, kRowTop, width, kRowHeight);
    return c;
}

void Place(QWidget* w, const int r[4]) {
    w->setGeometry(r[0], r[1], r[2], r[3]);
}

}  // namespace

// Example for the designed 780 x 340 with the summary on: inner is 756 and height is 262, so the
// memo gets {8,35,378,262} and the summary gets {389,35,375,262}. With the summary off, the memo
// takes the full 756 and the summary is parked at x = -10000, out of sight.
MemoBoxes SongMemoBoxes(int outerWidth, int outerHeight, bool withSummary) {
    const int inner = outerWidth - 24;
    const int height = outerHeight - 78;
    if (withSummary)
        return {{8, 35, inner / 2, height}, {inner / 2 + 11, 35, inner / 2 - 3, height}};
    return {{8, 35, inner, height}, {-10000, 35, inner / 2 - 3, height}};
}

TSONGMEMODIALOG::TSONGMEMODIALOG(QWidget* owner) : TWLForm(owner) {
    setObjectName("SONGMEMODIALOG");
    setWindowTitle("Song Memo");
    setModal(false);
    // Stays above the main window without holding up its work.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    CloseButton = Button(this, 211, "Cl&ose", 8, 60);
    CloseButton->setDefault(true);
    UpdateButton = Button(this, 1201, "&Update", 72, 60);
    HelpButton = Button(this, 5, "&Help", 136, 60);
    BarSummaryButton = Button(this, 866, "Bar Summary", 200, 90);
    AutoOpen = Check(this, 233, "Auto-open", 300, 85);
    CloseWithPlay = Check(this, 377, "Close w/ play", 390, 105);
    SummaryBox = Check(this, 466, "Summary", 500, 80);
    SizeLabel = new QLabel("Size", this);
    SetControlId(SizeLabel, 812);
    SizeLabel->setGeometry(585, kRowTop, 28, kRowHeight);
    FontSizeEdit = new QLineEdit(this);
    SetControlId(FontSizeEdit, 813);
    FontSizeEdit->setGeometry(613, kRowTop, 32, kRowHeight);
    VideoMemoButton = Button(this, 445, "Video Memo (WMV)", kMemoButtonsLeft, kMemoButtonWidth);
    AudioMemoButton = Button(this, 654, "Audio Memo (WMA)", kMemoButtonsLeft, kMemoButtonWidth);
    VideoMemoButton->hide();
    AudioMemoButton->hide();
    // Designed outside the visible area; it has no work of its own.
    CancelButton = Button(this, 212, "&Cancel", -1000, 60);
    CancelButton->hide();

    Memo = new QPlainTextEdit(this);
    SetControlId(Memo, 200);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Summary = new QPlainTextEdit(this);
    SetControlId(Summary, 800);
    Summary->setReadOnly(true);

    connect(CloseButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::CloseClick);
    connect(UpdateButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::UpdateClick);
    connect(HelpButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::HelpClick);
    connect(AutoOpen, &QCheckBox::clicked, this, &TSONGMEMODIALOG::CheckBox1Click);
    connect(CloseWithPlay, &QCheckBox::clicked, this, &TSONGMEMODIALOG::CheckBox377Click);
    connect(SummaryBox, &QCheckBox::clicked, this, &TSONGMEMODIALOG::CheckBox2Click);
    connect(FontSizeEdit, &QLineEdit::textEdited, this, &TSONGMEMODIALOG::Edit1Change);
    connect(AudioMemoButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::Button1Click);
    connect(VideoMemoButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::Button2Click);
    connect(BarSummaryButton, &QPushButton::clicked, this, &TSONGMEMODIALOG::Button3Click);

    // A stored width of 200 or less, or a height of 120 or less, counts as "none stored". The
    // stored size is an outer size, so the frame is taken off: 780 x 340 becomes 772 x 310 inside.
    // The position is restored only when a usable width was stored.
    const int w = JVWI->SongMemoWidth > 200 ? JVWI->SongMemoWidth : kDesignedWidth;
    const int h = JVWI->SongMemoHeight > 120 ? JVWI->SongMemoHeight : kDesignedHeight;
    resize(w - kFrameWidth, h - kFrameHeight);
    if (JVWI->SongMemoWidth > 200)
        move(JVWI->SongMemoXPosition, JVWI->SongMemoYPosition);

    FormCreate();
    gMemoWindow = this;
    StoreMemoFromWindowHook = [] {
        // The store hook does nothing unless SongMemoWindow is nonzero, even while a window
        // exists.
        if (gMemoWindow && SongMemoWindow != 0)
            gMemoWindow->OkPressed();
    };
    ShowSummaryInWindowHook = [] {
        if (gMemoWindow)
            gMemoWindow->Summary->setPlainText(FromAnsi(SongSummaryText));
    };
}

TSONGMEMODIALOG::~TSONGMEMODIALOG() {
    // A window that has since been replaced in gMemoWindow leaves the newer window's hooks alone.
    if (gMemoWindow == this) {
        gMemoWindow = nullptr;
        StoreMemoFromWindowHook = nullptr;
        ShowSummaryInWindowHook = nullptr;
    }
}

void TSONGMEMODIALOG::FormCreate() {
    SetupWindow();
    // A translation may still name the old format of the audio memo.
    QString caption = AudioMemoButton->text();
    // Example: "Audio Memo (MP3)" keeps "Audio Memo (", gains "WMA)", and keeps whatever follows
    // the four replaced characters.
    const int mp3 = caption.indexOf("MP3)");
    if (mp3 >= 0)
        AudioMemoButton->setText(caption.left(mp3) + "WMA)" + caption.mid(mp3 + 4));
    // Connected after SetupWindow, so the first fill cannot mark the song changed. Later fills are
    // guarded by filling_.
    connect(Memo, &QPlainTextEdit::textChanged, this, &TSONGMEMODIALOG::callbackChangeMemo);
}

void TSONGMEMODIALOG::SetupWindow() {
    // 200 and 800 are the ids given to Memo and Summary. SetMemoFontSize runs afterwards, so the
    // stored point size is applied last.
    SetArialFont(this, 200);
    SetArialFont(this, 800);
    PutMemoIn();
    AutoOpen->setChecked(JVWI->AutoOpenMemoWindowForSongsWithMemos);
    CloseWithPlay->setChecked(JVWI->CloseMemoWhenPlayed);
    SummaryBox->setChecked(JVWI->MemoSummary);
    FontSizeEdit->setText(QString::number(JVWI->SongMemoFontSize));
    SetMemoFontSize();
    wmSize();
}

void TSONGMEMODIALOG::PutMemoIn() {
    // Focus is restored at the end unless a jukebox play is running, so refilling the window does
    // not pull the keyboard away.
    QWidget* focused = QApplication::focusWidget();
    // Filling the box is not an edit of the song.
    filling_ = true;
    Memo->setPlainText(MemoFromSong(GetSongMemo()));
    filling_ = false;
    // The cursor goes to the start, so the memo opens at its first line.
    QTextCursor start = Memo->textCursor();
    start.movePosition(QTextCursor::Start);
    Memo->setTextCursor(start);

    const bool audio = FileHasBytes(AudioMemoName());
    const bool haveVideo = FileHasBytes(VideoMemoPath());
    AudioMemoButton->setVisible(audio);
    VideoMemoButton->setVisible(haveVideo);
    // Help and Bar Summary are shown only when neither memo file has bytes.
    HelpButton->setVisible(!audio && !haveVideo);
    BarSummaryButton->setVisible(!audio && !haveVideo);
    // With both memo files present, the audio button sits 8 pixels right of the video button:
    // video spans 650..769, so audio starts at 778. Otherwise both buttons use x = 650.
    AudioMemoButton->move(
        haveVideo && audio ? VideoMemoButton->geometry().right() + 1 + 8 : kMemoButtonsLeft,
        kRowTop);
    if (audio || haveVideo) {
        const int right = (audio ? AudioMemoButton : VideoMemoButton)->geometry().right() + 1;
        // The window widens to 16 pixels past the last memo button. For example, audio at 778 ends
        // at 898, so the width must be at least 914.
        if (width() < right + 16)
            resize(right + 16, height());
    }
    PutSummary(true);
    if (focused && !DoingJukeBoxPlay)
        focused->setFocus();
}

void TSONGMEMODIALOG::PutSummary(bool UpdateToo) {
    if (!JVWI->MemoSummary)
        return;
    // UpdatePressed stores the memo, and OkPressed itself calls PutSummary(false). The summary is
    // therefore built and shown a second time below, and the false argument keeps this from
    // recursing.
    if (UpdateToo)
        UpdatePressed();
    ::PutSummary(false);
    ShowSummaryText();
}

void TSONGMEMODIALOG::ShowSummaryText() {
    Summary->setPlainText(FromAnsi(SongSummaryText));
}

void TSONGMEMODIALOG::OkPressed() {
    BadEntry = 0;
    // The limit is counted after LF becomes CR LF, so each line break uses two of the 1999 bytes.
    // Text over the limit is stored cut to its first 1999 bytes, and the whole box is then
    // selected so the user can shorten it.
    const std::string text = MemoForSong(Memo->toPlainText());
    SetSongMemo(std::string_view(text).substr(0, kMemoLimit));
    PutSummary(false);
    JVWHook(kSummaryHook, true, 0);
    if (text.size() > size_t(kMemoLimit)) {
        PauseMessage0(SR80(kTooBigMessage));
        Memo->setFocus();
        Memo->selectAll();
    }
}

void TSONGMEMODIALOG::UpdatePressed() {
    OkPressed();
}

void TSONGMEMODIALOG::ClosePressed() {
    OkPressed();
    // SendMessage returns only after the main window has handled the end message.
    SendMessage(GWindow, kEndSongMemoMessage, 0, 0);
}

void TSONGMEMODIALOG::CancelPressed() {
    // Cancel keeps the memo as well, exactly like Close.
    ClosePressed();
}

// The only way out that ends the window without storing the memo.
void TSONGMEMODIALOG::CloseCancelPressed() {
    SendMessage(GWindow, kEndSongMemoMessage, 0, 0);
}

void TSONGMEMODIALOG::CloseClick() {
    ClosePressed();
}

void TSONGMEMODIALOG::UpdateClick() {
    UpdatePressed();
}

void TSONGMEMODIALOG::HelpClick() {
    DisplayHelp(kHelpTopic);
}

void TSONGMEMODIALOG::reject() {
    // Escape works as the cancel button: the memo is kept and the window ends.
    CancelPressed();
}

void TSONGMEMODIALOG::closeEvent(QCloseEvent* event) {
    // The close box keeps what was typed as well: the edit has already
    // marked the song changed, so dropping it would lose the user's text.
    ClosePressed();
    event->accept();
}

void TSONGMEMODIALOG::CheckBox1Click() {
    JVWI->AutoOpenMemoWindowForSongsWithMemos = AutoOpen->isChecked();
}

void TSONGMEMODIALOG::CheckBox377Click() {
    JVWI->CloseMemoWhenPlayed = CloseWithPlay->isChecked();
}

void TSONGMEMODIALOG::CheckBox2Click() {
    // The layout is redone before the summary is filled, so turning the summary on shows the box
    // at once with current text.
    JVWI->MemoSummary = SummaryBox->isChecked();
    wmSize();
    if (JVWI->MemoSummary)
        PutSummary(false);
}

void TSONGMEMODIALOG::Edit1Change() {
    bool ok = false;
    // Connected to textEdited, so it sees only user typing, never setText. Text that is not a
    // number, or lies outside 4..72, is ignored and the previous size stays: typing "36" skips "3"
    // and applies 36.
    const int size = FontSizeEdit->text().trimmed().toInt(&ok);
    if (!ok || size < kMinFontSize || size > kMaxFontSize)
        return;
    JVWI->SongMemoFontSize = static_cast<uint8_t>(size);
    SetMemoFontSize();
}

void TSONGMEMODIALOG::SetMemoFontSize() {
    // Clamped because JVWI may hold any byte. setFont is called only on a real change.
    const int size = std::clamp<int>(JVWI->SongMemoFontSize, kMinFontSize, kMaxFontSize);
    for (QPlainTextEdit* box : {Memo, Summary}) {
        QFont f = box->font();
        if (f.pointSize() != size) {
            f.setPointSize(size);
            box->setFont(f);
        }
    }
}

void TSONGMEMODIALOG::RunMemoFile(const std::string& name) {
    Waiting(SR80(31293) + name);
    // The name is quoted so paths with spaces stay one argument. A result of 32 or less is
    // reported along with its number.
    const int64_t result = RunThisApplication(GWindow, AddQuotes(name));
    Waiting("");
    if (result <= 32)
        PauseMessage0(SR80(8080) + name + SR80(8455) + std::to_string(result));
}

void TSONGMEMODIALOG::Button1Click() {
    RunMemoFile(AudioMemoName());
}

void TSONGMEMODIALOG::Button2Click() {
    RunMemoFile(VideoMemoPath());
}

void TSONGMEMODIALOG::Button3Click() {
    DisplayBarSettingsSummary(true);
}

void TSONGMEMODIALOG::resizeEvent(QResizeEvent* event) {
    TWLForm::resizeEvent(event);
    wmSize();
}

void TSONGMEMODIALOG::wmSize() {
    // Stored sizes are outer sizes, the inverse of the constructor's subtraction. Only a visible,
    // normal window writes them, so hidden, minimized or maximized states never overwrite the
    // saved geometry. The boxes are laid out in every case.
    const int w = width() + kFrameWidth;
    const int h = height() + kFrameHeight;
    if (isVisible() && !isMinimized() && !isMaximized()) {
        JVWI->SongMemoXPosition = static_cast<int16_t>(frameGeometry().left());
        JVWI->SongMemoYPosition = static_cast<int16_t>(frameGeometry().top());
        JVWI->SongMemoWidth = static_cast<int16_t>(w);
        JVWI->SongMemoHeight = static_cast<int16_t>(h);
    }
    const MemoBoxes boxes = SongMemoBoxes(w, h, JVWI->MemoSummary);
    Place(Memo, boxes.memo);
    Place(Summary, boxes.summary);
}

void TSONGMEMODIALOG::callbackChangeMemo() {
    // Fills done by PutMemoIn are not edits. Every other change marks the song file dirty.
    if (!filling_)
        SetFileIsDirty(true);
}
