// Rewrites the golden arrangements (tests/data/golden) from the styles the
// build compiled. Run it only when a change to the music is meant; the
// review then shows what changed.
//
//   jv_write_goldens [golden folder] [data folder]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>

#include "tools/golden_arrangements.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    const fs::path goldenDir = argc > 1 ? argv[1] : JV_GOLDEN_DIR;
    const std::string dataDir = argc > 2 ? argv[2] : JV_BUILD_DATA_DIR;
    const auto styles = GoldenStyleFiles(dataDir);
    if (styles.empty()) {
        std::fprintf(stderr, "No compiled styles in %s/styles: build the jv_styles target first.\n",
                     dataDir.c_str());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(goldenDir, ec);
    std::set<std::string> written;
    for (const std::string& style : styles) {
        for (const GoldenSong& song : GoldenSongs()) {
            std::string text;
            std::string error;
            if (!ArrangeGolden(dataDir, style, song, text, error)) {
                std::fprintf(stderr, "%s, %s: %s\n", style.c_str(), song.name, error.c_str());
                return 1;
            }
            const std::string name = GoldenFileName(style, song);
            std::ofstream out(goldenDir / name, std::ios::binary | std::ios::trunc);
            out << text;
            if (!out) {
                std::fprintf(stderr, "Could not write %s\n", (goldenDir / name).c_str());
                return 1;
            }
            written.insert(name);
        }
    }
    // A golden file no style or song makes any more would fail the test.
    for (fs::directory_iterator it(goldenDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (it->path().extension() == ".txt" && !written.count(name)) {
            fs::remove(it->path(), ec);
            std::printf("removed %s\n", name.c_str());
        }
    }
    std::printf("wrote %zu golden arrangements to %s\n", written.size(), goldenDir.c_str());
    return 0;
}
