// The user notices shown in the program's own boxes (Qt widgets).
#pragma once

#include <QPointer>

#include "platform/user_notices.h"

class QWidget;

// Texts and captions arrive as UTF-8. Boxes are modal; those the program
// owns by its main form belong to `parent` (may be null). They are always
// shown on the UI thread; another thread's call waits there.
class QtUserNotices : public UserNotices {
  public:
    explicit QtUserNotices(QWidget* parent = nullptr);
    void showMessage(std::string_view text, std::string_view caption) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;
    bool pauseBox(const PauseBox& box) override;
    int yesNoBox(YesNoBox& box) override;
    int twoButtonBox(const TwoButtonBox& box) override;
    int choiceBox(const ChoiceBox& box) override;
    bool stringEntry(StringEntryBox& box) override;
    int longTextBox(const LongTextBox& box) override;
    void beep() override;

  private:
    QPointer<QWidget> parent_;
};
