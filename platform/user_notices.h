// What logic tells or asks the user goes through this interface, so that the
// logic never needs a display: the Qt implementation shows the program's
// boxes, the headless one (the default) records them for tests. Texts arrive
// as UTF-8; the logic has already chosen every text the box shows (captions,
// translated button texts), so the boxes only lay them out and answer.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The answer codes of the system's message boxes, which the program keeps.
inline constexpr int kAnswerOk = 1;
inline constexpr int kAnswerCancel = 2;
inline constexpr int kAnswerYes = 6;
inline constexpr int kAnswerNo = 7;

// The one-button message; a big box holds texts of more than four lines.
struct PauseBox {
    std::string caption;  // empty keeps the designed "Message"
    std::string text;
    bool big = false;
    bool systemFont = false;  // the big box shows its text in the "System" font
};

// A yes/no question with a Cancel button: the plain form, the form with the
// caller's button texts and the form with a don't-ask-again check box.
struct YesNoBox {
    enum class Form { Plain, Custom, DontAskAgain };
    Form form = Form::Plain;
    std::string caption;  // empty keeps the designed "? Question"
    std::string text;
    bool yesIsDefault = true;
    std::string yesText = "&Yes";
    std::string noText = "&No";
    std::string dontAskAgainText;
    bool dontAskAgain = false;  // the check box, in and out
    bool stacked = false;       // the custom buttons one above the other, 260 wide
};

// The question window with two buttons of the caller's choosing, of equal
// width; Escape does nothing there.
struct TwoButtonBox {
    std::string caption;
    std::string text;
    std::string firstText;
    std::string secondText;
    bool yesNo = true;  // answers Yes/No (6, 7) instead of OK/Cancel (1, 2)
    int width = 0;      // 0 keeps the designed size
    int height = 0;
};

// Up to four labelled choices; an empty third or fourth hides its button.
struct ChoiceBox {
    std::string text;
    std::array<std::string, 4> choices;
    bool allowCancel = true;
    int defaultChoice = 1;
    std::string cancelText = "Cancel";
};

// The string-entry box: a prompt and one field of at most `size` characters.
struct StringEntryBox {
    std::string caption;
    std::string prompt;
    std::string text;  // in: the field's first text; out: what was entered
    int size = 80;
    bool noHighlight = false;  // caret at the start instead of all selected
    std::string okText = "&OK";
    std::string cancelText = "&Cancel";
};

// A report of any length in a large scrolling memo, with an optional button
// that opens a web page while the box stays open.
struct LongTextBox {
    std::string caption;
    std::string text;
    std::string linkText;  // empty: no link button
    std::function<void()> openLink;
    std::string frameText = "Memo";
    std::string closeText = "Cl&ose";
};

class UserNotices {
  public:
    virtual ~UserNotices() = default;
    // A message box with one OK button.
    virtual void showMessage(std::string_view text, std::string_view caption) = 0;
    // A yes/no question; true for yes.
    virtual bool askYesNo(std::string_view text, std::string_view caption) = 0;

    // True when closed with OK, false with Escape or the close icon.
    virtual bool pauseBox(const PauseBox& box) = 0;
    // kAnswerYes, kAnswerNo or kAnswerCancel; writes the check box back.
    virtual int yesNoBox(YesNoBox& box) = 0;
    // kAnswerYes/kAnswerNo (or kAnswerOk/kAnswerCancel); the close icon
    // answers kAnswerCancel.
    virtual int twoButtonBox(const TwoButtonBox& box) = 0;
    // The choice 1..4, or 0 when cancelled.
    virtual int choiceBox(const ChoiceBox& box) = 0;
    // True for OK; the box's text then holds the entry.
    virtual bool stringEntry(StringEntryBox& box) = 0;
    // kAnswerOk for Close, kAnswerCancel for Escape or the close icon.
    virtual int longTextBox(const LongTextBox& box) = 0;
    // The system's warning sound.
    virtual void beep() = 0;
};

// Records every box and answers from the replies a test queued; without one
// a question answers `answer`, a message OK and a choice its default.
class HeadlessUserNotices : public UserNotices {
  public:
    struct Entry {
        std::string text;
        std::string caption;
        // "message", "big message", "question", "choice", "entry" or
        // "long text".
        std::string kind;
        // The button texts (question and choice forms), in order.
        std::vector<std::string> buttons;
        // What the entry field held when the box came up.
        std::string field;
    };
    void showMessage(std::string_view text, std::string_view caption) override;
    bool askYesNo(std::string_view text, std::string_view caption) override;
    bool pauseBox(const PauseBox& box) override;
    int yesNoBox(YesNoBox& box) override;
    int twoButtonBox(const TwoButtonBox& box) override;
    int choiceBox(const ChoiceBox& box) override;
    bool stringEntry(StringEntryBox& box) override;
    int longTextBox(const LongTextBox& box) override;
    void beep() override;

    // Forgets what was shown and queued.
    void reset();

    std::vector<Entry> shown;
    bool answer = false;
    // Answer codes for the next boxes, taken in order (for a choice box its
    // number, for a message box kAnswerOk or kAnswerCancel).
    std::deque<int> replies;
    // The don't-ask-again check box is left in this state.
    bool dontAskAgain = false;
    // Typed entries for the next string-entry boxes; none left cancels.
    std::deque<std::string> typed;
    int beeps = 0;

  private:
    bool nextReply(int& reply);
};

// The notices in use; the headless one until a UI installs its own.
UserNotices& Notices();
// Installs `notices` (not owned); nullptr returns to the headless default.
void SetNotices(UserNotices* notices);
// The headless default, for tests to read what was shown.
HeadlessUserNotices& HeadlessNotices();
