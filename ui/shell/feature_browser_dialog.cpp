/*
 * A dialog for browsing, filtering and picking feature records from gFeatures. Its state lives in
 * globals that outlive it: FBrowserFilterSTring holds the filter text and FBrowserChoice the
 * chosen record number. ReFillList rebuilds the list from the filtered lines and reselects the
 * chosen record through FBrowserIndexOfNum. DisplaySettings then shows that record's tab-separated
 * cells in the labels, memo, pictures and buttons. DoItClick stores the choice and closes with OK,
 * and RunFBrowserDialog returns FBrowserChoice, or -1 on cancel or re-entry.
 */
#include "ui/shell/feature_browser_dialog.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <optional>

#include "core/files/folder_lookup.h"
#include "core/flash_messages.h"
#include "core/message_boxes.h"
#include "core/pending_recorded_drums.h"
#include "core/program_launch.h"
#include "core/small_utilities.h"
#include "core/string_list8.h"
#include "song/second_string_table.h"
#include "ui/control_access_widget.h"
#include "ui/language_captions_widget.h"
#include "ui/shell/feature_catalogue.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

constexpr int kListId = 200;
constexpr int kCountId = 3422;
constexpr int kFirstCaption = 15225;
// String ids of the two notices shown when the feature list could not be loaded; each is followed
// by the file path.
constexpr int32_t kListEmpty = 15093;
constexpr int32_t kListMissing = 15092;
// Cells of a record the dialog shows.
constexpr int kValueCells[4] = {6, 5, 4, 7};
constexpr int kNameCell = 3;
constexpr int kIdCell = 1;
constexpr int kDescriptionCell = 8;
constexpr int kFirstPictureCell = 9;
constexpr int kManualCell = 12;
constexpr int kVideoCell = 13;
constexpr int kDoItAllowedCell = 14;
constexpr int kMenuCommandCell = 15;
constexpr int kCustomFunctionCell = 16;
constexpr int kPreMessageCell = 17;

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Captions in the order of the second table's numbers.
enum Caption {
    kToolbarLabel,
    kHotKeyLabel,
    kMainMenuLabel,
    kOtherLabel,
    kGroupCaption,
    kManualCaption,
    kVideoCaption,
    kDoItCaption,
    kCloseCaption,
    kRefreshCaption,
    kFilterCaption,
    kClearCaption,
    kWindowCaption,
};

QString CaptionText(Caption c) {
    return Q(srx(kFirstCaption + c));
}

// Buttons are 25 pixels tall. Auto-default is off so that only Do It, set as default, answers
// Enter.
QPushButton* Button(QWidget* parent, Caption caption, int x, int y, int w) {
    auto* b = new QPushButton(CaptionText(caption), parent);
    b->setGeometry(x, y, w, 25);
    b->setAutoDefault(false);
    return b;
}

// Strips one pair of surrounding quotes. A single '"' stays as it is, since the size must be at
// least 2.
std::string Unquoted(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    return text;
}

// A picture at its own size, or hidden when its file is missing.
void ShowPicture(QLabel* label, const std::string& cell) {
    // A cell that ProcessS reduces to nothing means no picture, and a name without a dot gets
    // ".bmp". An unresolved name or a failed load leaves a null pixmap, which hides the label.
    std::string name = ProcessS(cell).empty() ? std::string() : cell;
    if (!name.empty() && name.find('.') == std::string::npos)
        name += ".bmp";
    const auto file =
        name.empty() ? std::nullopt : ResolveBareName(FeatureBrowserGraphicsPathSlash(), name);
    QPixmap picture;
    if (file)
        picture.load(Q(file->string()));
    label->setPixmap(picture);
    label->setVisible(!picture.isNull());
}

}  // namespace

TFBrowserDialog::TFBrowserDialog(QWidget* owner) : TWLForm(owner) {
    // Fixed size with absolute geometry; the positions below assume these 1047x490 pixels.
    setFixedSize(1047, 490);
    setWindowTitle(CaptionText(kWindowCaption));
    auto* filterLabel = new QLabel(CaptionText(kFilterCaption), this);
    filterLabel->setGeometry(8, 10, 88, 22);
    filter = new QLineEdit(this);
    filter->setGeometry(100, 8, 231, 25);
    // The filter gets an event filter so that Up and Down move through the list while typing.
    filter->installEventFilter(this);
    auto* clear = Button(this, kClearCaption, 337, 8, 70);
    countLabel = new QLabel(this);
    countLabel->setGeometry(8, 37, 445, 18);
    SetControlId(countLabel, kCountId);
    list = new QListWidget(this);
    list->setGeometry(8, 58, 445, 246);
    SetControlId(list, kListId);
    for (int i = 0; i < 3; ++i) {
        pictures[i] = new QLabel(this);
        pictures[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // All three pictures are watched, but only clicks on pictures 1 and 2 are acted on.
        pictures[i]->installEventFilter(this);
    }
    pictures[1]->setGeometry(8, 312, 78, 78);
    pictures[2]->setGeometry(8, 396, 63, 46);
    const Caption labels[4] = {kToolbarLabel, kHotKeyLabel, kMainMenuLabel, kOtherLabel};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(CaptionText(labels[i]), this);
        label->setGeometry(90, 312 + 32 * i, 100, 30);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // As wide as the list leaves room for beside the captions.
        values[i] = new QLabel(this);
        values[i]->setGeometry(194, 312 + 32 * i, 259, 30);
        values[i]->setWordWrap(true);
        values[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    group = new QGroupBox(CaptionText(kGroupCaption), this);
    group->setGeometry(467, 8, 572, 111);
    memo = new QPlainTextEdit(group);
    memo->setGeometry(8, 22, 470, 81);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    manual = Button(group, kManualCaption, 486, 22, 78);
    video = Button(group, kVideoCaption, 486, 52, 78);
    pictures[0]->setGeometry(467, 127, 572, 310);
    auto* refresh = Button(this, kRefreshCaption, 8, 455, 80);
    developer = new QLabel(this);
    developer->setGeometry(100, 459, 600, 20);
    developer->setVisible(DebugVersion);
    doIt = Button(this, kDoItCaption, 859, 455, 88);
    doIt->setDefault(true);
    auto* close = Button(this, kCloseCaption, 951, 455, 88);

    // textEdited fires only for user edits, so the setText at the end of the constructor does not
    // refill; ReFillList is called explicitly there. The text is cut to 255 characters.
    connect(filter, &QLineEdit::textEdited, this, [this](const QString& text) {
        FBrowserFilterSTring = text.toStdString().substr(0, 255);
        ReFillList();
    });
    connect(clear, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(list, &QListWidget::itemClicked, this, [this] { ListClick(); });
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { DoItClick(); });
    connect(manual, &QPushButton::clicked, this, [this] { OpenLink(kManualCell); });
    connect(video, &QPushButton::clicked, this, [this] { OpenLink(kVideoCell); });
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshClick(); });
    connect(doIt, &QPushButton::clicked, this, [this] { DoItClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // Restores the filter from the previous opening of the dialog.
    filter->setText(Q(FBrowserFilterSTring));
    SetArialFont(this, kListId);
    ReFillList();
}

void TFBrowserDialog::showEvent(QShowEvent* event) {
    TWLForm::showEvent(event);
    filter->setFocus();
}

bool TFBrowserDialog::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down are always consumed; at either end of the list the selection simply stays put.
    if (watched == filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int row = selectedPosition() + (key == Qt::Key_Down ? 1 : -1);
            if (row >= 0 && row < list->count()) {
                list->setCurrentRow(row);
                ListClick();
            }
            return true;
        }
    }
    // A press on either small picture acts like Do It.
    if ((watched == pictures[1] || watched == pictures[2]) &&
        event->type() == QEvent::MouseButtonPress) {
        DoItClick();
        return true;
    }
    return TWLForm::eventFilter(watched, event);
}

int TFBrowserDialog::selectedPosition() const {
    // With no current row it uses the last row, or 0 for an empty list; e.g. 5 items give 4.
    const int row = list->currentRow();
    return row >= 0 ? row : std::max(0, list->count() - 1);
}

void TFBrowserDialog::ReFillList() {
    list->clear();
    const std::vector<std::string> lines = FBrowserFilteredLines();
    for (const std::string& line : lines)
        list->addItem(Q(line));
    // Reselects the remembered record at its row in the newly filtered list.
    if (FBrowserChoice >= 0)
        list->setCurrentRow(gFeatures.FBrowserIndexOfNum[FBrowserChoice]);
    countLabel->setText(Q(FBrowserCountText()));
    DisplaySettings();
}

void TFBrowserDialog::ListClick() {
    // The row position is turned back into a record number for the global choice.
    FBrowserChoice = FBrowserRecordAt(selectedPosition());
    DisplaySettings();
}

void TFBrowserDialog::DisplaySettings() {
    // An out-of-range choice uses an empty record, so every cell reads empty and the group keeps
    // its plain caption.
    const bool valid = FBrowserChoice >= 0 && FBrowserChoice < gFeatures.count();
    const std::string record = valid ? gFeatures.slFB[FBrowserChoice] : std::string();
    const std::string user = gFeatures.userString(FBrowserChoice);
    group->setTitle(valid ? Q(NthStringTab(record, kNameCell) + user) : CaptionText(kGroupCaption));
    for (int i = 0; i < 4; ++i)
        values[i]->setText(Q(NthStringTab(record, kValueCells[i])));
    memo->setPlainText(Q(Unquoted(NthStringTab(record, kDescriptionCell))));
    for (int i = 0; i < 3; ++i)
        ShowPicture(pictures[i], NthStringTab(record, kFirstPictureCell + i));
    manual->setEnabled(!ProcessS(NthStringTab(record, kManualCell)).empty());
    video->setEnabled(!ProcessS(NthStringTab(record, kVideoCell)).empty());
    // A record with no menu command but a custom function; Do It is allowed for it only in the
    // debug version.
    const bool kustom =
        ColumnInt(record, kMenuCommandCell) == 0 && ColumnInt(record, kCustomFunctionCell) != 0;
    doIt->setEnabled(valid && list->count() > 0 &&
                     (ColumnInt(record, kDoItAllowedCell) != 0 || (DebugVersion && kustom)));
    developer->setText(valid ? Q("Debug, ID=" + NthStringTab(record, kIdCell) +
                                 ",Name=" + NthStringTab(record, kNameCell) + user)
                             : QString());
}

void TFBrowserDialog::OpenLink(int cell) {
    // In the debug version, Shift with the manual button lists the Do It entries in a notepad
    // window instead of opening a link.
    if (cell == kManualCell && DebugVersion &&
        (QApplication::keyboardModifiers() & Qt::ShiftModifier)) {
        PauseMessage("Kustom type that in. PrintOutListOfDoIt");
        TStringList8 listing;
        for (const std::string& line : PrintOutListOfDoIt())
            listing.Add(line);
        NotePadTStringList(listing);
        return;
    }
    const std::string record = FBrowserChoice >= 0 && FBrowserChoice < gFeatures.count()
                                   ? gFeatures.slFB[FBrowserChoice]
                                   : std::string();
    // Opens the trimmed text of the given cell of the chosen record; with no valid choice the cell
    // text is empty.
    BrowseTo(0, Trim(NthStringTab(record, cell)));
}

void TFBrowserDialog::DoItClick() {
    // Saves the filter and choice before closing so that the caller and the next opening see them.
    // An empty list passes -1 to FBrowserRecordAt.
    FBrowserFilterSTring = filter->text().toStdString().substr(0, 255);
    FBrowserChoice = FBrowserRecordAt(list->count() > 0 ? selectedPosition() : -1);
    // The dialog is closed before the record's pre-message is shown.
    done(mrOk);
    if (FBrowserChoice >= 0 &&
        !NthStringTab(gFeatures.slFB[FBrowserChoice], kPreMessageCell).empty())
        PauseMessage(NthStringTab(gFeatures.slFB[FBrowserChoice], kPreMessageCell));
}

void TFBrowserDialog::RefreshClick() {
    // Clearing the flag makes FBrowserInit load the list again instead of keeping the loaded one.
    FBrowserInitted = false;
    FBrowserInit();
    ReFillList();
}

void TFBrowserDialog::ClearClick() {
    filter->clear();
    FBrowserFilterSTring.clear();
    ReFillList();
    filter->setFocus();
}

int RunFBrowserDialog(QWidget*) {
    // The flag blocks a second, nested run, which returns -1 at once.
    if (inRunFBrowserDialog) {
        if (DebugVersion)
            FlashMessage("RunFBrowserDialog is already running, no need to run twice", 10000);
        return -1;
    }
    inRunFBrowserDialog = true;
    FBrowserInit();
    // A failed load reports whether the file is missing or only empty, then shows the dialog
    // anyway.
    if (!FBrowserInitted) {
        const std::string path = FeatureBrowserTSV();
        std::error_code ec;
        const bool exists = std::filesystem::is_regular_file(path, ec);
        PauseMessage(srx(exists ? kListEmpty : kListMissing) + path);
    }
    int result = -1;
    {
        // The parent argument is not used; the dialog has no owner. The scope destroys it before
        // the re-entry flag is cleared.
        TFBrowserDialog dialog(nullptr);
        if (dialog.ShowModal() == mrOk)
            result = FBrowserChoice;
    }
    inRunFBrowserDialog = false;
    return result;
}
