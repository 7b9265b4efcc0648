// The song summary asks the arrangement engine about the loaded style; with
// the program's start-up those questions reach the engine itself.
#include <gtest/gtest.h>

#include <string>

#include "arrange/style_file/style_file.h"
#include "core/globals_gen.h"
#include "song/settings/song_summary.h"
#include "support/startup_fixture.h"

class SongSummaryStyleTest : public StartUpTest {};

TEST_F(SongSummaryStyleTest, ListsTheLoadedStylesInstrumentsAndDrums) {
    static const std::string style = std::string(JV_BUILD_DATA_DIR) + "/styles/JVSWING.STY";
    NV->gUserSTYNameBig = style;
    ASSERT_TRUE(ReadCompiledStyleIntoMemory(0, false, false, 0));
    for (int tk : {0, 1, 2})
        EXPECT_TRUE(TrackIsPresentInStyle(uint8_t(tk))) << tk;
    const std::string summary = BuildSongSummary();
    EXPECT_NE(summary.find("Style MIDI Instruments are : "), std::string::npos) << summary;
    EXPECT_NE(summary.find("MIDI Drums :"), std::string::npos) << summary;
}
