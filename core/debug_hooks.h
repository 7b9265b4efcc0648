// Places to stop in a debugger and trace calls that do nothing in this build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

extern int64_t DEBUG_BREAK_COUNTS;
extern int32_t DEBUG_BREAK_LASTINT;
extern std::string DEBUG_BREAK_LASTSTR;
extern int64_t TIMES_TOTAL;
extern int64_t TIMES_BREAK;

void dbgBreak(int32_t number);
void dbgBreak(std::string_view text);
void possiblyBreakOnAsm(int32_t number);

// Debug traces: no effect, result 0.
int dstrinhouse(std::string_view text);
int dstrinhouse(std::string_view text, int64_t a);
int dstrinhouse(std::string_view text, int64_t a, int64_t b);
int dstrinhouse(std::string_view text, int64_t a, int64_t b, int64_t c, int64_t d);
