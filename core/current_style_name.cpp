/*
 * Gives the current style's file name, folder dropped, cut to 12 characters.
 */
#include "core/current_style_name.h"

#include "core/files/path_names.h"
#include "core/globals_gen.h"

std::string gUserSTYName12() {
    if (!NV)
        return {};
    return FileOnly(NV->gUserSTYNameBig.view()).substr(0, 12);
}
