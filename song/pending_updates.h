// Stand-ins for the services of the updates and downloads that are called before they are built,
// under their final names. The commit that builds a real one deletes its stand-in.
#pragma once

namespace TUpdatesDialog {
// Opens the updates dialog unless it is open; not built yet.
void RunDialog();
}  // namespace TUpdatesDialog

// Opens the dated list of riff databases; not built yet.
void LaunchDatedST2List();
