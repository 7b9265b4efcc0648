// Helpers for driving windows in tests: one application for the program,
// answering modal windows as a user would, and saving screenshots.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// Runs each step, in order, on the next modal window that comes up; a step
// gets the window and acts on it as a user would (keys, clicks).
class ModalScript : public QObject {
  public:
    using Step = std::function<void(QWidget*)>;
    explicit ModalScript(std::vector<Step> steps);
    ~ModalScript();
    bool finished() const { return next_ >= steps_.size(); }
    // The window each step saw, for checks after the modal loop returned.
    std::vector<QWidget*> seen;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    size_t showings_ = 0;
};

// Types text into the window's focused control.
void TypeInto(QWidget* window, const QString& text);
// Presses one key in the window's focused control (or the window).
void PressKey(QWidget* window, Qt::Key key);
// Clicks the push button with this text.
void ClickButton(QWidget* window, const QString& text);

// Saves `window` as <name>.png under JV_SCREENSHOT_DIR; nothing when unset.
void SaveScreenshot(QWidget* window, const std::string& name);
