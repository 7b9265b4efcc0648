/*
 * Debugger stop points that only count calls and keep the last value passed, plus trace calls that
 * do nothing and return 0.
 */
#include "core/debug_hooks.h"

int64_t DEBUG_BREAK_COUNTS = 0;
int32_t DEBUG_BREAK_LASTINT = 0;
std::string DEBUG_BREAK_LASTSTR;
int64_t TIMES_TOTAL = 0;
int64_t TIMES_BREAK = 0;

void dbgBreak(int32_t number) {
    ++DEBUG_BREAK_COUNTS;
    DEBUG_BREAK_LASTINT = number;
}

void dbgBreak(std::string_view text) {
    ++DEBUG_BREAK_COUNTS;
    DEBUG_BREAK_LASTSTR = std::string(text);
}

// Both counters rise on every call; the number is ignored.
void possiblyBreakOnAsm(int32_t) {
    ++TIMES_TOTAL;
    ++TIMES_BREAK;
}

int dstrinhouse(std::string_view) {
    return 0;
}
int dstrinhouse(std::string_view, int64_t) {
    return 0;
}
int dstrinhouse(std::string_view, int64_t, int64_t) {
    return 0;
}
int dstrinhouse(std::string_view, int64_t, int64_t, int64_t, int64_t) {
    return 0;
}
