// A list box showing the entries of an outside list that pass word filters;
// each shown row remembers its index in the outside list.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/list_filter.h"

class TFilteredListbox : public QListWidget {
  public:
    // `unfilteredItems` stays the caller's and must outlive the list box.
    TFilteredListbox(QWidget* owner, const std::vector<std::string>* unfilteredItems);

    int getFilteredIndex() const { return currentRow(); }
    // The selected entry's index in the outside list; `choice` when none.
    int getUnfilteredIndex() const;
    void setUnfilteredIndex(int index);
    int filteredCount() const { return count(); }
    int unfilteredCount() const { return static_cast<int>(unfilteredItems_->size()); }
    bool sortedList() const { return m_sorted; }
    void sortedList(bool value);
    // Typed words; those beginning with `excludeTag` exclude.
    void filterListAutoExclude(const std::string& text, char excludeTag);
    // Filters again with the words in force.
    void filterList();

    std::function<void()> onUserChangeSelection;
    char filterDelimiter = ' ';

  private:
    const std::vector<std::string>* unfilteredItems_;
    FilterWords words_;
    bool m_sorted = false;
    int choice_ = -1;
};
