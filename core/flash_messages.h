// Timed notices that never take the focus. Every routine ends in
// SendFlashMessage, which decides what is shown and what is logged; the
// window that shows the panels is reached through FlashWindowHooks, so that
// code below the user interface flashes too (without a window, shown texts
// go to the standard error stream).
#pragma once

#include <cstdint>
#include <string>

inline constexpr uint32_t kFlashWarning = 0x02;
inline constexpr uint32_t kFlashSilent = 0x04;
inline constexpr uint32_t kFlashDeveloper = 0x08;
inline constexpr uint32_t kFlashNotLogged = 0x10;
inline constexpr uint32_t kFlashImportant = 0x20;
inline constexpr uint32_t kFlashAction = 0x40;

// Developer and important messages count as important for the limits.
inline bool FlashIsImportantClass(uint32_t flags) {
    return (flags & (kFlashDeveloper | kFlashImportant)) != 0;
}

// Greater than 0 while the style picker wants copies of flashed texts.
extern int32_t SendFlashToStylz;

// The window side: show one message in a panel, or retire every panel.
struct FlashWindowHooks {
    void (*show)(const std::string& text, int ms, int32_t action, uint32_t flags) = nullptr;
    void (*hide)() = nullptr;
};
void InstallFlashWindowHooks(const FlashWindowHooks& hooks);

// A duration of 0 or an empty text clears every panel. Texts are cut to 255
// characters.
void SendFlashMessage(const std::string& text, int ms, int32_t action, uint32_t flags);

void FlashMessage(const std::string& text, int ms, uint32_t flags = 0);
void FlashMessagenolog(const std::string& text, int ms, uint32_t flags = 0);
// Logged, never shown.
void SilentFlashMessage(const std::string& text, uint32_t flags = 0);
void DebugSilentFlashMessage(const std::string& text, uint32_t flags = 0);
// A click on the text runs `action` (deferred hook 74).
void FlashMessageImportantAction(const std::string& text, int ms, int32_t action,
                                 uint32_t flags = 0);
void FlashMessageImportant(const std::string& text, int ms, uint32_t flags = 0);
// Shown only in the developer build.
void DebugFlashMessage(const std::string& text, int32_t ms, int32_t flags);
