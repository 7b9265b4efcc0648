// What a song reader found wrong with a file it read anyway (a short file,
// a count or size the file does not hold, an unknown data block), in
// sentences for the message the load shows at its end.
#pragma once

#include <string>
#include <vector>

using ReadProblems = std::vector<std::string>;
