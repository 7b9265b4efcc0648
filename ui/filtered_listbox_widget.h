// A list box showing the entries of an outside list that pass word filters;
// each shown row remembers its index in the outside list. Nothing is shown
// until a filter runs while the list box has a parent.
#pragma once

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "ui/list_filter.h"

class TFilteredListbox : public QListWidget {
    Q_OBJECT
  public:
    // `unfilteredItems` stays the caller's and must outlive the list box.
    TFilteredListbox(QWidget* owner, const std::vector<std::string>* unfilteredItems);

    // The selected shown position; -1 for none.
    int getFilteredIndex() const;
    // The selected entry's index in the outside list; `choice` when none.
    int getUnfilteredIndex() const;
    // Ignored outside -1 .. unfilteredCount() - 1; selects the entry when it
    // is shown, else leaves the selection as it is.
    void setUnfilteredIndex(int index);
    int filteredCount() const { return count(); }
    int unfilteredCount() const { return static_cast<int>(unfilteredItems_->size()); }
    bool sortedList() const { return m_sorted; }
    void sortedList(bool value);

    // The words become the words in force, then the list is filtered.
    void filterList(const std::vector<std::string>& include,
                    const std::vector<std::string>& exclude);
    // One include and one exclude word, taken as they are (an empty exclude
    // word hides everything).
    void filterList(const std::string& includeWord, const std::string& excludeWord);
    // Typed texts, split at `filterDelimiter`.
    void filterListAuto(const std::string& includeText, const std::string& excludeText);
    // Typed words; those beginning with `excludeTag` exclude.
    void filterListAutoExclude(const std::string& text, char excludeTag);
    // Filters again with the words in force.
    void filterList();

    // Called when the user clicks an entry (not for arrow keys).
    std::function<void(QObject* sender)> onUserChangeSelection;
    char filterDelimiter = ' ';

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

  private:
    void selectRow(int row);

    const std::vector<std::string>* unfilteredItems_;
    FilterWords words_;
    bool m_sorted = false;
    int choice_ = -1;
    const QWidget* filteredParent_ = nullptr;
};
