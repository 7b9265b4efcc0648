#include "song/pending_automation.h"

void RunGlobalSong(const std::string&) {}
