// Notices for the fuzz targets: nothing is shown or kept, questions take the
// answer the target asks for and every other box its default.
#pragma once

#include "platform/user_notices.h"

class SilentNotices : public UserNotices {
  public:
    explicit SilentNotices(bool yes) : yes_(yes) {}
    void showMessage(std::string_view, std::string_view) override {}
    bool askYesNo(std::string_view, std::string_view) override { return yes_; }
    bool pauseBox(const PauseBox&) override { return true; }
    int yesNoBox(YesNoBox&) override { return yes_ ? kAnswerYes : kAnswerNo; }
    int twoButtonBox(const TwoButtonBox& box) override {
        return box.yesNo ? (yes_ ? kAnswerYes : kAnswerNo) : (yes_ ? kAnswerOk : kAnswerCancel);
    }
    int choiceBox(const ChoiceBox& box) override { return box.defaultChoice; }
    bool stringEntry(StringEntryBox&) override { return false; }
    int longTextBox(const LongTextBox&) override { return kAnswerOk; }
    void beep() override {}

  private:
    bool yes_;
};
