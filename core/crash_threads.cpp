/*
 * Keeps the registry of worker threads and takes their stacks on demand. A thread joins the
 * registry through CrashThreadRegistration, or through RunReportingThread, which also routes an
 * escaping exception to the installed handler; it leaves when the object is destroyed. One mutex
 * guards both the thread list and the ignored-class set. To read another thread's stack,
 * CaptureOtherThread sends that thread a real-time signal, whose handler fills the shared
 * StackRequest while the requester polls for up to 500 ms.
 */
#include "core/crash_threads.h"

#include <execinfo.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <mutex>
#include <set>
#include <thread>

namespace {

// Function-local statics are built on first use, so they exist whenever another part of the
// program first reaches them.
std::mutex& ThreadsMutex() {
    static std::mutex m;
    return m;
}

std::vector<RegisteredThread>& Threads() {
    static std::vector<RegisteredThread> threads;
    return threads;
}

ThreadExceptionHandler& Handler() {
    static ThreadExceptionHandler handler;
    return handler;
}

std::set<std::string>& Ignored() {
    // Starts with "EAbort", the class of a silent abort; AddIgnoredExceptionClass adds more.
    static std::set<std::string> ignored{"EAbort"};
    return ignored;
}

// One stack request at a time: the requester fills `wanted`, signals the
// thread, and the thread's handler answers with the same number, so that a
// late answer to an abandoned request is never taken for a new one.
constexpr int kMaxFrames = 128;
struct StackRequest {
    std::atomic<uint64_t> wanted{0};
    std::atomic<uint64_t> answered{0};
    // The handler writes frames and count before storing `answered` with release, so the requester
    // may read them once an acquire load sees its own number.
    void* frames[kMaxFrames];
    int count = 0;
};
StackRequest gRequest;
std::mutex gRequestMutex;
// Changed only under gRequestMutex; it starts at 0, so the first request is 1 and `wanted` 0 means
// no request yet.
uint64_t gRequestNumber = 0;

int CaptureSignal() {
    // In glibc SIGRTMIN is evaluated at run time, not a compile-time constant, so it is computed
    // in a function.
    return SIGRTMIN + 4;
}

void OnCaptureSignal(int) {
    const uint64_t wanted = gRequest.wanted.load(std::memory_order_acquire);
    // Ignores a signal with no request or with one already answered, such as a duplicate or late
    // delivery.
    if (wanted == 0 || gRequest.answered.load(std::memory_order_acquire) == wanted)
        return;
    gRequest.count = backtrace(gRequest.frames, kMaxFrames);
    gRequest.answered.store(wanted, std::memory_order_release);
}

void InstallCaptureHandler() {
    static std::once_flag once;
    std::call_once(once, [] {
        // backtrace loads its unwinder at the first call: not in a handler.
        void* warm[2];
        backtrace(warm, 2);
        struct sigaction action {};
        action.sa_handler = OnCaptureSignal;
        // SA_RESTART lets a system call interrupted in the target thread resume instead of failing
        // with EINTR.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(CaptureSignal(), &action, nullptr);
    });
}

std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%x %X", &local);
    return text;
}

std::optional<StackSnapshot> CaptureOtherThread(uint64_t id) {
    InstallCaptureHandler();
    std::lock_guard lock(gRequestMutex);
    const uint64_t number = ++gRequestNumber;
    gRequest.wanted.store(number, std::memory_order_release);
    // tgkill aims at one thread of this process by kernel thread id; it fails for a thread that
    // has already exited, and no stack is returned.
    if (syscall(SYS_tgkill, getpid(), static_cast<pid_t>(id), CaptureSignal()) != 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Polls every 200 microseconds; after 500 ms the request is given up and its number is never
    // reused.
    while (gRequest.answered.load(std::memory_order_acquire) != number) {
        if (std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    StackSnapshot stack;
    // The handler's own frame and the signal return are of no interest.
    const int first = std::min(gRequest.count, 2);
    stack.frames.assign(gRequest.frames + first, gRequest.frames + gRequest.count);
    stack.taken = NowText();
    return stack;
}

}  // namespace

uint64_t CurrentThreadId() {
    return static_cast<uint64_t>(gettid());
}

uint64_t MainThreadId() {
    return static_cast<uint64_t>(getpid());
}

// The id is read at construction, so the object must be created on the thread it registers.
CrashThreadRegistration::CrashThreadRegistration(std::string info, std::string name)
    : id_(CurrentThreadId()) {
    std::lock_guard lock(ThreadsMutex());
    Threads().push_back({id_, std::move(info), std::move(name)});
}

CrashThreadRegistration::~CrashThreadRegistration() {
    std::lock_guard lock(ThreadsMutex());
    auto& threads = Threads();
    threads.erase(std::remove_if(threads.begin(), threads.end(),
                                 [this](const RegisteredThread& t) { return t.id == id_; }),
                  threads.end());
}

std::vector<RegisteredThread> RegisteredThreads() {
    std::lock_guard lock(ThreadsMutex());
    // Returns a copy, so the caller can walk it without holding the lock.
    return Threads();
}

std::vector<ThreadStack> CaptureRegisteredThreadStacks(uint64_t exceptThreadId) {
    std::vector<ThreadStack> stacks;
    std::lock_guard lock(ThreadsMutex());
    for (const RegisteredThread& thread : Threads()) {
        if (thread.id == exceptThreadId || thread.id == CurrentThreadId())
            continue;
        // Each capture may wait up to 500 ms, and the list stays locked meanwhile, so
        // registrations and ignore-list calls wait as well.
        if (auto stack = CaptureOtherThread(thread.id))
            stacks.push_back({thread.id, thread.info, thread.name, std::move(*stack)});
    }
    return stacks;
}

void SetThreadExceptionHandler(ThreadExceptionHandler handler) {
    Handler() = std::move(handler);
}

bool RunReportingThread(const std::string& info, const std::string& name,
                        const std::function<void()>& work) {
    CrashThreadRegistration registration(info, name);
    try {
        work();
        return true;
    } catch (...) {
        // With no handler installed, the exception is dropped and only the false result tells of
        // it.
        if (Handler())
            Handler()(std::current_exception(), {CurrentThreadId(), info, name}, CaptureStack(1));
        return false;
    }
}

bool IsIgnoredExceptionClass(const std::string& className) {
    std::lock_guard lock(ThreadsMutex());
    // Exact string match; no pattern or prefix matching.
    return Ignored().count(className) > 0;
}

void AddIgnoredExceptionClass(const std::string& className) {
    std::lock_guard lock(ThreadsMutex());
    Ignored().insert(className);
}
