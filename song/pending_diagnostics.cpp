#include "song/pending_diagnostics.h"

std::string FastLongStyleName() {
    return {};
}

TStylePick StyleStringToStylePick(const std::string& line) {
    TStylePick pick{};
    const std::string text = line.empty() || line[0] != '@' ? line : line.substr(1);
    const size_t blank = text.find(' ');
    pick.FileName = text.substr(0, blank);
    // For example, "@POP.STY  Pop Ballad" gives FileName "POP.STY" and LongName "Pop Ballad". A
    // line with only trailing blanks after the name leaves LongName empty.
    if (blank != std::string::npos)
        pick.LongName = text.substr(text.find_first_not_of(' ', blank) == std::string::npos
                                        ? text.size()
                                        : text.find_first_not_of(' ', blank));
    return pick;
}
