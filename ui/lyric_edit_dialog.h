// The "Edit Lyrics" dialog: the events of the lyric track with their times,
// edited one at a time through the single-event editor.
#pragma once

#include <cstdint>

#include "song/tracks/lyric_edit_list.h"
#include "ui/shell/base_forms_widget.h"

class QListWidget;
class QPushButton;

class TLYRICEDITDIALOG : public TWLForm {
    Q_OBJECT
  public:
    explicit TLYRICEDITDIALOG(QWidget* owner, LyricEventEditor editor = {});

    QListWidget* ListBoxID200;
    QPushButton* Edit;
    QPushButton* Insert;
    QPushButton* Append;
    QPushButton* Delete;
    QPushButton* EditNotes;
    QPushButton* Close;
    QPushButton* Help;
    QPushButton* Cancel;
    QPushButton* OK;

  private:
    void SetupWindow();
    void FillList();
    void EditPressed();
    void InsertPressed();
    void AppendPressed();
    void DeletePressed();
    LyricEventEditor editor_;
};

// 1 closed, 2 cancelled, 220 the user asked to edit notes. Owned by the main
// window when no parent is given.
int32_t RunLyricEditDialog(QWidget* parent);
