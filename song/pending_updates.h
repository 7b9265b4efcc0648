// Stand-ins for the services of updates, downloads and e-mail that are called before it is built,
// under their final names: queries answer "none" and actions that would show or play something do
// nothing. The commit that builds a real one deletes its stand-in.
#pragma once

#include <string>

// Whether the web address answers.
bool IsUrlValid(const std::string& url);

namespace TUpdatesDialog {
// Opens the updates dialog unless it is open; not built yet.
void RunDialog();
}  // namespace TUpdatesDialog

// Opens the dated list of riff databases; not built yet.
void LaunchDatedST2List();

// Closes the dialog that waits for a request to a helper server.
void CloseWaitForServerDlg();
