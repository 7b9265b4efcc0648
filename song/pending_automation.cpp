#include "song/pending_automation.h"

#include "core/feature_availability.h"

void TRenderDlg::RunDialog() {
    FlashNotAvailableYet("Exporting the song as an audio file");
}

void Process_TH_Input() {}

bool x4ModeToSimulativeTHActive = false;
