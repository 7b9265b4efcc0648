/*
 * Builds the text of a crash report and appends it to the error log. Stacks are kept as raw
 * addresses until StackFrameLines resolves them with dladdr and demangling. CrashReportHeader and
 * CreateCrashReport each assemble CR LF lines in blocks closed by a dashed separator.
 * CrashReportText puts the short message on top of those details, and SaveToLogFile appends the
 * result under a dated banner. InstallCrashHandler points the fault signals at OnFault, which runs
 * this chain once, then lets the signal end the process.
 */
#include "core/crash_report.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <signal.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "core/error_log.h"

namespace {

// Every report line ends in CR LF on every platform; CrashShortMessage turns LF into this, and
// SaveToLogFile strips CR before adding it back.
const char* const kNewLine = "\r\n";
// Width of the dashed separators and of the '=' banner; the banner's date is padded to 74 columns
// so that "= " + date + " =" is exactly 78 wide.
constexpr int kReportMaxColumns = 78;

std::string NowText() {
    const time_t t = time(nullptr);
    tm local{};
    localtime_r(&t, &local);
    char text[40];
    strftime(text, sizeof text, "%x %X", &local);
    return text;
}

// snprintf cuts the result at 511 characters, so longer text is truncated without an error; the
// argument types must match the printf-style format.
std::string Format(const char* format, auto... args) {
    char text[512];
    snprintf(text, sizeof text, format, args...);
    return text;
}

// __cxa_demangle returns a malloc'd buffer, which the unique_ptr releases with free; a name that
// is not mangled (nonzero status) comes back unchanged.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&free)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &free);
    return status == 0 && plain ? plain.get() : name;
}

// A path without a slash comes back whole; "/usr/lib/libc.so.6" gives "libc.so.6".
std::string BaseName(const char* path) {
    const char* slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void AddLine(std::string& out, const std::string& line) {
    out += line;
    out += kNewLine;
}

void AddStack(std::string& out, const std::string& title, const StackSnapshot& stack) {
    AddLine(out, title);
    AddLine(out, "Stack list, generated " + stack.taken);
    for (const std::string& line : StackFrameLines(stack)) {
        AddLine(out, line);
    }
    AddLine(out, NextDetailBlock());
}

// Takes the first line that starts with `key` and returns what follows ": ", so on a machine with
// several processors only the first processor's entry is read.
std::string CpuInfoValue(const std::string& cpuInfo, const std::string& key) {
    std::istringstream in(cpuInfo);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            const size_t colon = line.find(':');
            return colon == std::string::npos ? "" : line.substr(colon + 2);
        }
    }
    return "";
}

// The processor features the report names, in its order, with the flag the
// kernel reports for each.
struct FeatureName {
    const char* flag;
    const char* text;
};
// Report order follows this table; each flag is matched as a whole word, so a processor with both
// "mmxext" and "mmx" shows " MMXex MMX".
constexpr FeatureName kFeatures[] = {
    {"mmxext", " MMXex"}, {"mmx", " MMX"},     {"sse", " SSE"},           {"sse2", " SSE2"},
    {"pni", " SSE3"},     {"ssse3", " SSSE3"}, {"sse4_1", " SSE41"},      {"sse4_2", " SSE42"},
    {"sse4a", " SSE4A"},  {"sse5", " SSE5"},   {"3dnowext", " 3DNow!ex"}, {"3dnow", " 3DNow!"},
    {"lm", " 64 bits"},   {"nx", " DEP"},
};

void AddSystem(std::string& out, const CrashFacts& facts) {
    utsname name{};
    uname(&name);
    int major = 0, minor = 0, build = 0;
    // A release such as "6.5.0-generic" gives 6, 5 and 0; fields that do not parse stay 0, and the
    // build is printed in hex.
    sscanf(name.release, "%d.%d.%d", &major, &minor, &build);
    AddLine(out, Format("System   : %s %s, Version: %d.%d, Build: %x, \"%s\"", name.sysname,
                        name.machine, major, minor, build, name.version));

    std::ifstream file("/proc/cpuinfo");
    // Reads the whole file; if it cannot be opened the text is empty and the processor fields come
    // out blank.
    const std::string cpuInfo((std::istreambuf_iterator<char>(file)), {});
    std::string processor =
        Format("Processor: %s, %s, %d MHz", CpuInfoValue(cpuInfo, "vendor_id").c_str(),
               CpuInfoValue(cpuInfo, "model name").c_str(),
               static_cast<int>(atof(CpuInfoValue(cpuInfo, "cpu MHz").c_str()) + 0.5));
    // Spaces on both sides let a flag match only between spaces, so " sse " is not found inside "
    // sse2 ".
    const std::string flags = " " + CpuInfoValue(cpuInfo, "flags") + " ";
    for (const FeatureName& feature : kFeatures) {
        if (flags.find(std::string(" ") + feature.flag + " ") != std::string::npos) {
            processor += feature.text;
        }
    }
    AddLine(out, processor);

    struct sysinfo memory {};
    sysinfo(&memory);
    // A mem_unit of 0 is taken as 1 byte; totals are printed in MiB (1048576 bytes).
    const uint64_t unit = memory.mem_unit ? memory.mem_unit : 1;
    AddLine(out, Format("Memory: %llu; free %llu",
                        static_cast<unsigned long long>(memory.totalram * unit / 1048576),
                        static_cast<unsigned long long>(memory.freeram * unit / 1048576)));
    // The display line appears only when exactly three values are given: width, height and bits
    // per pixel.
    if (facts.display && facts.display->size() == 3) {
        const std::vector<int>& d = *facts.display;
        AddLine(out, Format("Display  : %dx%d pixels, %d bpp", d[0], d[1], d[2]));
    }
    AddLine(out, NextDetailBlock());
}

struct Module {
    uintptr_t base;
    std::string name;
};

// Callback for dl_iterate_phdr; returning 0 continues the walk. The main program has an empty
// name, so its path comes from /proc/self/exe, using readlink's length because readlink adds no
// terminator; "(program)" if that fails.
int CollectModule(dl_phdr_info* info, size_t, void* data) {
    auto* modules = static_cast<std::vector<Module>*>(data);
    std::string name = info->dlpi_name && *info->dlpi_name ? info->dlpi_name : "";
    if (name.empty()) {
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        name = n > 0 ? std::string(self, static_cast<size_t>(n)) : "(program)";
    }
    modules->push_back({info->dlpi_addr, name});
    return 0;
}

void AddModules(std::string& out) {
    std::vector<Module> modules;
    dl_iterate_phdr(CollectModule, &modules);
    if (modules.empty()) {
        return;
    }
    // Sorted by load address so the list reads in ascending address order.
    std::sort(modules.begin(), modules.end(),
              [](const Module& a, const Module& b) { return a.base < b.base; });
    AddLine(out, "List of loaded modules:");
    for (const Module& module : modules) {
        AddLine(out, Format("[%.16llx] %s", static_cast<unsigned long long>(module.base),
                            module.name.c_str()));
        AddLine(out, std::string(11, ' ') + "(no module version info)");
    }
    AddLine(out, NextDetailBlock());
}

}  // namespace

// `skip` counts frames above CaptureStack's own, and at most 128 are taken. With 10 frames and
// skip 1, the snapshot keeps frames 2 to 9. If fewer frames exist than would be skipped, it is
// empty.
StackSnapshot CaptureStack(int skip) {
    void* frames[128];
    const int count = backtrace(frames, 128);
    StackSnapshot stack;
    // This function's own frame is never of interest.
    const int first = std::min(count, skip + 1);
    stack.frames.assign(frames + first, frames + count);
    stack.taken = NowText();
    return stack;
}

std::vector<std::string> StackFrameLines(const StackSnapshot& stack) {
    std::vector<std::string> lines;
    for (void* frame : stack.frames) {
        Dl_info info{};
        // Without a module the raw address is printed in parentheses. With a symbol the line reads
        // like "[libfoo.so] ns::Run(int) + $1A", the offset being counted from the symbol's start.
        // dladdr sees only dynamic symbols, so other frames show only the module.
        if (dladdr(frame, &info) == 0) {
            lines.push_back(Format("(%p)", frame));
            continue;
        }
        std::string line = "[" + BaseName(info.dli_fname ? info.dli_fname : "?") + "]";
        if (info.dli_sname) {
            const auto offset =
                reinterpret_cast<uintptr_t>(frame) - reinterpret_cast<uintptr_t>(info.dli_saddr);
            line += " " + Demangle(info.dli_sname) + Format(" + $%llX", (unsigned long long)offset);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string NextDetailBlock() {
    return std::string(kReportMaxColumns, '-');
}

// CR is dropped and LF becomes CR LF, so "a\r\nb" and "a\nb" both give "a\r\nb". A final '.' is
// added unless one is present, so empty text becomes ".". The lead-in is prepended unchanged.
std::string CrashShortMessage(const std::string& leadIn, const std::string& text) {
    std::string message;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            continue;
        }
        message += text[i] == '\n' ? std::string(kNewLine) : std::string(1, text[i]);
    }
    if (message.empty() || message.back() != '.') {
        message += '.';
    }
    return leadIn + message;
}

std::string TranslateException(const std::string& className, const std::string& message,
                               int32_t language) {
    struct Translation {
        const char* className;
        const char* text;
    };
    static constexpr Translation kTranslations[] = {
        {"std::out_of_range", "List index out of bounds"},
        {"SIGSEGV", "Access violation"},
        {"SIGFPE", "Integer Divide by zero"},
        {"std::overflow_error", "Integer overflow"},
    };
    std::string text = message;
    // Language 0 keeps the message as is; otherwise a class listed in the table has its message
    // replaced by the table's text.
    if (language != 0) {
        for (const Translation& t : kTranslations) {
            if (className == t.className) {
                text = t.text;
            }
        }
    }
    return text.substr(0, 255);
}

std::string CrashReportHeader(const CrashFacts& facts, const std::string& appTitle,
                              const std::string& appFile) {
    std::string out;
    AddLine(out, NextDetailBlock());
    // The CR LF pairs inside the format split this entry into several report lines.
    AddLine(out,
            Format("Exception log with detailed tech info. Generated on %s.\r\nYou may send it to "
                   "the application vendor, helping them to understand what had happened.\r\n "
                   "Application title: %s\r\n Application file: %s",
                   NowText().c_str(), appTitle.c_str(), appFile.c_str()));
    AddLine(out, NextDetailBlock());
    AddLine(out, "Exception class: " + facts.className);
    // No message means no message line; an empty message prints as ".".
    if (facts.message) {
        std::string message = *facts.message;
        if (message.empty() || message.back() != '.') {
            message += '.';
        }
        AddLine(out, "Exception message: " + message);
    }
    // A worker thread's info line takes the place of the exception address.
    if (!facts.threadInfo.empty()) {
        AddLine(out, "Thread: " + facts.threadInfo);
    } else {
        AddLine(out, Format("Exception address: %p", facts.address));
    }
    AddLine(out, NextDetailBlock());
    return out;
}

std::string CreateCrashReport(const CrashFacts& facts) {
    std::string out;
    // On Linux the process id equals the main thread's kernel thread id, which is why getpid
    // serves as the main thread ID.
    AddLine(out, Format("Main thread ID = %d", static_cast<int>(getpid())));
    AddLine(out, Format("Exception thread ID = %d", static_cast<int>(facts.threadId)));
    AddLine(out, NextDetailBlock());
    // Each optional stack gets its block only when present; worker threads follow in list order
    // with a title like "Call stack for thread 1234 info "name"".
    if (facts.exceptionStack) {
        AddStack(out, "Exception stack", *facts.exceptionStack);
    }
    if (facts.mainThreadStack) {
        AddStack(out, "Call stack for main thread", *facts.mainThreadStack);
    }
    for (const ThreadStack& thread : facts.otherThreads) {
        AddStack(out,
                 Format("Call stack for thread %d %s", static_cast<int>(thread.id),
                        thread.info.c_str()) +
                     " \"" + thread.name + "\"",
                 thread.stack);
    }
    AddSystem(out, facts);
    AddModules(out);
    if (!facts.activeControls.empty()) {
        AddLine(out, "Active Controls hierarchy:");
        for (const std::string& control : facts.activeControls) {
            AddLine(out, control);
        }
        AddLine(out, NextDetailBlock());
    }
    return out;
}

std::string CrashReportText(const std::string& shortMessage, const std::string& details) {
    std::string text = shortMessage;
    // Makes sure the short message ends in CR LF, and the added CR LF leaves an empty line;
    // "Oops." gives "Oops.\r\n\r\n" followed by the details.
    if (text.size() < 2 || text.compare(text.size() - 2, 2, kNewLine) != 0) {
        text += kNewLine;
    }
    return text + kNewLine + details;
}

bool SaveToLogFile(const std::string& fileName, const std::string& report) {
    // Opened for appending. After seeking to the end, ftell gives the size: 0 means a new or empty
    // file, which gets the UTF-8 byte-order mark. Otherwise an empty line separates this report
    // from the previous one.
    FILE* file = fopen(fileName.c_str(), "ab");
    if (!file) {
        return false;
    }
    std::string out;
    fseek(file, 0, SEEK_END);
    if (ftell(file) == 0) {
        out += "\xEF\xBB\xBF";
    } else {
        out += kNewLine;
    }
    const std::string rule(kReportMaxColumns, '=');
    AddLine(out, rule);
    AddLine(out, Format("= %-*s =", kReportMaxColumns - 4, NowText().c_str()));
    AddLine(out, rule);
    std::istringstream in(report);
    std::string line;
    // getline splits on LF; trailing spaces and CR are stripped from each line and CR LF is added
    // back, so a blank line becomes empty.
    while (std::getline(in, line)) {
        const size_t end = line.find_last_not_of(" \r");
        AddLine(out, end == std::string::npos ? "" : line.substr(0, end + 1));
    }
    // True only when every byte was written and the file closed without error.
    const bool written = fwrite(out.data(), 1, out.size(), file) == out.size();
    return fclose(file) == 0 && written;
}

bool SaveToErrorLog(const std::string& report) {
    const std::string path = ErrorLogPath();
    std::error_code ec;
    // Folder-creation errors are absorbed by `ec`; a folder that is still missing shows up as
    // fopen failing in SaveToLogFile.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return SaveToLogFile(path, report);
}

namespace {

struct FaultName {
    int signal;
    const char* name;
};
// The signals InstallCrashHandler hooks; OnFault uses the name whose signal matches as the
// exception class.
constexpr FaultName kFaults[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},
    {SIGILL, "SIGILL"},   {SIGABRT, "SIGABRT"},
};

// The process is in an unknown state here: the report is written once and
// the fault then takes its normal course, so nothing tries to carry on.
void OnFault(int signal, siginfo_t* info, void*) {
    // Once set, the flag stays set, so a later fault while the report is written skips the report
    // and only re-raises.
    static volatile sig_atomic_t reporting = 0;
    if (!reporting) {
        reporting = 1;
        CrashFacts facts;
        for (const FaultName& fault : kFaults) {
            if (fault.signal == signal) {
                facts.className = fault.name;
            }
        }
        // The system's description of the signal is the message; passing language 0 keeps it
        // untranslated.
        facts.message = strsignal(signal);
        facts.address = info ? info->si_addr : nullptr;
        facts.threadId = static_cast<uint64_t>(gettid());
        // Skip 1 drops both CaptureStack's frame and OnFault's, so the stack starts at the signal
        // delivery.
        facts.exceptionStack = CaptureStack(1);
        const std::string details =
            CrashReportHeader(facts, "Jamvera", "") + CreateCrashReport(facts);
        const std::string text = CrashReportText(
            CrashShortMessage("", TranslateException(facts.className, *facts.message, 0)), details);
        SaveToErrorLog(text);
    }
    ::signal(signal, SIG_DFL);
    raise(signal);
}

}  // namespace

void InstallCrashHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnFault;
    // SA_SIGINFO supplies the siginfo that carries the fault address; SA_RESETHAND restores the
    // default action on entry, so a fault inside OnFault itself does not re-enter it.
    action.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const FaultName& fault : kFaults) {
        sigaction(fault.signal, &action, nullptr);
    }
}
