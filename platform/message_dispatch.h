// Window handles and the sending and posting of window messages, on top of
// Qt's event loop. The UI thread is the thread of the QCoreApplication; every
// message handler runs there. Without a QCoreApplication, the calling thread
// plays that role and posted messages wait for ProcessMessages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/window_messages.h"

// What a window handle delivers its messages to.
class MessageReceiver {
  public:
    virtual ~MessageReceiver() = default;
    virtual LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Gives `receiver` a new handle; the receiver must outlive the handle.
// Handles are never reused within a run.
HWND CreateWindowHandle(MessageReceiver& receiver);
// After this the handle delivers nothing: messages still queued for it are
// dropped and its timers are killed. UI thread only.
void DestroyWindowHandle(HWND window);
bool IsWindow(HWND window);
// The window's user data (GWLP_USERDATA): 0 until set, and for no window.
// Setting answers the previous value.
int64_t SetWindowUserData(HWND window, int64_t value);
int64_t GetWindowUserData(HWND window);

// Runs the window's handler at once and answers its result; 0 for no window.
// From another thread the handler still runs on the UI thread, and the caller
// waits for it (so the UI thread must not be waiting for that caller).
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Queues the message for the UI thread, where it is delivered in post order.
// Any thread may post. False for no window or a full queue.
bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline constexpr std::size_t kPostQueueLimit = 10000;

// Delivers the messages waiting now, then lets Qt handle its pending events
// (timers, painting). For long operations on the UI thread; does nothing on
// another thread.
void ProcessMessages();
