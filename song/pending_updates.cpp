#include "song/pending_updates.h"

void TUpdatesDialog::RunDialog() {}

void LaunchDatedST2List() {}
