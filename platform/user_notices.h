// What logic tells or asks the user goes through this interface, so that the
// logic never needs a display: the Qt implementation shows message boxes, the
// headless one (the default) records them for tests and the automation path.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class UserNotices {
  public:
    virtual ~UserNotices() = default;
    // A message box with one OK button.
    virtual void showMessage(std::string_view text, std::string_view caption) = 0;
    // A yes/no question; true for yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;
};

// Records every message and answers questions with a preset answer.
class HeadlessUserNotices : public UserNotices {
  public:
    struct Entry {
        std::string text;
        std::string caption;
    };
    void showMessage(std::string_view text, std::string_view caption) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;

    std::vector<Entry> shown;
    bool answer = false;
};

// The notices in use; the headless one until a UI installs its own.
UserNotices& Notices();
// Installs `notices` (not owned); nullptr returns to the headless default.
void SetNotices(UserNotices* notices);
// The headless default, for tests to read what was shown.
HeadlessUserNotices& HeadlessNotices();
