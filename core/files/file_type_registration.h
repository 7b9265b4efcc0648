// Associating song and style files with the program on the desktop, so that
// opening a song from the file manager plays it ("/Play") or opens it
// ("/Open") in the program; testing whether that is in place and removing it
// again. The association is kept in the user's XDG folders
// (platform/file_associations.h).
#pragma once

#include <string>
#include <string_view>

// Detects (with `detectIfRegisteredOnly`) or writes one file type; writing
// keeps values already there unless `replace`. The association is always the
// user's own (`currentUserOnly` has no other choice on Linux).
bool RegisterExtension(std::string_view extn, std::string_view fileId, std::string_view desc,
                       std::string_view app, int iconNo, bool replace, bool detectIfRegisteredOnly,
                       bool currentUserOnly);
bool UnRegisterExtension(std::string_view extn, std::string_view fileId, std::string_view desc,
                         std::string_view app, int iconNo, bool replace,
                         bool detectIfRegisteredOnly, bool currentUserOnly);
// One type, for the running program.
bool RegisterFileType(bool detectOnly, bool unRegister, std::string_view extension,
                      std::string_view classId, std::string_view description);
bool JVFilesAreRegistered2();
std::string ShowFilesRegisteredMessage();
// Registers every song extension and the style extension; with `askForSure`
// it asks first and reports afterwards.
void xPossiblyRegisterJVFiles2(bool askForSure);
// Asks, removes every association, reports, and lets the start-up question
// come again.
void PossiblyUnRegisterJVFiles2();
