// Stand-ins for the services of updates, downloads and e-mail that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// Whether the web address answers.
bool IsUrlValid(const std::string& url);
