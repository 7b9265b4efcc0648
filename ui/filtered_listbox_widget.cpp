#include "ui/filtered_listbox_widget.h"

TFilteredListbox::TFilteredListbox(QWidget* owner, const std::vector<std::string>* unfilteredItems)
    : QListWidget(owner), unfilteredItems_(unfilteredItems) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a click is the user's choice; arrow keys just move the highlight.
    connect(this, &QListWidget::itemClicked, this, [this] {
        choice_ = getUnfilteredIndex();
        if (onUserChangeSelection) {
            onUserChangeSelection();
        }
    });
    filterList();
}

int TFilteredListbox::getUnfilteredIndex() const {
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : choice_;
}

void TFilteredListbox::setUnfilteredIndex(int index) {
    if (index < -1 || index >= unfilteredCount()) {
        return;
    }
    choice_ = index;
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(Qt::UserRole).toInt() == index) {
            setCurrentRow(row);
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

void TFilteredListbox::filterListAutoExclude(const std::string& text, char excludeTag) {
    words_ = AutoExcludeWords(text, filterDelimiter, excludeTag);
    filterList();
}

void TFilteredListbox::filterList() {
    const int remembered = getUnfilteredIndex();
    clear();
    for (int index : FilterEntries(*unfilteredItems_, words_, m_sorted)) {
        auto* row = new QListWidgetItem(QString::fromStdString((*unfilteredItems_)[index]), this);
        row->setData(Qt::UserRole, index);
        if (index == remembered) {
            setCurrentItem(row);
        }
    }
}
