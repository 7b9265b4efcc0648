#include "core/pending_application_core.h"

#include "core/globals_gen.h"
#include "platform/process_spawn.h"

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

std::string GetAWEControlName(int) {
    return {};
}

int64_t BrowseTo(uint64_t, const std::string& address) {
    return OpenWithDesktop(address).started ? 33 : 2;
}
