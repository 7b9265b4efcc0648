// Every shipped style's arrangement of the fixed songs must match its golden
// file: a change that alters the music shows in review, and is made on
// purpose by rewriting the goldens.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "tools/golden_arrangements.h"

namespace {

namespace fs = std::filesystem;

// Goldens are read from the test data folder, while the styles come from the build's data folder.
const fs::path kGoldenDir = fs::path(JV_TEST_DATA_DIR) / "golden";
constexpr const char* kHowToRewrite =
    "If the change to the music is meant, rewrite the goldens with\n"
    "  cmake --build build-test --target write_goldens\n"
    "(or the build folder you use) and review the difference in tests/data/golden.";

// Reads in binary mode so the text is compared byte for byte. A file that cannot be opened reads
// as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every style is arranged with every song and checked against the golden of the same name. The
// names made are kept so the second loop can report golden files that nothing produces.
TEST(GoldenArrangements, EveryStyleAndSongMatchesItsGolden) {
    const auto styles = GoldenStyleFiles(JV_BUILD_DATA_DIR);
    ASSERT_FALSE(styles.empty()) << "no compiled styles in " << JV_BUILD_DATA_DIR;
    std::set<std::string> made;
    for (const std::string& style : styles) {
        for (const GoldenSong& song : GoldenSongs()) {
            const std::string name = GoldenFileName(style, song);
            made.insert(name);
            std::string text;
            std::string error;
            ASSERT_TRUE(ArrangeGolden(JV_BUILD_DATA_DIR, style, song, text, error))
                << name << ": " << error;
            const fs::path golden = kGoldenDir / name;
            // A missing golden counts as one failure, and the loop goes on so that a single run
            // names every missing file.
            if (!fs::exists(golden)) {
                ADD_FAILURE() << name << " has no golden file.\n" << kHowToRewrite;
                continue;
            }
            const std::string differences = FirstDifferences(ReadFile(golden), text, 5);
            EXPECT_TRUE(differences.empty()) << name << " differs from its golden file:\n"
                                             << differences << kHowToRewrite;
        }
    }
    // Only .txt files count as goldens; anything else in the folder is skipped.
    for (const auto& entry : fs::directory_iterator(kGoldenDir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".txt")
            continue;
        EXPECT_TRUE(made.count(name)) << name << " is made by no style and song.\n"
                                      << kHowToRewrite;
    }
}

// Two arrangements of one song in one program run are the same: nothing a
// run leaves behind reaches the next.
TEST(GoldenArrangements, ArrangingTwiceGivesTheSameText) {
    const auto styles = GoldenStyleFiles(JV_BUILD_DATA_DIR);
    ASSERT_FALSE(styles.empty());
    const GoldenSong& song = GoldenSongs().front();
    std::string first;
    std::string second;
    std::string error;
    // The back style is arranged, then the front style, then the back style again. The third text,
    // left in `second`, must equal the first, so any state the front style's run leaves behind
    // would show as a difference.
    ASSERT_TRUE(ArrangeGolden(JV_BUILD_DATA_DIR, styles.back(), song, first, error)) << error;
    ASSERT_TRUE(ArrangeGolden(JV_BUILD_DATA_DIR, styles.front(), song, second, error)) << error;
    ASSERT_TRUE(ArrangeGolden(JV_BUILD_DATA_DIR, styles.back(), song, second, error)) << error;
    EXPECT_EQ(FirstDifferences(first, second, 5), "");
}

}  // namespace
