// The worker threads the crash report knows about: each registers itself
// with an info text and a name, the report takes a stack trace of every one
// of them, and an exception that escapes a registered thread's work reaches
// the crash dialog on the main thread. Also the exception classes that never
// get the crash dialog.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/crash_report.h"

// The silent abort of an operation: never a crash dialog, no message.
struct EAbort : std::exception {
    const char* what() const noexcept override { return "Operation aborted"; }
};

struct RegisteredThread {
    uint64_t id = 0;  // the kernel's thread id
    std::string info;
    std::string name;
};

// Registers the calling thread for as long as the object lives.
class CrashThreadRegistration {
  public:
    CrashThreadRegistration(std::string info, std::string name);
    ~CrashThreadRegistration();
    CrashThreadRegistration(const CrashThreadRegistration&) = delete;
    CrashThreadRegistration& operator=(const CrashThreadRegistration&) = delete;

  private:
    uint64_t id_;
};

std::vector<RegisteredThread> RegisteredThreads();
uint64_t CurrentThreadId();
uint64_t MainThreadId();

// One block of the report per registered thread other than `exceptThreadId`
// whose stack could be taken (a thread that does not answer within the time
// limit is left out). The thread list is held while the stacks are taken.
std::vector<ThreadStack> CaptureRegisteredThreadStacks(uint64_t exceptThreadId);

// Where an exception that escapes a registered thread goes; the crash dialog
// installs itself (handing it to the main thread) at start-up.
// The stack is the thread's own, taken where the exception was caught.
using ThreadExceptionHandler =
    std::function<void(std::exception_ptr, const RegisteredThread&, const StackSnapshot&)>;
void SetThreadExceptionHandler(ThreadExceptionHandler handler);
// Runs `work` in the calling thread, registered under info and name; an
// exception that escapes it goes to the thread-exception handler, and the
// thread carries on after. False when an exception escaped.
bool RunReportingThread(const std::string& info, const std::string& name,
                        const std::function<void()>& work);

// Exception classes (by their demangled names) that get the plain display.
bool IsIgnoredExceptionClass(const std::string& className);
void AddIgnoredExceptionClass(const std::string& className);
