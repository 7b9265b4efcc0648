// Walking a text line by line with line numbers, as the readers of our text
// sources report errors by line.
#pragma once

#include <sstream>
#include <string>

// Calls `line(number, text)` for every line of `text`, numbered from 1, and
// stops at the first that answers false; false then.
template <typename LineFn>
bool ForEachNumberedLine(const std::string& text, LineFn&& line) {
    std::istringstream in(text);
    std::string current;
    int number = 0;
    while (std::getline(in, current)) {
        if (!line(++number, current))
            return false;
    }
    return true;
}
