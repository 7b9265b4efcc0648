/*
 * Fixed answers for the style picker and style-list services: queries return false or an empty
 * string, actions return at once, and translateKategoryName gives the name back unchanged.
 */
#include "song/pending_style_picker.h"

void SaveLKSubInforForStyle(const std::string&) {}

std::string StyleDemoNameForThisstyle(const std::string&) {
    return {};
}

std::string LKNAString(const std::string&) {
    return {};
}

void RunStylzDialog() {}

void RunDuvirOzezavDialog() {}

// Both flags here start false, and nothing in this file sets them.
bool SourceisStandaloneTitlz = false;

bool InReBuildBinaryNowFound() {
    return false;
}

bool StylePickerIsOpen() {
    return false;
}

bool AnyPickerWindowOpen() {
    return false;
}

std::string LiveLayersAliasName(const std::string&) {
    return {};
}

std::string translateKategoryName(const std::string& name) {
    return name;
}

void ChooseAUserSTYStyleBIG2(HWND, int32_t) {}

bool ForceRebuildDuvirOzezavTxt_Active = false;

void TStylzDialog_Button4Click() {}
