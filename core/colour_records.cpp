/*
 * Gives the GUI and audio-editor colour records one shared set of behaviour: defaults, copying
 * from another record, and reading and writing files. The behaviour lives in a template configured
 * by a constant instance per record type, and the public functions only forward to that instance.
 * Loading always resets the record to its defaults first and then copies the colours that the
 * source's header covers, so a shorter or older record leaves its trailing colours at their
 * defaults.
 */
#include "core/colour_records.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "core/files/binary_file.h"
#include "core/files/safe_save.h"
#include "core/records_gen.h"

namespace {

// Eighteen values, filling indices 0 to 17, which matches the GUI header value of 17.
constexpr std::initializer_list<int32_t> kGuiDefaults = {
    255,   16777215, 14540253, 65535,   65535,    16776960, 2154016,  2154016,  2154016,
    36095, 36095,    2154016,  8421504, 16711935, 0,        16437025, 14211288, 13882323};
// Twenty-two values, filling indices 0 to 21, which matches the audio-editor header value of 21.
constexpr std::initializer_list<int32_t> kAudioEditDefaults = {
    16768477, 255,      14540253, 2236962, 7829367,  12303291, 0,     5522505,
    3355443,  16711680, 65535,    255,     65280,    33023,    33023, 16776960,
    16772846, 0,        10066329, 0,       16056447, 15594752};

// The behaviour both colour records share; only the sizes, the header value
// and the defaults differ.
template <typename Rec>
struct ColourRecord {
    // The index of the last colour. It is written into the record's header on initialisation and
    // on every save.
    uint32_t headerMax;
    std::initializer_list<int32_t> defaults;
    uint32_t zeroHeaderMeans;  // what a header of 0 counts as

    void initHeader(Rec& c) const { c.arrayMaxIdx = headerMax; }

    void setDefaults(Rec& c) const {
        initHeader(c);
        c.colors.fill(0);
        int i = 0;
        for (int32_t v : defaults)
            c.colors[i++] = v;
    }

    void loadFromMemory(Rec& c, const Rec& source) const {
        // `setDefaults` overwrites `c` before the copy loop runs, so reading from `source`
        // directly would lose its colours whenever it is `c`.
        const Rec copy = source;  // the source may be `c` itself
        setDefaults(c);
        // With a header of 0, an audio-editor record copies indices 0 to 19 and keeps its defaults
        // for 20 and 21, while a GUI record copies only index 0. A header beyond the array is
        // clamped to its last index.
        uint32_t last = copy.arrayMaxIdx == 0 ? zeroHeaderMeans : copy.arrayMaxIdx;
        last = std::min<uint32_t>(last, c.colors.high);
        for (uint32_t i = 0; i <= last; ++i)
            c.colors[i] = copy.colors[i];
    }

    bool loadFromFile(Rec& c, const std::string& path) const {
        // The file is read into a temporary, so a file that cannot be read or has the wrong size
        // leaves `c` untouched.
        Rec read;
        if (!ReadExactFile(path, &read, sizeof read))
            return false;
        loadFromMemory(c, read);
        return true;
    }

    bool saveToFile(Rec& c, const std::string& path) const {
        // The header is set before writing, so a saved file always claims the full range. `c`
        // keeps this header even when the save fails.
        initHeader(c);
        return SaveFileSafely(path, &c, sizeof c).ok();
    }
};

const ColourRecord<TGUIcolors> kGui{17, kGuiDefaults, 0};
const ColourRecord<TAEcolors> kAudioEdit{21, kAudioEditDefaults, 19};

}  // namespace

void TGUIcolors_initHeader(TGUIcolors& c) {
    kGui.initHeader(c);
}
void TGUIcolors_setDefaults(TGUIcolors& c) {
    kGui.setDefaults(c);
}
void TGUIcolors_loadFromMemory(TGUIcolors& c, const TGUIcolors& s) {
    kGui.loadFromMemory(c, s);
}
bool TGUIcolors_loadFromFile(TGUIcolors& c, const std::string& p) {
    return kGui.loadFromFile(c, p);
}
bool TGUIcolors_saveToFile(TGUIcolors& c, const std::string& p) {
    return kGui.saveToFile(c, p);
}

void TAEcolors_initHeader(TAEcolors& c) {
    kAudioEdit.initHeader(c);
}
void TAEcolors_setDefaults(TAEcolors& c) {
    kAudioEdit.setDefaults(c);
}
void TAEcolors_loadFromMemory(TAEcolors& c, const TAEcolors& s) {
    kAudioEdit.loadFromMemory(c, s);
}
bool TAEcolors_loadFromFile(TAEcolors& c, const std::string& p) {
    return kAudioEdit.loadFromFile(c, p);
}
bool TAEcolors_saveToFile(TAEcolors& c, const std::string& p) {
    return kAudioEdit.saveToFile(c, p);
}

// `futureBytes` are zeroed so that unused space is written out as zeros.
void TAESettings_setDefaults(TAESettings& s) {
    s.defaultFadeType = 8;
    s.defaultFadeDuration = 440;
    s.autoCrossFading = true;
    s.interpolationEnabled = true;
    s.interpolationQuality = 10;
    s.futureBytes.fill(0);
}
