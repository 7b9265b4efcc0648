#include "song/pending_updates.h"

bool IsUrlValid(const std::string&) {
    return false;
}

void TUpdatesDialog::RunDialog() {}

void LaunchDatedST2List() {}
