/*
 * Shows a filtered view of a caller-owned string list. Each row stores its original index under
 * Qt::UserRole so a selection maps back to the outside list. Filtering reruns when the words, the
 * sort flag or the parent change, and it reselects the remembered entry if that entry survives the
 * filter. choice_ keeps the last clicked or set index even while the filter hides it.
 */
#include "ui/filtered_listbox_widget.h"

#include <QKeyEvent>

TFilteredListbox::TFilteredListbox(QWidget* owner, const std::vector<std::string>* unfilteredItems)
    : QListWidget(owner), unfilteredItems_(unfilteredItems) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    // Only a click is the user's choice; arrow keys just move the highlight.
    connect(this, &QListWidget::itemClicked, this, [this] {
        // choice_ is updated before the callback runs, so the callback can read the new choice
        // through getUnfilteredIndex.
        choice_ = getUnfilteredIndex();
        if (onUserChangeSelection) {
            onUserChangeSelection(this);
        }
    });
    // An owner given here is the first parent, which shows the entries.
    filteredParent_ = parentWidget();
    filterList();
}

int TFilteredListbox::getFilteredIndex() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

int TFilteredListbox::getUnfilteredIndex() const {
    const int shown = getFilteredIndex();
    // With no row selected, choice_ answers, so a choice hidden by the filter is still reported.
    return shown < 0 ? choice_ : item(shown)->data(Qt::UserRole).toInt();
}

void TFilteredListbox::selectRow(int row) {
    if (row < 0) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

void TFilteredListbox::setUnfilteredIndex(int index) {
    if (index < -1 || index >= unfilteredCount()) {
        return;
    }
    choice_ = index;
    // Without a parent there are no rows; choice_ is kept and is reselected by the next filterList
    // that shows it.
    if (!parentWidget()) {
        return;
    }
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toInt() == index) {
            selectRow(row);
            return;
        }
    }
}

void TFilteredListbox::sortedList(bool value) {
    if (value != m_sorted) {
        m_sorted = value;
        filterList();
    }
}

void TFilteredListbox::filterList(const std::vector<std::string>& include,
                                  const std::vector<std::string>& exclude) {
    words_ = {include, exclude};
    filterList();
}

void TFilteredListbox::filterList(const std::string& includeWord, const std::string& excludeWord) {
    filterList(std::vector<std::string>{includeWord}, std::vector<std::string>{excludeWord});
}

void TFilteredListbox::filterListAuto(const std::string& includeText,
                                      const std::string& excludeText) {
    words_ = {SplitFilterWords(includeText, filterDelimiter),
              SplitFilterWords(excludeText, filterDelimiter)};
    filterList();
}

void TFilteredListbox::filterListAutoExclude(const std::string& text, char excludeTag) {
    words_ = AutoExcludeWords(text, filterDelimiter, excludeTag);
    filterList();
}

void TFilteredListbox::filterList() {
    if (!parentWidget()) {
        return;
    }
    // Read before clear(). If the remembered index is 7 and the filter keeps entries 2, 7 and 9,
    // then 7 lands at row 1 and is reselected. If 7 is filtered out, no row is selected, but
    // choice_ still holds 7 when 7 came from a click or from setUnfilteredIndex.
    const int remembered = getUnfilteredIndex();
    selectRow(-1);
    clear();
    int selected = -1;
    // unfilteredItems_ is dereferenced without a check, so it must be non-null once a parent
    // exists.
    for (int index : FilterEntries(*unfilteredItems_, words_, m_sorted)) {
        auto* row = new QListWidgetItem(QString::fromStdString((*unfilteredItems_)[index]), this);
        row->setData(Qt::UserRole, index);
        if (index == remembered) {
            selected = count() - 1;
        }
    }
    selectRow(selected);
}

void TFilteredListbox::keyPressEvent(QKeyEvent* e) {
    // Only Up and Down are handled here; every other key goes to QListWidget.
    const int step = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0) {
        QListWidget::keyPressEvent(e);
        return;
    }
    const int shown = getFilteredIndex();
    // With nothing selected, Down takes the first entry and Up stays put.
    const int next = shown < 0 ? (step > 0 ? 0 : -1) : shown + step;
    // Moving past either end does nothing. The key is accepted either way, so it does not travel
    // on to the parent.
    if (next >= 0 && next < count()) {
        selectRow(next);
    }
    e->accept();
}

void TFilteredListbox::changeEvent(QEvent* e) {
    QListWidget::changeEvent(e);
    // A new parent means rows can now be built, or must be rebuilt, so the list is filtered again.
    if (e->type() == QEvent::ParentChange && parentWidget() != filteredParent_) {
        filteredParent_ = parentWidget();
        filterList();
    }
}
