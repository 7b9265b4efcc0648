// Stand-ins for the services of the facade and song helpers that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <cstdint>
#include <string>

std::string LiveLayers_ToVorNotToV(int32_t part, bool a, bool b, bool c);

std::string LiveKits_ToVorNotToV(const std::string& drumStyle, bool a, bool b, bool c);
