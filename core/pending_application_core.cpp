#include "core/pending_application_core.h"

#include "core/globals_gen.h"

namespace {

int32_t gSoftBeeps = 0;

}  // namespace

void softbeep() {
    if (JVWI && JVWI->xBeepOK)
        ++gSoftBeeps;
}

int32_t SoftBeepCount() {
    return gSoftBeeps;
}

std::string LongIntToStrWithCommas(int64_t value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

bool JVWPopInteger(uint64_t, const std::string&, int32_t&, int32_t, int32_t) {
    return false;
}
