// Compiles the guitar phrase library from its text source
// (data/guitar/phrases.txt) into the library file the program loads.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "arrange/guitar_phrase_source.h"
#include "arrange/guitar_phrases.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <phrase source> <library file>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    GuitarPhraseBuffers buffers;
    std::string error;
    if (!in || !ParseGuitarPhraseSource(text.str(), buffers, error) ||
        !WriteGuitarPhraseFile(buffers, argv[2], error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    return 0;
}
