/*
 * Shows the about box: the logo, a version memo, a team memo, a licence memo and buttons that open
 * web pages or ask for the updates dialog. The constructor builds the controls with placeholder
 * geometry; arrangeControls then places them from the logo's size, and fillMemos fills the texts
 * once the team memo's width is known. runDialog shows the box modally and deletes it. If the
 * Updates button closed it, runDialog opens the updates dialog only after that.
 */
#include "ui/shell/about_dialog.h"

#include <rubberband/RubberBandStretcher.h>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <cmath>

#include "core/code_page.h"
#include "core/files/folder_locations.h"
#include "core/language_table.h"
#include "core/program_language.h"
#include "core/program_launch.h"
#include "core/string_lookup.h"
#include "core/text_helpers.h"
#include "core/version_strings.h"
#include "song/pending_updates.h"
#include "song/second_string_table.h"
#include "ui/bitmap_wrapper.h"
#include "ui/shell/about_texts.h"
#include "ui/ui_glyphs.h"

namespace {

constexpr int kMargin = 2;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;
constexpr int kTeamMemoHeight = 270;
constexpr uint32_t kMemoColour = 0xF9F9F9;
constexpr TColor kMagenta = 0xFF00FF;

// The maker's addresses.
constexpr const char* kWebsite = "https://jamvera.org/";
constexpr const char* kForums = "https://jamvera.org/forum/";
constexpr const char* kVideos = "https://jamvera.org/videos/";
constexpr const char* kSupportMail = "mailto:support@jamvera.org";

// Texts of the second table and the data files are in the language's code
// page.
std::string Utf8(const std::string& text) {
    // Converts the language's code page to UTF-16 and then to UTF-8.
    return Utf16ToUtf8(DecodeCodePage(text, stringResCodePageID()));
}

// fontHeight is passed negative, so setPixelSize gets a positive size; -15 gives 15 pixels.
QPlainTextEdit* ReadOnlyMemo(Txplatform& dialog, int fontHeight) {
    QPlainTextEdit* memo = dialog.AddMemo(0, 0, 100, 100);
    memo->setReadOnly(true);
    memo->setFrameShape(QFrame::NoFrame);
    // The colour becomes six zero-padded hex digits, such as f9f9f9.
    memo->setStyleSheet(QString("QPlainTextEdit { background: #%1; }")
                            .arg(kMemoColour & 0xFFFFFF, 6, 16, QChar('0')));
    QFont font = memo->font();
    font.setPixelSize(-fontHeight);
    memo->setFont(font);
    return memo;
}

// The time-stretch library's version from its header, appended by AboutLicenceText to the
// library's licence line.
std::string StretchLibraryVersions() {
    return std::string("Rubber Band ") + RUBBERBAND_VERSION;
}

}  // namespace

TJVAboutDlg::TJVAboutDlg()
    : Txplatform(
          nullptr,
          SR80Utf8(37980) + (applicationRunningElevated() ? Utf8(srx(15173)) : std::string()), 0, 0,
          654, 700, bsDialog) {
    Form->setStyleSheet("TxForm { background: white; }");
    Tbmp* picture = nullptr;
    // Magenta pixels in the bitmap are treated as transparent.
    if (loadBmpFromResourcesDirectory(picture, "about.bmp", true, TTransparentMode::tmFixed,
                                      kMagenta))
        logo.reset(picture);
    else
        logo = std::make_unique<Tbmp>(200, 200, 0xFFFFFF, TPixelFormat::pf24bit);
    imgLogo = AddLabel("", 0, 0, logo->width(), logo->height());
    imgLogo->setPixmap(QPixmap::fromImage(logo->image()));
    imgLogo->setFixedSize(logo->width(), logo->height());

    mmoVersion = ReadOnlyMemo(*this, -15);
    mmoTeamVT = ReadOnlyMemo(*this, -11);
    mmoTeamVT->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoLGPL = ReadOnlyMemo(*this, -11);

    // Each call returns a closure that keeps its own address.
    const auto web = [](const char* address) { return [address] { XLaunchWebPage(address); }; };
    btnWebsite = AddButton(SR80Utf8(22701), 0, 0, kButtonWidth, kButtonHeight, web(kWebsite));
    btnForums = AddButton(SR80Utf8(22702), 0, 0, kButtonWidth, kButtonHeight, web(kForums));
    btnVideos = AddButton(SR80Utf8(22703), 0, 0, kButtonWidth, kButtonHeight, web(kVideos));
    btnTechSupport =
        AddButton(SR80Utf8(22704), 0, 0, kButtonWidth, kButtonHeight, web(kSupportMail));
    // Updates only sets a flag and closes the box; runDialog opens the updates dialog after this
    // box is gone.
    btnUpdates = AddButton(Utf8(srx(14087)), 0, 0, kButtonWidth, kButtonHeight, [this] {
        updatesWanted = true;
        Form->done(mrCancel);
    });
    btnClose = AddButton(Utf8(srx(14869)), 0, 0, kButtonWidth, kButtonHeight, mrCancel);
    Form->setEscapeButton(btnClose);
    Form->setActiveControl(btnClose);
    // Must come before fillMemos, which wraps the team text to the team memo's viewport width.
    arrangeControls();
    centerOnScreen();
    fillMemos();
}

TJVAboutDlg::~TJVAboutDlg() = default;

void TJVAboutDlg::arrangeControls() {
    const int clientWidth = Form->width();
    const int clientHeight = Form->height();
    imgLogo->move(kMargin, kMargin);
    // Left edge of the column right of the logo. With a 200-pixel logo and a 654-pixel form, right
    // is 204, memoWidth 448 and versionHeight 130.
    const int right = kMargin + logo->width() + kMargin;
    const int memoWidth = clientWidth - kMargin - right;
    const int versionHeight = static_cast<int>(std::nearbyint(0.65 * logo->height()));
    mmoVersion->setGeometry(right, kMargin, memoWidth, versionHeight);
    mmoTeamVT->setGeometry(right, kMargin + versionHeight + kMargin, memoWidth, kTeamMemoHeight);
    const int logoBottom = kMargin + logo->height() + kMargin;
    mmoLGPL->setGeometry(kMargin, logoBottom, logo->width(), clientHeight - kMargin - logoBottom);
    // The five link buttons stack below the team memo, each 32 pixels below the last. With the
    // numbers above, the memo ends at 403 and the first button is at 406.
    int y = mmoTeamVT->geometry().bottom() + 1 + kMargin;
    for (QPushButton* b : {btnWebsite, btnForums, btnVideos, btnTechSupport, btnUpdates}) {
        b->setGeometry(right, y, memoWidth, kButtonHeight);
        y += kButtonHeight + kMargin;
    }
    // Close sits in the bottom-right corner, as wide as the memo column.
    btnClose->setGeometry(clientWidth - kMargin - memoWidth, clientHeight - kMargin - kButtonHeight,
                          memoWidth, kButtonHeight);
}

void TJVAboutDlg::fillMemos() {
    QString version;
    for (const std::string& line : AboutVersionLines())
        version += QString::fromStdString(line) + "\n";
    mmoVersion->setPlainText(version.trimmed());

    const QFontMetrics metrics(mmoTeamVT->font());
    // Widths are measured in the team memo's own font, so the wrap matches what the memo shows.
    const TextMeasure measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    // Two average character widths are kept free so wrapped lines stay clear of the memo's edge.
    const int width = mmoTeamVT->viewport()->width() - 2 * metrics.averageCharWidth();
    const std::string team =
        AboutTeamText(ReadTextLines(jvDataPath() + "TeamVT.txt"), measure, width);
    mmoTeamVT->setPlainText(QString::fromStdString(Utf8(team)));

    const std::string notices =
        AboutLicenceText(ReadTextLines(jvDataPath() + "About2" + XLanguageFileChar() + ".txt"),
                         StretchLibraryVersions());
    mmoLGPL->setPlainText(QString::fromStdString(Utf8(notices)));
    // Moves each memo back to its start, so it opens showing the top of its text.
    for (QPlainTextEdit* memo : {mmoVersion, mmoTeamVT, mmoLGPL})
        memo->moveCursor(QTextCursor::Start);
}

void TJVAboutDlg::runDialog() {
    bool updates = false;
    {
        // When construct returns null, no box is shown and no updates dialog follows.
        TJVAboutDlg* dialog = Txplatform::construct<TJVAboutDlg>();
        if (dialog == nullptr)
            return;
        dialog->showForm(true, false);
        // Read before the delete, which frees the dialog and the flag with it.
        updates = dialog->updatesWanted;
        delete dialog;
    }
    if (updates)
        TUpdatesDialog::RunDialog();
}
