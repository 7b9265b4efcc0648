// The list chooser: the user picks one entry of a long list, narrowed by a
// filter box, with an optional description of the highlighted entry.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/code_built_dialog.h"
#include "ui/filtered_listbox_widget.h"

class TSelectorDlg : public Txplatform {
  public:
    // `items` and `memos` (one text per entry, or null) stay the caller's.
    // `choice` is clamped into the list and written back; only OK writes it
    // again.
    TSelectorDlg(const std::vector<std::string>* items, const std::vector<std::string>* memos,
                 int32_t& choice);
    ~TSelectorDlg() override;

    void callbackOK();
    void callbackDblClick();
    void callbackUserChangeSelection();
    void refresh(bool showAll);
    void showCount();
    bool sortedList() const { return lb->sortedList(); }
    void sortedList(bool value) { lb->sortedList(value); }
    // Lays the controls out for the current client size.
    virtual void callbackResize();

    const std::vector<std::string>* memos;
    int32_t* choice;
    TxEdit* edtFilter;
    TFilteredListbox* lb;
    QPlainTextEdit* mmoMemo;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnShowAll;
    QLabel* lblFilter;
    QLabel* lblMemo;
    QLabel* lblItemCount;
    bool choiceOnDoubleClick = true;

  private:
    std::unique_ptr<QObject> resizeWatch_;
};
