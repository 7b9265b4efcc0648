/*
 * A modal dialog that lists the song's lyric events through the LyricEdit* functions. Edit, Insert
 * and Append pass editor_ to their Lyric*Pressed call, and every action ends in FillList, which
 * rebuilds the rows from LyricEditCount and ScrollListGetElement. The selected row and the top
 * scroll row live in the globals LyricEditCurrentNum and LyricEditScrollerTop. Close ends with
 * mrOk, Cancel with mrCancel, and Edit Notes with kEditNotesResult.
 */
#include "ui/lyric_edit_dialog.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/context_help.h"
#include "core/program_language.h"
#include "song/pending_notation_editing.h"
#include "ui/control_access_widget.h"
#include "ui/shell/band_window.h"

namespace {

// The dialog result of Edit Notes, also the button's control id.
constexpr int kEditNotesResult = 220;
constexpr int kHelpTopic = 115;
constexpr int kEventEditorHelp = 117;

}  // namespace

TLYRICEDITDIALOG::TLYRICEDITDIALOG(QWidget* owner, LyricEventEditor editor)
    : TWLForm(owner), editor_(std::move(editor)) {
    // Without an editor, events open in xEventEditScreen with the event editor help topic.
    if (!editor_)
        editor_ = [this](BigEvent& ev, int32_t position) {
            return xEventEditScreen(ev, gDialogHWnd, kEventEditorHelp, position);
        };
    setWindowTitle("Edit Lyrics");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);

    auto* headings = new QHBoxLayout();
    auto* time = new QLabel("Time", this);
    auto* lyrics = new QLabel("Lyrics", this);
    // Control ids let the control-access helpers find these widgets by number.
    SetControlId(time, 900);
    SetControlId(lyrics, 902);
    headings->addWidget(time);
    headings->addSpacing(48);
    headings->addWidget(lyrics);
    headings->addStretch();
    grid->addLayout(headings, 0, 0);

    ListBoxID200 = new QListWidget(this);
    SetControlId(ListBoxID200, 200);
    ListBoxID200->setMinimumSize(320, 260);
    grid->addWidget(ListBoxID200, 1, 0);

    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(6);
    // Creates a button, gives it its id and appends it to the column in call order.
    const auto add = [&](const char* text, int id) {
        auto* button = new QPushButton(text, this);
        SetControlId(button, id);
        buttons->addWidget(button);
        return button;
    };
    Edit = add("&Edit", 201);
    Insert = add("&Insert", 210);
    Append = add("&Append", 211);
    Delete = add("&Delete", 212);
    EditNotes = add("Edit &Notes..", 220);
    // The stretch pushes Close, Help, Cancel and OK to the bottom of the column.
    buttons->addStretch();
    Close = add("C&lose", 15);
    Help = add("&Help", 5);
    Cancel = add("&Cancel", 2);
    // The design keeps an OK button that does nothing of its own; Close ends
    // the dialog.
    OK = add("&OK", 1);
    OK->hide();
    grid->addLayout(buttons, 1, 1);

    // As default button, Close is the one that Enter presses.
    Close->setDefault(true);
    connect(Edit, &QPushButton::clicked, this, [this] { EditPressed(); });
    connect(ListBoxID200, &QListWidget::itemDoubleClicked, this, [this] { EditPressed(); });
    // Row -1, as when the list is cleared, leaves the stored current number unchanged.
    connect(ListBoxID200, &QListWidget::currentRowChanged, this, [](int row) {
        if (row >= 0)
            LyricEditCurrentNum = row;
    });
    connect(Insert, &QPushButton::clicked, this, [this] { InsertPressed(); });
    connect(Append, &QPushButton::clicked, this, [this] { AppendPressed(); });
    connect(Delete, &QPushButton::clicked, this, [this] { DeletePressed(); });
    // Ends the dialog so the caller can open note editing from the result.
    connect(EditNotes, &QPushButton::clicked, this, [this] { done(kEditNotesResult); });
    connect(Close, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Help, &QPushButton::clicked, this, [] { HelpHook(kHelpTopic); });
    connect(Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    // Runs last, because it fills the list that was just built.
    SetupWindow();
}

void TLYRICEDITDIALOG::SetupWindow() {
    // Opened before FillList, which reads the count.
    LyricEditOpen();
    // A fixed-pitch font lines characters up across rows, except in Japanese.
    if (!Japanese())
        ListBoxID200->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBoxID200->setFocus();
    FillList();
}

void TLYRICEDITDIALOG::FillList() {
    // Signals are blocked so the rebuild's row changes never reach the handler that writes
    // LyricEditCurrentNum.
    const QSignalBlocker quiet(ListBoxID200);
    ListBoxID200->clear();
    for (int32_t i = 0; i < LyricEditCount(); ++i)
        ListBoxID200->addItem(QString::fromStdString(ScrollListGetElement(i)));
    // A stored index past the new end is skipped, as after deleting the last row.
    if (LyricEditCurrentNum < ListBoxID200->count())
        ListBoxID200->setCurrentRow(LyricEditCurrentNum);
    if (LyricEditScrollerTop < ListBoxID200->count())
        ListBoxID200->scrollToItem(ListBoxID200->item(LyricEditScrollerTop),
                                   QAbstractItemView::PositionAtTop);
}

void TLYRICEDITDIALOG::EditPressed() {
    LyricEditPressed(editor_);
    FillList();
}

void TLYRICEDITDIALOG::InsertPressed() {
    LyricInsertPressed(editor_);
    FillList();
}

void TLYRICEDITDIALOG::AppendPressed() {
    LyricAppendPressed(editor_);
    FillList();
}

void TLYRICEDITDIALOG::DeletePressed() {
    // Delete acts on the list's current row, -1 when no row is current.
    LyricDeletePressed(ListBoxID200->currentRow());
    FillList();
}

int32_t RunLyricEditDialog(QWidget* parent) {
    // A null parent falls back to BandWindow.
    TLYRICEDITDIALOG dialog(parent ? parent : BandWindow);
    // Returns the dialog result, for example mrOk, mrCancel or kEditNotesResult.
    return dialog.ShowModal();
}
