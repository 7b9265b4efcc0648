// Stand-ins for the services of the style picker and style lists that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

void SaveLKSubInforForStyle(const std::string& styleName);

std::string StyleDemoNameForThisstyle(const std::string& style);

std::string LKNAString(const std::string& drumStyle);

void RunStylzDialog();

void RunDuvirOzezavDialog();

extern bool SourceisStandaloneTitlz;

bool InReBuildBinaryNowFound();

bool StylePickerIsOpen();

bool AnyPickerWindowOpen();

std::string LiveLayersAliasName(const std::string& style);

// A category name in the interface language.
std::string translateKategoryName(const std::string& name);

// Loads the style named in Shared.LoadThisSpecificStyle through the style
// dialog's forced-load path, without showing the dialog.
void ChooseAUserSTYStyleBIG2(HWND window, int32_t how);

// Set while the multi-style opener rebuilds its list.
extern bool ForceRebuildDuvirOzezavTxt_Active;

void TStylzDialog_Button4Click();
