/*
 * Builds the chooser in code. The constructor creates every control at a placeholder position, and
 * callbackResize lays them out from the form size; a ResizeWatch filter reruns the layout on each
 * resize. Typing in the filter calls refresh, which narrows lb and updates the count label. Moving
 * the selection shows the entry's memo, and OK or a double click writes lb's unfiltered index
 * through choice.
 */
#include "ui/list_chooser_dialog.h"

#include <QEvent>
#include <algorithm>
#include <cmath>

#include "ui/dialog_geometry.h"
#include "ui/dialog_values.h"

namespace {

// Calls back on every resize of the watched window.
class ResizeWatch : public QObject {
  public:
    explicit ResizeWatch(std::function<void()> onResize) : onResize_(std::move(onResize)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            onResize_();
        }
        // Returning false lets the resize still reach the form.
        return false;
    }

  private:
    std::function<void()> onResize_;
};

// Passed to filterListAutoExclude as the tag that marks a word to exclude.
constexpr char kExcludeTag = '!';

}  // namespace

TSelectorDlg::TSelectorDlg(const std::vector<std::string>* items,
                           const std::vector<std::string>* memosArg, int32_t& choiceArg)
    : Txplatform(nullptr, DLG_STRINGS()[10], 50, 50, 960, 570, bsSizeable),
      memos(memosArg),
      choice(&choiceArg) {
    const int32_t last = static_cast<int32_t>(items->size()) - 1;
    *choice = std::clamp(*choice, -1, std::max(last, -1));
    // The memo column needs the wider minimum.
    Form->setMinimumSize(memos ? 530 : 330, 365);

    // The filter edit is bound to no string; its text is read straight from the widget.
    edtFilter = AddEdit(0, 0, 200, 22, static_cast<std::string*>(nullptr));
    lb = new TFilteredListbox(Form, items);
    // lb takes indexes into the full list, not into the filtered rows.
    lb->setUnfilteredIndex(*choice);
    lb->onUserChangeSelection = [this](QObject*) { callbackUserChangeSelection(); };
    QObject::connect(lb, &QListWidget::itemDoubleClicked, lb, [this] { callbackDblClick(); });
    btnOK = AddButton(DLG_STRINGS()[2], 0, 0, 80, 22, [this] { callbackOK(); });
    Form->setDefaultButton(btnOK);
    btnCancel = AddButton(DLG_STRINGS()[3], 0, 0, 80, 22, mrCancel);
    Form->setEscapeButton(btnCancel);
    btnShowAll = AddButton(DLG_STRINGS()[11], 0, 0, 0, 22, [this] { refresh(true); });
    // Fitted to its translated text plus 20 pixels.
    btnShowAll->setFixedWidth(btnShowAll->fontMetrics().horizontalAdvance(btnShowAll->text()) + 20);
    for (QPushButton* b : {btnOK, btnCancel, btnShowAll}) {
        // With no focus the buttons never take keyboard focus from the filter or the list.
        b->setFocusPolicy(Qt::NoFocus);
    }
    mmoMemo = AddMemo(0, 0, 100, 100);
    mmoMemo->setReadOnly(true);
    mmoMemo->setVisible(memos != nullptr);
    lblFilter = AddLabel(DLG_STRINGS()[12], 0, 0, 0, 0);
    lblMemo = AddLabel(DLG_STRINGS()[13], 0, 0, 0, 0);
    lblMemo->setVisible(memos != nullptr);
    lblItemCount = AddLabel(DLG_STRINGS()[14], 0, 0, 0, 0);

    // Every change of the filter text refilters at once.
    QObject::connect(edtFilter, &QLineEdit::textChanged, edtFilter, [this] { refresh(false); });
    showCount();
    // Shows the memo of the preselected entry.
    callbackUserChangeSelection();
    resizeWatch_ = std::make_unique<ResizeWatch>([this] { callbackResize(); });
    Form->installEventFilter(resizeWatch_.get());
    // The first layout runs here, because the watcher reacts only to resizes after installation.
    callbackResize();
    centerOnScreen();
    Form->setActiveControl(edtFilter);
}

TSelectorDlg::~TSelectorDlg() {
    if (Form) {
        // The filter is removed while Form still exists; resizeWatch_ is destroyed after this body
        // runs.
        Form->removeEventFilter(resizeWatch_.get());
    }
}

// The index written is into the full item list, so it stays valid whatever the filter shows.
void TSelectorDlg::callbackOK() {
    *choice = lb->getUnfilteredIndex();
    Form->done(mrOk);
}

void TSelectorDlg::callbackDblClick() {
    const QListWidgetItem* item = lb->currentItem();
    // Only a double click that leaves a selected current item, and only while choiceOnDoubleClick
    // is set.
    if (choiceOnDoubleClick && item && item->isSelected()) {
        callbackOK();
    }
}

void TSelectorDlg::callbackUserChangeSelection() {
    const int index = lb->getUnfilteredIndex();
    // Without memos or without a selection, the memo keeps its previous text.
    if (memos && index >= 0) {
        // Entries beyond the end of a short memo list have no description.
        const bool has = index < static_cast<int>(memos->size());
        mmoMemo->setPlainText(has ? QString::fromStdString((*memos)[index]) : QString());
    }
}

void TSelectorDlg::refresh(bool showAll) {
    if (showAll) {
        edtFilter->clear();  // filters again through its change event
        return;
    }
    lb->filterListAutoExclude(edtFilter->text().toStdString(), kExcludeTag);
    showCount();
}

void TSelectorDlg::showCount() {
    // The count is put in front of the same string that the label first showed.
    lblItemCount->setText(QString::number(lb->filteredCount()) +
                          QString::fromStdString(DLG_STRINGS()[14]));
    lblItemCount->adjustSize();
}

void TSelectorDlg::callbackResize() {
    const int m = 4;
    const int cw = Form->width();
    const int ch = Form->height();
    const bool memoShown = memos != nullptr;
    // At 960 by 570, the memo is 364 - 12 = 352 wide and 353 high.
    mmoMemo->resize(static_cast<int>(std::floor(cw * 0.38)) - 3 * m,
                    static_cast<int>(std::floor(ch * 0.62)));
    // The list takes what the memo leaves: 960 - 352 - 12 = 596, or 952 with no memos.
    const int listWidth = memoShown ? cw - mmoMemo->width() - 3 * m : cw - 2 * m;
    // OK and Cancel share the memo's width, or half the form without memos.
    const int pair = memoShown ? mmoMemo->width() : (cw - m) / 2;
    // Room is left for the filter row and the bottom row: with an edit of 22, 570 - 60 = 510.
    lb->resize(listWidth, ch - 2 * (edtFilter->height() + 2 * m));
    lblFilter->adjustSize();
    edtFilter->resize(listWidth - (btnShowAll->width() + lblFilter->width() + 2 * m),
                      edtFilter->height());
    for (QPushButton* b : {btnOK, btnCancel}) {
        // Each button is (352 - 4) / 2 = 174 wide in the example above.
        b->resize((pair - m) / 2, btnShowAll->height());
    }
    // Each move below places a control against one already placed, so this order must be kept.
    lblFilter->move(m, m);
    rightOf(edtFilter, lblFilter, alTop, m);
    rightOf(btnShowAll, edtFilter, alNone, m);
    // rightOf with alNone leaves the vertical position, so ShowAll is set to the top margin here.
    btnShowAll->move(btnShowAll->x(), m);
    rightOf(lblMemo, btnShowAll, alTop, m);
    belowOf(lb, edtFilter, alNone, m);
    // belowOf keeps x, so the list is moved to the left margin.
    lb->move(m, lb->y());
    belowOf(lblItemCount, lb, alLeft, m);
    rightOf(mmoMemo, lb, alTop, m);
    // Cancel is placed from the form edges, and OK beside it, so OK must follow Cancel.
    leftOf(btnCancel, m);
    aboveOf(btnCancel, m);
    leftOf(btnOK, btnCancel, alTop, m);
}
