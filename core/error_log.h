// The program's error log "JVWERROR.LOG" in the Logs folder of the data
// folder: plain 8-bit text, only ever appended to.
#pragma once

#include <string>
#include <string_view>

// The full path of the error log.
std::string ErrorLogPath();
// Appends a line holding a single space and the entry line:
// "(version) date,time - text", and " at: " with an address when called
// while an exception is being handled. Failures are not reported.
void AddToErrorLog(std::string_view text);
