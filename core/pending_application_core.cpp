#include "core/pending_application_core.h"

#include "core/globals_gen.h"
#include "platform/process_spawn.h"

void AddToFlashMessageLogTxt(std::string_view) {}

std::string GetAWEControlName(int) {
    return {};
}

int64_t BrowseTo(uint64_t, const std::string& address) {
    return OpenWithDesktop(address).started ? 33 : 2;
}
