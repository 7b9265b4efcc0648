// Stand-ins for the services of the style picker and style lists that are called before it is
// built, under their final names: queries answer "none" and actions that would show or play
// something do nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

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
