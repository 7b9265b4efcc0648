/*
 * Builds short display texts from numbers and paths: song time, decimal megabytes, a transposition
 * label and a file name shortened for titles, the last of which caches its long-name lookup in the
 * shared NewVar record when it exists.
 */
#include "core/title_texts.h"

#include <algorithm>
#include <cctype>

#include "core/files/path_names.h"
#include "core/globals_gen.h"
#include "core/string_lookup.h"

std::string TotalTimeMS(int32_t ms) {
    const int32_t minutes = ms / 60000;
    const int32_t seconds = (ms % 60000) / 1000;
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

std::string mbString(int32_t size) {
    // Decimal, not binary, megabytes with the tenth truncated: 999999 gives "0.9".
    return std::to_string(size / 1000000) + "." + std::to_string((size % 1000000) / 100000);
}

std::string TransposeString(int32_t t) {
    switch (t) {
        case 2:
            return " " + EnglishSR(31752);
        case 9:
            return " " + EnglishSR(31753);
        case 14:
            return " " + EnglishSR(31754);
        default:
            return " " + EnglishSR(31750) + std::to_string(t) + EnglishSR(31751);
    }
}

namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string NamePart(const std::string& path) {
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

std::string FileDisplayName(const std::string& theString, int32_t maxLength, bool shortenDir,
                            bool stripDirectory) {
    std::string name;
    // Repeating the last name reuses the cached long name instead of calling LFN1 again; without
    // NewVar every call converts.
    if (NewVar && NewVar->LastFileString.view() == theString) {
        name = NewVar->LastFileLFNString.str();
    } else {
        name = LFN1(theString);
        if (NewVar) {
            NewVar->LastFileString = theString;
            NewVar->LastFileLFNString = name;
        }
    }
    if (stripDirectory) {
        name = NamePart(name);
    }
    if (shortenDir) {
        std::string folder = LFNJVWCurDIrN();
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') {
            folder += '/';
        }
        // Upper-casing both sides makes the match case-insensitive; on a match the folder's length
        // is erased from the front of the name.
        if (!folder.empty() && Upper(name).find(Upper(folder)) != std::string::npos) {
            name.erase(0, std::min(folder.size(), name.size()));
        }
    }
    // maxLength 10 with a 12-character name keeps the last 8 characters after "..", 10 in all;
    // with maxLength below 2 nothing is cut.
    if (maxLength >= 2 && static_cast<int32_t>(name.size()) > maxLength - 2) {
        name = ".." + name.substr(name.size() - static_cast<size_t>(maxLength - 2));
    }
    return name;
}

std::string gUserSongName12() {
    return NewVar ? NamePart(NewVar->gUserSongNameBig.str()) : std::string();
}
