/*
 * Keeps three diagnostic records in file-level globals: the bootup log, the flash-message log and
 * a stopwatch. The first LogThis3 of a run starts the bootup log: it deletes the old file and
 * turns logging on only when the WriteBootupLogTxt marker exists. Each later call adds a timed
 * line and rewrites the whole file. InitFlashMessageLog loads the flash-message log once per run
 * and puts one session line on top, new messages go in above it, and the list is saved on request.
 * The clock and the log opener are replaceable function objects, and ResetDiagnosticLogs returns
 * all of this state to how a run starts.
 */
#include "core/diagnostic_logs.h"
#include "core/flash_messages.h"
#include "core/number_text.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <exception>
#include <filesystem>
#include <utility>

#include "core/files/folder_locations.h"
#include "core/files/safe_save.h"
#include "core/machine_state.h"
#include "core/program_launch.h"
#include "core/questions.h"
#include "core/string_lookup.h"
// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"
#include "core/text_cuts.h"

// Null until the first LogThis3 of a run; its existence is what marks the bootup log as started.
std::unique_ptr<TStringList8> slLogFile;
bool WriteALogFile = false;
uint32_t msStartLog = 0;
uint32_t msLastLogThis = 0;
// Name of the step logged last; a slow gap is blamed on it, because the time between two calls was
// spent after that step began.
std::string PreviousLogThisString;
int32_t SlowerBootupCount = 0;
std::unique_ptr<TStringList8> slFlashMessageLog;
bool FLashMessageLogLoaded = false;
bool SessionMessageAdded = false;
// Stopwatch start, set by Savegtime and read by gtimedur.
uint32_t gtime = 0;

namespace {

// A gap above this between two LogThis3 calls raises a silent flash message.
constexpr uint32_t kSlowStepMs = 500;
constexpr int kFlashLogLines = 1000;
constexpr size_t kLineCut = 255;

// The texts of the second string table these logs use.
constexpr std::string_view kBootupLogTitle = " : times of each step of the program's start";
constexpr std::string_view kOpenBootupLogBefore = " ms to start. Open the bootup log ";
constexpr std::string_view kOpenBootupLogAfter = " to see the time of each step?";
constexpr std::string_view kSlowerStart = "Start-up is slower because of \"";

// The steady clock in ms, cut to 32 bits, so it wraps after about 49.7 days; callers subtract as
// unsigned, which absorbs the wrap.
uint32_t SystemClock() {
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// A function-local static, so the default exists on first use whatever the order of static
// initialisation; SetMillisecondClock assigns through this reference.
std::function<uint32_t()>& Clock() {
    static std::function<uint32_t()> clock = SystemClock;
    return clock;
}

void OpenWithViewer(const std::string& path) {
    RunThisApplication(0, path);
}

LogOpener& Opener() {
    static LogOpener opener = OpenWithViewer;
    return opener;
}

// The date and time in the system's (locale's) format.
std::string NowText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t n = std::strftime(text, sizeof text, "%x %X", &local);
    return std::string(text, n);
}

// Clamped because the formatter takes a signed value: 3,000,000,000 ms would print as
// 2,147,483,647.
std::string Commas(uint32_t n) {
    return LongIntToStrWithCommas(static_cast<int32_t>(std::min<uint32_t>(n, INT32_MAX)));
}

// Creates the folder first, ignoring errors through ec; SaveFileSafely's result is not checked.
void SaveList(const TStringList8& list, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string text = list.GetText();
    SaveFileSafely(path, text.data(), text.size());
}

TStringList8& FlashList() {
    if (!slFlashMessageLog)
        slFlashMessageLog = std::make_unique<TStringList8>();
    return *slFlashMessageLog;
}

// Removes one line per call. Each insert is followed by a trim, so a list of 999 grows to 1000 and
// drops back to 999. A longer loaded file loses only one line per call.
void TrimFlashList() {
    TStringList8& list = FlashList();
    if (list.GetCount() >= kFlashLogLines)
        list.Delete(list.GetCount() - 1);
}

}  // namespace

uint32_t TimeGetTime() {
    return Clock()();
}

void SetMillisecondClock(std::function<uint32_t()> clock) {
    Clock() = clock ? std::move(clock) : std::function<uint32_t()>(SystemClock);
}

void LogThis3(std::string_view s) {
    if (!slLogFile) {
        slLogFile = std::make_unique<TStringList8>();
        std::error_code ec;
        std::filesystem::remove(LogFileTxt(), ec);
        msStartLog = msLastLogThis = TimeGetTime();
        slLogFile->Add(DebugVersion ? "Log File of bootup times, speed got faster in build 461"
                                    : LogFileTxt() + std::string(kBootupLogTitle));
        // Decided once per run; adding or removing the marker later has no effect until
        // ResetDiagnosticLogs.
        WriteALogFile = std::filesystem::exists(WriteBootupLogTxt(), ec);
    }
    if (!WriteALogFile)
        return;
    std::string step(s);
    // Matched in upper case, so "sloww" or "Sloww" also gets the prefix.
    if (AsciiUpper(step).find("SLOWW") != std::string::npos)
        step = "slowww..." + step;
    step += " [" + NowText() + "] ";
    const uint32_t now = TimeGetTime();
    // Unsigned subtraction keeps deltas right across a wrap: last 4294967000 and now 200 give 496.
    const uint32_t delta = now - msLastLogThis;
    const uint32_t total = now - msStartLog;
    std::string line = "LogThis: Start of this: \t" + step + "[ms since LogStart(boot)=\t" +
                       Commas(total) + "\t], since last LogThis function =\t" + Commas(delta);
    slLogFile->Add(line.substr(0, kLineCut));
    // Read again after the line is added, so building the line is not counted in the next delta,
    // but the save below is.
    msLastLogThis = TimeGetTime();
    if (delta > kSlowStepMs) {
        SilentFlashMessage("This function was sloww: " + std::to_string(delta) +
                           "ms. the function was :" + PreviousLogThisString);
    }
    PreviousLogThisString = std::string(s);
    // The whole list is rewritten on every call.
    SaveList(*slLogFile, LogFileTxt());
}

void ShowLogThis(bool ask) {
    if (!WriteALogFile)
        return;
    if (ask) {
        int32_t code = 0;
        const std::string question = Commas(TimeGetTime() - msStartLog) +
                                     std::string(kOpenBootupLogBefore) + LogFileTxt() +
                                     std::string(kOpenBootupLogAfter);
        // Opens only on a yes with a zero result code; any other code counts as a refusal.
        if (!PopBoolean(question, true, code) || code != 0)
            return;
    }
    Opener()(LogFileTxt());
}

void SlowerBootupMessage(std::string_view reason) {
    // Only counts while the first paint is still pending.
    if (!FirstTimePaint)
        return;
    ++SlowerBootupCount;
    SilentFlashMessage(std::string(kSlowerStart) + std::string(reason) + "\"");
}

std::string FlashMessageSessionMessage() {
    return EnglishSR(36424) + NowText();
}

void InitFlashMessageLog() {
    TStringList8& list = FlashList();
    if (!FLashMessageLogLoaded) {
        FLashMessageLogLoaded = true;
        std::error_code ec;
        // Loaded once per run, even if the file is missing or the load fails.
        if (std::filesystem::is_regular_file(FlashMessageLogTxt(), ec)) {
            try {
                list.LoadFromFile(FlashMessageLogTxt());
            } catch (const std::exception&) {
                list.Clear();  // an unreadable log starts afresh
            }
        }
    }
    // One session header per run, placed above lines loaded from earlier runs.
    if (!SessionMessageAdded) {
        SessionMessageAdded = true;
        list.Insert(0, FlashMessageSessionMessage());
    }
    TrimFlashList();
}

void AddToFlashMessageLogTxt(std::string_view m) {
    if (m.empty())
        return;
    InitFlashMessageLog();
    const ProgramVersion v = JamveraVersion();
    const std::string version =
        std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.build);
    const std::string stamp = " [" + version + ", " + NowText() + "]";
    // Only the stamp is cut to 255 characters; m is kept at full length.
    FlashList().Insert(0, std::string(m) + stamp.substr(0, kLineCut));
    TrimFlashList();
}

void SaveFlashMessageLogTxt() {
    InitFlashMessageLog();
    SaveList(FlashList(), FlashMessageLogTxt());
}

void SaveFlashMessageLogTxt2() {
    if (!THACtive)
        return;
    InitFlashMessageLog();
    SaveList(FlashList(), FlashMessageLogTxt2());
}

void DisplayFlashMessageLogTxt() {
    // Saved first so the viewer shows the current list.
    SaveFlashMessageLogTxt();
    Opener()(FlashMessageLogTxt());
}

void ResetDiagnosticLogs() {
    slLogFile.reset();
    WriteALogFile = false;
    msStartLog = msLastLogThis = 0;
    PreviousLogThisString.clear();
    SlowerBootupCount = 0;
    slFlashMessageLog.reset();
    FLashMessageLogLoaded = false;
    SessionMessageAdded = false;
    gtime = 0;
}

uint32_t Savegtime() {
    gtime = TimeGetTime();
    return gtime;
}

uint32_t gtimedur() {
    return TimeGetTime() - gtime;
}

// Above 10 s it rounds to tenths, and an exact 50 ms remainder rounds to the even tenth: 12345
// gives 12.3, 12350 gives 12.4, 12250 gives 12.2, and 19960 carries over to 20.0.
std::string DurationText(uint32_t ms) {
    if (ms <= 10000)
        return Commas(ms) + EnglishSR(38626);
    uint32_t seconds = ms / 1000;
    const uint32_t rest = ms % 1000;
    uint32_t tenths = rest / 100;
    const uint32_t below = rest % 100;
    if (below > 50 || (below == 50 && tenths % 2 == 1))
        ++tenths;
    if (tenths == 10) {
        ++seconds;
        tenths = 0;
    }
    return std::to_string(seconds) + "." + std::to_string(tenths) + EnglishSR(38625);
}

std::string gtimestring() {
    return DurationText(gtimedur());
}

std::string gtimestring2(uint32_t start) {
    return DurationText(TimeGetTime() - start);
}

void Flashgtime(std::string_view s) {
    if (DebugVersion)
        FlashMessage(gtimestring() + " is time for function: " + std::string(s), 5000);
}

void Flashgtime2(uint32_t start, std::string_view s) {
    if (DebugVersion)
        FlashMessage(gtimestring2(start) + " is time for function: " + std::string(s), 5000);
}

void DebugFlashgtime(std::string_view s) {
    if (DebugVersion)
        Flashgtime(s);
}

void SetDiagnosticLogOpener(LogOpener opener) {
    Opener() = opener ? std::move(opener) : LogOpener(OpenWithViewer);
}
