/*
 * Loading MusicXML always reports failure, and the choose-and-load and save commands only pass
 * their feature name to FlashNotAvailableYet.
 */
#include "song/pending_musicxml.h"

#include "core/feature_availability.h"

bool LoadXML(const std::string&, bool) {
    return false;
}

void ChooseAndLoadXMLorMXLfile() {
    FlashNotAvailableYet("Opening MusicXML files");
}

void SaveAsXML() {
    FlashNotAvailableYet("Saving MusicXML files");
}
