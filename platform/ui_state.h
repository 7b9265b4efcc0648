// The mouse cursor and the keyboard state as logic code asks for them. The
// UI installs an implementation on its toolkit; the headless default keeps
// the cursor it was given and reports no key down.
#pragma once

#include <cstdint>

// Cursor ids, as the program names them.
inline constexpr int32_t kCursorArrow = 32512;
inline constexpr int32_t kCursorWait = 32514;

// Virtual-key codes the program asks about.
inline constexpr int32_t VK_SHIFT = 0x10;
inline constexpr int32_t VK_CONTROL = 0x11;
inline constexpr int32_t VK_MENU = 0x12;  // Alt
inline constexpr int32_t VK_ESCAPE = 0x1B;

class UiState {
  public:
    virtual ~UiState() = default;
    virtual void setCursor(int32_t cursorId) = 0;
    // True while the key is down, as far as the UI has seen the keyboard.
    virtual bool keyDown(int32_t virtualKey) = 0;
};

class HeadlessUiState : public UiState {
  public:
    void setCursor(int32_t cursorId) override { cursor = cursorId; }
    bool keyDown(int32_t virtualKey) override {
        return virtualKey >= 0 && virtualKey < 256 && keys[virtualKey];
    }
    int32_t cursor = kCursorArrow;
    bool keys[256] = {};
};

UiState& CurrentUiState();
// Installs `state` (not owned); nullptr returns to the headless default.
void SetUiState(UiState* state);
HeadlessUiState& HeadlessUi();
