#include "song/pending_musicxml.h"

bool LoadXML(const std::string&, bool) {
    return false;
}
