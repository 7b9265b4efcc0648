#include "song/pending_updates.h"

bool IsUrlValid(const std::string&) {
    return false;
}
