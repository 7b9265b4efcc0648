/*
 * Counts warning beeps when the preferences' xBeepOK flag allows them, and never sounds one; the
 * freeze message shows nothing.
 */
#include "core/pending_chord_services.h"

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

void FrozenMessage() {}
