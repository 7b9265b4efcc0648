#include "core/colour_palette.h"

#include <cstring>
#include <filesystem>

#include "core/binary_file.h"
#include "core/folder_locations.h"
#include "core/globals_gen.h"
#include "core/pending_services.h"

void FixUpColors() {
    const std::string path = DataPathSlash() + "FactoryColors.JVC";
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        FlashMessage(path + ": File Not Found", 10000);
        return;
    }
    // A shorter file overwrites only as many colours as it holds.
    ReadFileUpTo(path, &Col->OtherJVColors[1], 24 * sizeof(uint32_t));
    Col->OtherJVColors[0] = Col->OtherJVColors[1];
    std::memcpy(&Col->JVColors, &Col->OtherJVColors[0], sizeof Col->JVColors);
}
