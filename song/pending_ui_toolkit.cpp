/*
 * The chord-set choice answers 0, the cancelled result.
 */
#include "song/pending_ui_toolkit.h"

int32_t RunChordSetChoiceDialog(int32_t, int32_t, int32_t) {
    return 0;
}
