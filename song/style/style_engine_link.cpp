/*
 * Holds the single copy of the engine's function table, and each Linked call checks its own
 * pointer before using it. A missing function yields false, 0, an empty string or the name
 * unchanged, and a missing action does nothing, so callers need no checks of their own.
 */
#include "song/style/style_engine_link.h"

#include "core/globals_gen.h"

namespace {

// Starts with every pointer null until InstallStyleEngineLink copies a filled table in.
StyleEngineLink gLink;

}  // namespace

void InstallStyleEngineLink(const StyleEngineLink& link) {
    // Replaces the whole table; any entry that is left null in the new table becomes unavailable.
    gLink = link;
}

const StyleEngineLink& StyleEngine() {
    return gLink;
}

bool LinkedReadCompiledStyle(int32_t styleSongChangeStyle) {
    // Always passes the main window, no change to the boot folder and no loading while SSIO is
    // open.
    return gLink.readCompiledStyleIntoMemory &&
           gLink.readCompiledStyleIntoMemory(MainWinHandle, false, false, styleSongChangeStyle);
}

std::string LinkedFindAliasName(const std::string& name) {
    // Always searches, and lets the engine show its message.
    return gLink.findAliasName ? gLink.findAliasName(name, true, true) : std::string();
}

void LinkedAssignF4StyleIsStraight() {
    if (gLink.assignF4StyleIsStraight)
        gLink.assignF4StyleIsStraight(true);
}

void LinkedInstallStuffFromStyle() {
    if (gLink.installStuffFromStyle)
        gLink.installStuffFromStyle();
}

uint8_t LinkedReduceOrExpandPossible() {
    // Reads the engine's current byte through the pointer on each call.
    return gLink.reduceOrExpandPossible ? *gLink.reduceOrExpandPossible : 0;
}

bool LinkedOKToChangeStylesWithLiveKits() {
    return gLink.okToChangeStylesWithLiveKits && *gLink.okToChangeStylesWithLiveKits;
}

void LinkedForgetStyleAlias() {
    // Each of the two names is cleared only when its pointer is set.
    if (gLink.stylePriorToAlias)
        gLink.stylePriorToAlias->clear();
    if (gLink.styleAfterAlias)
        gLink.styleAfterAlias->clear();
}

bool LinkedFindIndexOfStyleName(std::string_view styleName, int32_t& index) {
    return gLink.findIndexOfStyleName && gLink.findIndexOfStyleName(styleName, index);
}

void LinkedAllPrepareVolBarADjust() {
    if (gLink.allPrepareVolBarADjust)
        gLink.allPrepareVolBarADjust();
}

void LinkedReQuantizeMelodyIfNeeded() {
    if (gLink.reQuantizeMelodyIfNeeded)
        gLink.reQuantizeMelodyIfNeeded();
}

void LinkedFlashMessagesForMissingCustomMIDITracks() {
    if (gLink.flashMessagesForMissingCustomMIDITracks)
        gLink.flashMessagesForMissingCustomMIDITracks();
}

bool LinkedAnythingInTheseRows(int32_t startRow, int32_t endRow) {
    return gLink.anythingInTheseRows && gLink.anythingInTheseRows(startRow, endRow);
}

int32_t LinkedPatternCount(int32_t startRow, int32_t endRow) {
    return gLink.patternCount ? gLink.patternCount(startRow, endRow) : 0;
}

bool LinkedStyleXStyleSimpleVersionWanted(int32_t tk) {
    return gLink.styleXStyleSimpleVersionWanted && gLink.styleXStyleSimpleVersionWanted(tk);
}

std::string LinkedStyleXStyleAnyLoopNames(int32_t tk) {
    return gLink.styleXStyleAnyLoopNames ? gLink.styleXStyleAnyLoopNames(tk) : std::string();
}

std::string LinkedFixLoopName(const std::string& name) {
    // Without the engine the loop name is returned unchanged.
    return gLink.fixLoopName ? gLink.fixLoopName(name) : name;
}

void LinkedSongDrumBankWarning() {
    if (gLink.songDrumBankWarning)
        gLink.songDrumBankWarning();
}

uint8_t LinkedPatchNumberOfTrack(uint8_t tk) {
    return gLink.patchNumberOfTrack ? gLink.patchNumberOfTrack(tk) : 0;
}
