// What the facade's window side needs of the windows themselves: the main
// form's geometry, the tool panel, and the dedicated windows of the lower
// area. The program fills it when its windows exist; until then the
// geometry answers 0 and the windows count as closed.
#pragma once

#include <cstdint>

struct FacadeWindowLink {
    // The main form: position, client size, maximised.
    int32_t (*formLeft)() = nullptr;
    int32_t (*formTop)() = nullptr;
    int32_t (*formClientWidth)() = nullptr;
    int32_t (*formClientHeight)() = nullptr;
    bool (*formMaximized)() = nullptr;
    // The tool panel's height in its screen mode.
    int32_t (*toolPanelHeight)() = nullptr;
    bool (*shuttingDown)() = nullptr;

    // Dedicated windows showing now.
    bool (*chordSheetVisible)() = nullptr;
    bool (*audioEditorEmbedded)() = nullptr;
    bool (*pianoRollEmbedded)() = nullptr;
    bool (*notationOpenWithoutTitleBar)() = nullptr;
    // Opening and closing them; the notation window toggles.
    void (*showChordSheet)(bool show) = nullptr;
    void (*openAudioEditor)(bool open) = nullptr;
    void (*openPianoRoll)(bool open) = nullptr;
    void (*toggleNotationWindow)() = nullptr;
    // Redraws.
    void (*redrawAudioEditor)() = nullptr;
    void (*redrawPianoRoll)(bool floating) = nullptr;
    // Re-fitting after a size change, in the order the facade calls them.
    void (*toolPanelConformResize)(bool forceRearrange) = nullptr;
    void (*notationConformResize)() = nullptr;
    void (*pianorollConformResize)() = nullptr;
    void (*chordSheetConformResize)() = nullptr;
    void (*audioEditorConformResize)() = nullptr;
    // Forgets the highlighted playback bar and empties the bar-cursor ring.
    void (*resetPlaybackBarCursor)() = nullptr;
};
void InstallFacadeWindowLink(const FacadeWindowLink& link);

// The notation zoom that keeps its content fitted when its width changes
// from oldWidth to newWidth: positive percent to zoom in, negative to zoom
// out, 0 for no old width.
double NotationConformZoomPercent(int32_t oldWidth, int32_t newWidth);
