#include "song/pending_diagnostics.h"

std::string FastLongStyleName() {
    return {};
}

void Flashgtime(const std::string&) {}
