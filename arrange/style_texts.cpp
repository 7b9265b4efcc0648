#include "arrange/style_texts.h"

#include <string_view>
#include <unordered_map>

#include "song/pending_application_core.h"

namespace {

const std::unordered_map<int32_t, std::string_view>& SRTexts() {
    static const std::unordered_map<int32_t, std::string_view> texts = {
        {418, "Problem accessing the file "},
        {419, "Style is too big... Do you want to try anyway?"},
        {426, "Running out of disk space.. advise reboot/free up space/don't save"},
        {444, "Disk completely Full..can't make style"},
        {445, "Warning:Disk too full to make style. may crash . cancel (Y/N)? "},
        {457, "Swing"},
        {458, "Straight"},
        {460, " feel"},
        {635, "Unable to write file to disk, Either file is read-only, or bad file name"},
        {1202, "Can't load in new style when StyleMaker is open and editing another style"},
        {1313,
         "This style is too big to save properly. Suggest you delete patterns and try again."},
    };
    return texts;
}

const std::unordered_map<int32_t, std::string_view>& SR80Texts() {
    static const std::unordered_map<int32_t, std::string_view> texts = {
        {2731, "The style "},
        {2732, " should be substituted with "},
        {2733,
         " but that style can't be found. OK to remove that reference to this style as an "
         "alias?"},
        {2734, "OK to substitute "},
        {2735, " with "},
        {2738, "File not found"},
        {2829, " SoloScore="},
        {2833, "Time ="},
        {2834, "Compile Tempo="},
        {2908, "( Choose Style | Style Aliases to change aliases or prevent this message. )"},
        {4196, "Warning: style is getting big. Current size is"},
        {4197, " bytes."},
        {4198, "Maximum size is"},
        {4199, "Warning: style has "},
        {4200, "patterns. Maximum for Macintosh styles is 400 patterns."},
        {4202, "Suggest to reduce the # of patterns below 400 so style will be Mac compatible."},
        {4434,
         "Maximum style size for JV version 9 is 65K. For JV Version 8 target users it is 40K."},
        {7335,
         "Location doesn't match, advise to enter StyleMaker and resave, holding down shift key "
         "as you save."},
        {7338, " is not a valid style. Cannot load"},
        {8065,
         "This style has brushes, OK to remap them to non brushes? (note: Opt-Prefs-Arrange can "
         "turn this option off)"},
        {9325, "Style should be re-saved with Save while holding down the Shift key"},
        {20461, "Style is disabled for this song, OK to enable it?"},
        {20462, ", style cannot be loaded because the file size is 0 (or empty)"},
        {31286,
         "Song has Drum patch changes with bank changes. You need to enable Drum bank changes "
         "in Prefs - MIDI Options."},
        {31287,
         "Style has Drum patch changes with bank change. You need to enable Drum bank changes "
         "in Prefs - MIDI Options."},
        {31290, "Patch "},
    };
    return texts;
}

}  // namespace

std::string StyleSR(int32_t number) {
    const auto found = SRTexts().find(number);
    return found == SRTexts().end() ? std::string() : std::string(found->second);
}

std::string StyleSR80(int32_t number) {
    std::string text = SR80(number);
    if (!text.empty())
        return text;
    const auto found = SR80Texts().find(number);
    return found == SR80Texts().end() ? std::string() : std::string(found->second);
}

std::string StylePartName(int32_t part) {
    static constexpr std::string_view kNames[] = {"Drums", "Bass", "Piano", "Guitar", "Strings"};
    return part >= 0 && part < 5 ? std::string(kNames[part]) : std::string();
}
