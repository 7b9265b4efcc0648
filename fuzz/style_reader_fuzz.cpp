// Feeds arbitrary bytes to the style reader as a compiled style file, then
// reads every pattern the grid names, as generation would.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "arrange/pattern_records.h"
#include "arrange/style_file/style_builder.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_source.h"
#include "core/chord/chord_arrays.h"
#include "core/global_records.h"
#include "core/globals_gen.h"
#include "core/records_gen.h"
#include "fuzz/silent_notices.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"

namespace {

constexpr const char* kSeed = R"(
style SEED
tempo 120
feel even
pattern drums a
  kick  9... .... 9... ....
  snare .... 9... .... 9...
  vary snare .... .5.. .... .... -> rim vel 3
end
pattern drums b bars 2
  kick  9... .... 9... .... 9... .... 9... ....
end
pattern bass a-bar macros
  C3/q G2/q %walk/q %below/q
end
pattern piano a-bar push 30 60
  E4+G4+Bb4/q. r/e E4+G4+Bb4/h
end
pattern guitar ending
  C3+G3+C4/w C3+G3+C4/w
end
)";

std::string PrepareHome() {
    char pattern[] = "/tmp/jamvera-fuzz-XXXXXX";
    const std::string home = mkdtemp(pattern);
    setenv("JAMVERA_HOME", home.c_str(), 1);
    return home;
}

void StartEngine() {
    ResetGlobalRecordsForTests();
    AllocateChordArrays();
    InitStyleEngine();
}

// A valid compiled style to edit, so that inputs get past the format check.
std::string ValidStyle(const std::string& home) {
    StartEngine();
    StyleSource style;
    std::string error;
    if (!ParseStyleSource(kSeed, style, error) || !BuildStyle(style, home, error))
        __builtin_trap();
    std::ifstream in(home + "/SEED.STY", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Short inputs and compiled styles (they start with the header size, D4 30)
// are the file as it is; other inputs are 4 bytes of file length, 4 bytes of
// offset and the bytes to put there in the valid style.
std::string FileFromInput(const uint8_t* data, size_t size, const std::string& valid) {
    if (size < 8 || (data[0] == 0xD4 && data[1] == 0x30))
        return std::string(reinterpret_cast<const char*>(data), size);
    uint32_t length, offset;
    std::memcpy(&length, data, 4);
    std::memcpy(&offset, data + 4, 4);
    std::string file = valid;
    file.resize(length % (valid.size() + 70000), '\0');
    offset %= static_cast<uint32_t>(file.size() + 1);
    const size_t n = std::min(size - 8, file.size() - offset);
    std::memcpy(file.data() + offset, data + 8, n);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string home = PrepareHome();
    static SilentNotices silent(true);
    SetNotices(&silent);
    static const std::string valid = ValidStyle(home);
    static const bool tracks = OnceOnlyInitAllTracks(uint64_t(1) << 30);
    (void)tracks;
    const std::string file = FileFromInput(data, size, valid);
    StartEngine();
    const std::string path = home + "/INPUT.STY";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(file.data(), static_cast<std::streamsize>(file.size()));
    NV->gUserSTYNameBig = path;
    if (!ReadCompiledStyleIntoMemory(0, false, false, 0))
        return 0;
    // A style that loaded must serve every pattern it names.
    for (int row = 0; row < 40; ++row) {
        for (int col = 0; col < 30; ++col) {
            const int32_t location = SV->Location[row][col];
            if (row < 4) {
                xReadSD(location);
            } else if (row < 13) {
                ReadSB(location);
            } else {
                ReadSC(location);
            }
            DecodeMPData(&NV3->SC.MidiData[0], kMPDataSize);
        }
    }
    ExpandFile(0, path, home + "/INPUT.SED");
    return 0;
}
