// Questions the arrangement engine and the soloist picker ask of the built-in
// style table about a style: sixteenth feel, double-time soloing, which
// soloist to suggest. A style is looked up by the first eight characters of
// its file name before the extension.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The search key of a style name.
std::string StyleTableKey(std::string_view styleName);
// The first row whose name equals the capitalised key; false when none.
bool FindIndexOfStyleName(std::string_view styleName, int32_t& index);

bool IsStyle16(std::string_view styleName, bool& forSure);
bool IsStyleDoubleOK(std::string_view styleName);
int32_t SuggestASoloist(std::string_view styleName, int32_t differentThanThis);
int32_t SuggestADivareza(std::string_view styleName, int32_t differentThanThis);

// One flag per riff file of the built-in soloists: the file is present.
constexpr int kSoloistRiffFiles = 42;
extern std::array<bool, kSoloistRiffFiles> SoloistDiskST2Exists;
// The riff files whose presence is recorded (none until the soloist library
// ships them).
const std::array<std::string_view, kSoloistRiffFiles>& SoloistRiffFileNames();
void AssignSoloistDiskST2Exists();
