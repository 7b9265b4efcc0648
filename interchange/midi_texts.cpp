#include "interchange/midi_texts.h"

#include <map>
#include <string_view>

#include "core/english_strings.h"
#include "song/pending_application_core.h"

namespace {

const std::map<int32_t, std::string_view>& EnglishTexts() {
    static const std::map<int32_t, std::string_view> texts = {
        {300, "Unsuccessful attempt to write MIDI File to Clipboard"},
        {302, "Error freeing handle"},
        {303, "Not enough memory to make MIDI File"},
        {305, "File already exists. Overwrite it"},
        {307, "Not enough room on Disk Drive to write MIDI File, file not written"},
        {308, "Memory available is too low, will have to write MIDI File to Disk (slowly)"},
        {407, "Untitled Song"},
        {408, "NONAME"},
        {1455, "Bass    (JV)"},
        {1456, "Drums   (JV)"},
        {1457, "Piano   (JV)"},
        {1458, "Guitar  (JV)"},
        {1459, "Strings (JV)"},
        {1460, "Melody  (JV)"},
        {1461, "Soloist (JV)"},
        {1462, "Problem opening file. Error code # "},
        {1529, "Not a MIDI File"},
        {1530, "Could not open the ClipBoard"},
        {1531, "Error: File Not Found"},
        {2696, "Too many events"},
        {2697, "Didn't retrieve any MIDI data from Clipboard"},
        {2698, "Error: Cannot Close File"},
        {2740, " (none)"},
        {2742, "MIDI file"},
        {2743, "Melody Harmony (below)"},
        {2744, "Soloist Harmony (below)"},
        {7081, "Error writing time sig."},
        {8848, "General MIDI format"},
        {8849, "Vantorel format (old)"},
        {9167, "Error during type 0 Conversion, unable to run "},
        {9257, "Unsupported Time signature change: "},
        {9258, ", will get remapped to 4/4."},
        {20436, "Error during writing type 1 file- drum separate unable to run KORVELD.EXE"},
        {22048, "Low Root"},
        {22049, "Low Root (Soloist Harmony)"},
        {25113, "Intro"},
        {25114, "Ending"},
        {25115, "Chorus"},
        {27276, "Writing LiveKits file: "},
        {37754, "Save LiveCharts in MIDI files"},
    };
    return texts;
}

}  // namespace

std::string MidiEnglishText(int32_t number) {
    const auto found = EnglishTexts().find(number);
    return found == EnglishTexts().end() ? EnglishSR(number) : std::string(found->second);
}

std::string MidiSR80(int32_t number) {
    std::string text = SR80(number);
    return text.empty() ? MidiEnglishText(number) : text;
}

std::string MidiTooManyTracksText(int32_t tracks, int32_t read) {
    return "The MIDI file has " + std::to_string(tracks) + " tracks; only the first " +
           std::to_string(read) + " were read, and the rest were left out";
}
