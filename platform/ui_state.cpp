/*
 * Hands logic code the installed UiState, or the shared headless one while none is installed.
 */
#include "platform/ui_state.h"

namespace {
UiState* gInstalled = nullptr;
}  // namespace

HeadlessUiState& HeadlessUi() {
    static HeadlessUiState state;
    return state;
}

UiState& CurrentUiState() {
    return gInstalled ? *gInstalled : HeadlessUi();
}

void SetUiState(UiState* state) {
    gInstalled = state;
}
