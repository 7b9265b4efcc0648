/*
 * Loads a named style from the styles folder through the regular picker routine. It returns early
 * when the globals are absent, the file is already the current style, or the file does not exist.
 */
#include "arrange/quiet_style_load.h"

#include <filesystem>

#include "arrange/style_file/style_format.h"
#include "core/globals_gen.h"
#include "core/pending_application_core.h"
#include "song/pending_style_picker.h"

void JustLoadStyle(const std::string& styleFile) {
    const std::string fullName = StylesPathSlash() + styleFile;
    std::error_code error;
    if (!NV || !Shared || fullName == NV->gUserSTYNameBig.str() ||
        !std::filesystem::exists(fullName, error)) {
        return;
    }
    inJustLoadStyle = true;
    Shared->LoadThisSpecificStyle.assign(fullName);
    // The melody quantize level is held at 0 only while the load runs, and the caller's level is
    // put back afterwards.
    const uint8_t savedQuantize = SongQuantizeMelodyLevel;
    SongQuantizeMelodyLevel = 0;
    ChooseAUserSTYStyleBIG2(0, 0);  // the main window owns the dialog
    SongQuantizeMelodyLevel = savedQuantize;
    inJustLoadStyle = false;
}
