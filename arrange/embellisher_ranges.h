// The comfortable note range and central sweet spot of every General MIDI
// patch, which the melody embellisher keeps its notes within. Filled once at
// start-up into NewVar3.EmbellishPatchData (index = patch 1..128, 0 when no
// patch is known).
#pragma once

void InitEmbellisher();
void AssignEmbellishPatchData();
