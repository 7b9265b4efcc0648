// Plain-text clipboard access for logic code. The Qt implementation
// (platform/clipboard_widget.cpp) uses the desktop's clipboard; the default
// keeps the text inside the process, so that logic and tests run without a
// display.
#pragma once

#include <string>
#include <string_view>

class ClipboardAccess {
  public:
    virtual ~ClipboardAccess() = default;
    virtual bool hasText() = 0;
    // UTF-8.
    virtual std::string text() = 0;
    virtual void setText(std::string_view utf8) = 0;
};

class InProcessClipboard : public ClipboardAccess {
  public:
    bool hasText() override { return has_; }
    std::string text() override { return text_; }
    void setText(std::string_view utf8) override {
        text_ = std::string(utf8);
        has_ = true;
    }

  private:
    std::string text_;
    bool has_ = false;
};

// The clipboard in use; the in-process one until a UI installs another.
ClipboardAccess& Clipboard();
// Installs `clipboard` (not owned); nullptr returns to the in-process one.
void SetClipboard(ClipboardAccess* clipboard);
// Installs the desktop clipboard through Qt; needs a QGuiApplication.
void UseQtClipboard();
