/*
 * Gives the freeze message and the folder-location loader empty bodies: nothing is shown or read.
 */
#include "core/pending_command_routing.h"

void FrozenMessage() {}

void LoadJVFolderLocations() {}
