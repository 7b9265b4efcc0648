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

std::string LongIntToStrWithCommas(int32_t i) {
    const std::string digits = std::to_string(i < 0 ? -int64_t{i} : int64_t{i});
    std::string out;
    for (size_t k = 0; k < digits.size(); ++k) {
        out += digits[k];
        const size_t right = digits.size() - k - 1;
        if (right > 0 && right % 3 == 0)
            out += ',';
    }
    return i < 0 ? "-" + out : out;
}
