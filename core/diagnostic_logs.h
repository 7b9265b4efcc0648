// Three small diagnostic facilities: the bootup log, which times each step of
// start-up when the marker file "WriteBootupLog.txt" is in the data folder;
// the flash-message log, a newest-first history of the status messages
// shown, kept across runs; and a stopwatch for developer timing messages.
// None of them reports a failure: a log that cannot be written is left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/string_list8.h"

// The system's millisecond clock; differences are taken as unsigned 32-bit
// values, so they stay right when it wraps.
uint32_t TimeGetTime();
// Replaces the clock (tests step it by hand); an empty function restores it.
void SetMillisecondClock(std::function<uint32_t()> clock);

// Bootup log state for the run.
extern std::unique_ptr<TStringList8> slLogFile;
extern bool WriteALogFile;
extern uint32_t msStartLog;
extern uint32_t msLastLogThis;
extern std::string PreviousLogThisString;
extern int32_t SlowerBootupCount;

// Appends one timed line for the start-up step `s` and rewrites the log.
void LogThis3(std::string_view s);
// Offers (with `ask`) to open the bootup log in the desktop's text viewer.
void ShowLogThis(bool ask);
// While the first paint is pending: counts and flashes that start-up is
// slower because of `reason`.
void SlowerBootupMessage(std::string_view reason);

extern std::unique_ptr<TStringList8> slFlashMessageLog;
extern bool FLashMessageLogLoaded;
extern bool SessionMessageAdded;

void InitFlashMessageLog();
// Puts `m` with a version and date stamp at the top; nothing for an empty m.
void AddToFlashMessageLogTxt(std::string_view m);
void SaveFlashMessageLogTxt();
// Only while serving the sibling program: the same in the data folder.
void SaveFlashMessageLogTxt2();
void DisplayFlashMessageLogTxt();
std::string FlashMessageSessionMessage();
// Forgets the logs' state of this run, as a new run starts (tests).
void ResetDiagnosticLogs();

// The stopwatch.
extern uint32_t gtime;
uint32_t Savegtime();
uint32_t gtimedur();
// "1,234 ms" up to 10,000 ms, else seconds with one decimal ("12.3 seconds").
std::string gtimestring();
std::string gtimestring2(uint32_t start);
// The duration text of `ms` milliseconds.
std::string DurationText(uint32_t ms);
// Developer mode only: a 5-second flash of the stopwatch text.
void Flashgtime(std::string_view s);
void Flashgtime2(uint32_t start, std::string_view s);
void DebugFlashgtime(std::string_view s);

// How a log is shown; the desktop's viewer unless replaced (tests replace it
// to see what would be opened). An empty function restores it.
using LogOpener = std::function<void(const std::string& path)>;
void SetDiagnosticLogOpener(LogOpener opener);
