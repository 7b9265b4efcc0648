// The engine's message ring in Shared: while a song plays the engine's timer
// thread appends what the user should see (notes, beats, lyric positions,
// patch and bar changes) and posts WM_USER+19; the UI thread drains it here
// and turns each message into display work.
#pragma once

#include <cstdint>

inline constexpr int kEngineRingSize = 1000;
inline constexpr int kEngineRingDrainLimit = 1000;

// The message codes the engine writes.
enum class EngineMessage : int32_t {
    HarmonyNames = 0,
    UnDrawPianoNotes = 1,
    ChordDisplay = 2,
    NoteHighlight = 3,
    RemoveHighlights = 4,
    MetronomeBeat = 5,
    LyricPosition = 6,
    PlayFromHere = 7,
    GuitarMarker = 8,
    GuitarBend = 9,
    DeferredGotoDone = 10,
    LiveControlA = 11,
    LiveControlB = 12,
    ThruNote = 13,
    PatchChange = 14,
    BarChanged = 15,
    BarEndEarly = 16,
};

// Drains at most 1,000 entries; answers how many were handled. UI thread only.
int DrainEngineMessageRing();

// One message's display work; codes outside 0..16 do nothing.
void ActOnEngineMessage(int32_t code, int32_t data);

// Appends an entry as the engine does: entry first, then the head. Engine
// thread (or a test standing in for it); false when the ring is full.
bool PutEngineMessage(int32_t code, int32_t data);

// Set while code 0 runs the harmony names, which then know the engine asked.
extern bool SourceIsDLLMessage;
