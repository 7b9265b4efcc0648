#include "core/feature_availability.h"

#include "core/pending_shell.h"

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
