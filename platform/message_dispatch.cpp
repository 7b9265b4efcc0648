#include "platform/message_dispatch.h"

#include <QCoreApplication>
#include <QThread>
#include <deque>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/window_timers.h"

namespace {

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The handles and the post queue; engine threads post while the UI thread
// delivers, so both sit behind one lock.
struct Dispatch {
    std::mutex mutex;
    std::unordered_map<HWND, MessageReceiver*> receivers;
    std::unordered_map<HWND, int64_t> userData;
    // Handles start well above small numbers so that an id or a count passed
    // by mistake as a handle finds no window.
    HWND lastHandle = 0xFFFF;
    std::deque<PostedMessage> queue;
};

Dispatch& State() {
    static Dispatch state;
    return state;
}

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

MessageReceiver* ReceiverOf(HWND window) {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.receivers.find(window);
    return it == state.receivers.end() ? nullptr : it->second;
}

// UI thread only.
LRESULT Deliver(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageReceiver* receiver = ReceiverOf(window);
    return receiver ? receiver->handleMessage(message, wParam, lParam) : 0;
}

std::optional<PostedMessage> TakeFirstPosted() {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    if (state.queue.empty()) {
        return std::nullopt;
    }
    const PostedMessage first = state.queue.front();
    state.queue.pop_front();
    return first;
}

// Each post wakes the event loop once to deliver the oldest waiting message,
// so posts keep their order whether the event loop or ProcessMessages
// delivers them.
void DeliverFirstPosted() {
    if (const auto posted = TakeFirstPosted()) {
        Deliver(posted->window, posted->message, posted->wParam, posted->lParam);
    }
}

std::size_t WaitingCount() {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    return state.queue.size();
}

}  // namespace

HWND CreateWindowHandle(MessageReceiver& receiver) {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    const HWND window = ++state.lastHandle;
    state.receivers.emplace(window, &receiver);
    return window;
}

void DestroyWindowHandle(HWND window) {
    {
        Dispatch& state = State();
        std::lock_guard lock(state.mutex);
        if (state.receivers.erase(window) == 0) {
            return;
        }
        state.userData.erase(window);
    }
    KillWindowTimers(window);
}

int64_t SetWindowUserData(HWND window, int64_t value) {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.receivers.count(window)) {
        return 0;
    }
    int64_t& slot = state.userData[window];
    const int64_t previous = slot;
    slot = value;
    return previous;
}

int64_t GetWindowUserData(HWND window) {
    Dispatch& state = State();
    std::lock_guard lock(state.mutex);
    const auto found = state.userData.find(window);
    return found == state.userData.end() ? 0 : found->second;
}

bool IsWindow(HWND window) {
    return ReceiverOf(window) != nullptr;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (OnUiThread()) {
        return Deliver(window, message, wParam, lParam);
    }
    if (!IsWindow(window)) {
        return 0;
    }
    LRESULT result = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { result = Deliver(window, message, wParam, lParam); },
        Qt::BlockingQueuedConnection);
    return result;
}

bool PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        Dispatch& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.receivers.contains(window) || state.queue.size() >= kPostQueueLimit) {
            return false;
        }
        state.queue.push_back({window, message, wParam, lParam});
    }
    if (QCoreApplication* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, DeliverFirstPosted, Qt::QueuedConnection);
    }
    return true;
}

void ProcessMessages() {
    if (!OnUiThread()) {
        return;
    }
    // Only what waits now: a handler that posts again must not keep this loop
    // going forever.
    for (std::size_t waiting = WaitingCount(); waiting > 0; --waiting) {
        DeliverFirstPosted();
    }
    if (QCoreApplication::instance()) {
        QCoreApplication::processEvents();
    }
}
