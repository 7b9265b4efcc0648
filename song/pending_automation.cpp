#include "song/pending_automation.h"

void RunGlobalSong(const std::string&) {}

void Process_TH_Input() {}

bool x4ModeToSimulativeTHActive = false;
