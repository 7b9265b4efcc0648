#include "core/current_style_name.h"

#include "core/globals_gen.h"
#include "core/path_names.h"

std::string gUserSTYName12() {
    if (!NV)
        return {};
    return FileOnly(NV->gUserSTYNameBig.view()).substr(0, 12);
}
