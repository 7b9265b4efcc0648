/*
 * Each notice is flashed with a duration of 5000 and kept as the last notice text until it is
 * cleared or replaced.
 */
#include "core/feature_availability.h"
#include "core/flash_messages.h"

namespace {

std::string gLastNotice;

}  // namespace

void FlashNotAvailableYet(std::string_view feature) {
    gLastNotice = std::string(feature) + " is not available yet.";
    FlashMessage(gLastNotice, 5000);
}

const std::string& LastNotAvailableYet() {
    return gLastNotice;
}

void ClearLastNotAvailableYet() {
    gLastNotice.clear();
}
