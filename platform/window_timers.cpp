/*
 * Keeps window timers in one Qt object, a child of the application on the UI thread, which maps
 * each Qt timer id to the window, id, one-shot flag and callback it stands for. SetTimer and
 * SetOneShotTimer check their arguments in Start, create the host on first use and start a precise
 * Qt timer. KillTimer and KillWindowTimers only look for an existing host and never create one.
 * When a Qt timer fires, timerEvent either calls the callback with a 32-bit millisecond tick or
 * sends WM_TIMER with the timer's id to the window through SendMessage.
 */
#include "platform/window_timers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <climits>
#include <unordered_map>

#include "platform/message_dispatch.h"

namespace {

struct WindowTimer {
    HWND window;
    std::uint64_t id;
    bool oneShot;
    TimerProc proc;
};

// The steady clock's milliseconds, cut to 32 bits, so the value wraps after about 49.7 days; it is
// only handed to callbacks.
std::uint32_t TickCountMs() {
    using namespace std::chrono;
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Owns the Qt timers; a child of the application, so it goes with it.
class TimerHost : public QObject {
  public:
    using QObject::QObject;

    std::uint64_t start(HWND window, std::uint64_t id, std::uint32_t ms, bool oneShot,
                        TimerProc proc) {
        // A window-less timer asked for with id 0, or with an id that no running window-less timer
        // has, gets a fresh id counted up from lastWindowlessId_; the id of a running one is kept,
        // so that timer restarts.
        if (window == 0 && !isWindowless(id)) {
            id = ++lastWindowlessId_;
        }
        // Stopping first turns a repeated call with the same window and id into a restart of the
        // delay instead of a second Qt timer.
        stop(window, id);
        // startTimer takes an int, so for example 0 ms becomes 10 and 3,000,000,000 ms becomes
        // INT_MAX (2,147,483,647).
        const int interval = static_cast<int>(std::clamp<std::uint32_t>(ms, 10, INT_MAX));
        // Precise: like the platform's timers these must never fire early.
        const int qtId = startTimer(interval, Qt::PreciseTimer);
        // Nothing is recorded when Qt refuses the timer, but any earlier timer with this window
        // and id was already stopped above.
        if (qtId == 0) {
            return 0;
        }
        timers_.emplace(qtId, WindowTimer{window, id, oneShot, std::move(proc)});
        return id;
    }

    bool stop(HWND window, std::uint64_t id) {
        return eraseIf([&](const WindowTimer& t) { return t.window == window && t.id == id; });
    }

    void stopAllOf(HWND window) {
        eraseIf([&](const WindowTimer& t) { return t.window == window; });
    }

  protected:
    void timerEvent(QTimerEvent* event) override {
        const auto it = timers_.find(event->timerId());
        if (it == timers_.end()) {
            return;
        }
        // A copy: the handler may kill or restart this very timer.
        const WindowTimer timer = it->second;
        // A one-shot timer is removed before its handler runs, so a handler that sets it again
        // gets a new entry that this erase does not touch.
        if (timer.oneShot) {
            killTimer(it->first);
            timers_.erase(it);
        }
        if (timer.proc) {
            timer.proc(timer.window, WM_TIMER, timer.id, TickCountMs());
        } else {
            // Without a callback the window gets WM_TIMER with the id in wParam and 0 in lParam.
            SendMessage(timer.window, WM_TIMER, timer.id, 0);
        }
    }

  private:
    // Id 0 never counts as running, so a window-less request with id 0 always gets a new id.
    bool isWindowless(std::uint64_t id) const {
        return id != 0 && std::any_of(timers_.begin(), timers_.end(), [&](const auto& entry) {
                   return entry.second.window == 0 && entry.second.id == id;
               });
    }

    template <typename Pred>
    bool eraseIf(Pred matches) {
        bool found = false;
        for (auto it = timers_.begin(); it != timers_.end();) {
            if (matches(it->second)) {
                killTimer(it->first);
                it = timers_.erase(it);
                found = true;
            } else {
                ++it;
            }
        }
        return found;
    }

    // Keyed by the id startTimer returned, which is the id timerEvent receives.
    std::unordered_map<int, WindowTimer> timers_;
    // Ids made for window-less timers, as the platform made them.
    std::uint64_t lastWindowlessId_ = 0x7FFF0000;
};

QPointer<TimerHost>& HostPointer() {
    static QPointer<TimerHost> host;
    return host;
}

// The host, made on first use; null off the UI thread or without an application.
TimerHost* Host(bool create) {
    QCoreApplication* app = QCoreApplication::instance();
    // Off the UI thread or before the application exists, every public function here answers 0 or
    // false.
    if (!app || QThread::currentThread() != app->thread()) {
        return nullptr;
    }
    QPointer<TimerHost>& host = HostPointer();
    // The QPointer turns null when the application deletes the host, so a later call builds a new
    // one.
    if (!host && create) {
        host = new TimerHost(app);
    }
    return host;
}

std::uint64_t Start(HWND window, std::uint64_t id, std::uint32_t ms, bool oneShot, TimerProc proc) {
    // A window-less timer needs a callback, as it has no window to send to; a window's timer needs
    // a nonzero id and a window that IsWindow accepts.
    if (window == 0 ? !proc : id == 0 || !IsWindow(window)) {
        return 0;
    }
    TimerHost* host = Host(true);
    return host ? host->start(window, id, ms, oneShot, std::move(proc)) : 0;
}

}  // namespace

std::uint64_t SetTimer(HWND window, std::uint64_t id, std::uint32_t ms, TimerProc proc) {
    return Start(window, id, ms, false, std::move(proc));
}

std::uint64_t SetOneShotTimer(HWND window, std::uint64_t id, std::uint32_t ms) {
    return Start(window, id, ms, true, {});
}

bool KillTimer(HWND window, std::uint64_t id) {
    TimerHost* host = Host(false);
    return host && host->stop(window, id);
}

void KillWindowTimers(HWND window) {
    if (TimerHost* host = Host(false)) {
        host->stopAllOf(window);
    }
}
