/*
 * Storage for the two flags the modeless box's header declares.
 */
#include "core/modeless_messages.h"

uint64_t ModalMessageWIndow = 0;
bool ModalMessageShowOKButton = true;
