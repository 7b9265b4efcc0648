// The program as its start-up leaves it (records, chord arrays, tracks, the
// style engine), an empty style, and the random generator seeded.
// Helpers build a style from source text and load it as the program does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "arrange/chord_cursor.h"
#include "arrange/style_file/style_builder.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_source.h"
#include "core/chord/chord_arrays.h"
#include "core/globals_gen.h"
#include "core/random_source.h"
#include "core/records_gen.h"
#include "platform/user_notices.h"
#include "song/tracks/track_init.h"
#include "support/startup_fixture.h"

class StyleTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        HeadlessNotices().shown.clear();
        HeadlessNotices().answer = false;
        SeedRandom(20240601);
        StyleBeats = 4;
        SongNewTempo = 120;
    }

    void TearDown() override {
        ReleaseAllTracks();
        StartUpTest::TearDown();
    }

    // Builds a style source into the test's folder; the .STY path.
    std::string Build(const std::string& source) {
        StyleSource style;
        std::string error;
        EXPECT_TRUE(ParseStyleSource(source, style, error)) << error;
        EXPECT_TRUE(BuildStyle(style, home_, error)) << error;
        return home_ + "/" + style.fileName + ".STY";
    }

    // Loads a style the way the user opens one.
    static bool Load(const std::string& path, int32_t reason = 0) {
        NV->gUserSTYNameBig = path;
        return ReadCompiledStyleIntoMemory(0, false, false, reason);
    }

    static std::vector<uint8_t> Bytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
};

// A small style with one pattern of every kind the tests read back.
inline const char* kSmallStyle = R"(
style SMALL
name Small Test Style
tempo 120 90 150
feel even
patch bass 34
pattern drums a weight 5
  kick  9... .... 9... ....
  snare .... 9... .... 9...
  hat   7.5. 7.5. 7.5. 7.5.
end
pattern drums b weight 5
  kick  9..5 .... 9... ....
  snare .... 9... .... 9..3
  ride  7.5. 7.5. 7.5. 7.5.
end
pattern bass a-bar weight 5
  C3/q:100 G2/q E2/q G2/q
end
pattern piano a-bar weight 5
  E4+G4+Bb4/q.:80 r/e E4+G4+Bb4/h:70
end
)";
