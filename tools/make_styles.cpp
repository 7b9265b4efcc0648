// Compiles Jamvera's own styles from their text sources (data/styles/*.txt)
// into .STY files with the program's style writer.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "arrange/style_file/style_builder.h"
#include "arrange/style_file/style_file.h"
#include "arrange/style_file/style_source.h"
#include "core/chord/chord_arrays.h"
#include "core/global_records.h"

// Compiles every source named after the output folder in turn; a failure is reported and counted,
// and the remaining sources are still built.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <style source>...\n", argv[0]);
        return 2;
    }
    // Global records, starting values, chord arrays and the style engine are set up once, in this
    // order, before any source is parsed.
    AllocateGlobalRecords();
    ApplyRecordStartingValues();
    ApplySharedStartingValues();
    AllocateChordArrays();
    InitStyleEngine();
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        StyleSource style;
        std::string error;
        if (!in || !ParseStyleSource(text.str(), style, error) ||
            !BuildStyle(style, argv[1], error)) {
            // An unreadable file is reported as cannot read because error is still empty.
            std::fprintf(stderr, "%s: %s\n", argv[i],
                         error.empty() ? "cannot read" : error.c_str());
            ++failures;
        }
    }
    // Exits 1 when any source failed, 0 when all were built.
    return failures == 0 ? 0 : 1;
}
