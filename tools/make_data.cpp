// Writes the data files the program ships that its own code defines, into
// the folder named on the command line.
#include <cstdio>
#include <string>

#include "core/colour_palette.h"
#include "core/files/safe_save.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    // The factory scheme is the built-in default scheme.
    if (!SaveFileSafely(folder + "FactoryColors.JVC", BuiltInScheme(1), 24 * sizeof(uint32_t))
             .ok()) {
        std::fprintf(stderr, "cannot write %sFactoryColors.JVC\n", folder.c_str());
        return 1;
    }
    return 0;
}
