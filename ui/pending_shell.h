// Stand-ins for main-window services that are still being built, under their
// final names; the commit that builds a real one deletes its stand-in here.
#pragma once

// The splash window. Showing it (which also picks the safe modes) does
// nothing yet; closing it posts WM_USER+301 to the main window once, which
// starts the post-paint work.
class TSplashJV {
  public:
    static void runDialog();
    static void closeDialog(int fadeMs);
};
