// The crash report: stack snapshots resolved to names, the long technical
// report of the crash dialog, its append-only log format, and the fault
// handler that writes a report before the process dies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Raw return addresses, resolved to names only when a report is built.
struct StackSnapshot {
    std::vector<void*> frames;
    std::string taken;  // date-time text of the capture
};

// The calling thread's stack, without the innermost `skip` frames.
StackSnapshot CaptureStack(int skip = 0);
// One line per frame: module, procedure (demangled) and offset into it.
std::vector<std::string> StackFrameLines(const StackSnapshot& stack);

// The stack of a registered worker thread, with its id, info text and name.
struct ThreadStack {
    uint64_t id = 0;
    std::string info;
    std::string name;
    StackSnapshot stack;
};

// What the report says about one crash.
struct CrashFacts {
    std::string className;               // exception class or fault signal name
    std::optional<std::string> message;  // none for a non-exception object
    const void* address = nullptr;
    std::string threadInfo;  // set for a registered worker thread
    uint64_t threadId = 0;
    std::optional<StackSnapshot> exceptionStack;
    std::optional<StackSnapshot> mainThreadStack;
    std::vector<ThreadStack> otherThreads;
    std::optional<std::vector<int>> display;  // width, height, depth
    std::vector<std::string> activeControls;  // focused control first
};

// The separator between report blocks.
std::string NextDetailBlock();
// The short message: `text` made to end in "." with CR LF line breaks,
// after the lead-in.
std::string CrashShortMessage(const std::string& leadIn, const std::string& text);
// The message shown for an exception: translated for four classes when the
// program language is not English; at most 255 characters.
std::string TranslateException(const std::string& className, const std::string& message,
                               int32_t language);
// The head of the report: stamp, class, message, thread or address.
std::string CrashReportHeader(const CrashFacts& facts, const std::string& appTitle,
                              const std::string& appFile);
// The long report: thread ids, stacks, system, processor, memory, display,
// loaded modules and the chain of active controls.
std::string CreateCrashReport(const CrashFacts& facts);
// Short message, an empty line, then the details.
std::string CrashReportText(const std::string& shortMessage, const std::string& details);
// Appends `report` to `fileName` under a date stamp; a new file starts with
// the UTF-8 byte-order mark. Returns false when the file cannot be written.
bool SaveToLogFile(const std::string& fileName, const std::string& report);
// Saves `report` to the program's error log, making its folder when missing.
bool SaveToErrorLog(const std::string& report);

// Writes a crash report to the error log when the process faults (bad
// memory access, bus error, arithmetic fault, illegal instruction, abort),
// then lets the fault end the process as it would have.
void InstallCrashHandler();
