// Stand-ins for the services of localisation that are called before it is built, under their final
// names: queries answer "none" and actions that would show or play something do nothing. The commit
// that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

uint8_t ProgramLanguageNumber();

bool IsDBCSLeadByte(uint8_t byte);

void SetLanguageFontDefault(int32_t which, const std::string& name, int32_t height, bool hasHeight);

bool LanguageIsJapaneseOrChinese();
