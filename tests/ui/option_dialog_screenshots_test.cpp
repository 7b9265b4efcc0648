// Pictures of the option, song settings and track copy dialogs, for a person
// to check the look. Saved only when JV_SCREENSHOT_DIR is set.
#include <QApplication>
#include <functional>
#include <memory>
#include <string>

#include "core/globals_gen.h"
#include "support/startup_fixture.h"
#include "ui/shell/arrangement_options_dialog.h"
#include "ui/shell/count_in_options_dialog.h"
#include "ui/shell/preferences_dialog.h"
#include "ui/song_settings_dialog.h"
#include "ui/track_copy_dialog.h"
#include "ui_test_support.h"

namespace {

// Base for the dialog picture tests. The fixture provides the started program's globals, and every
// test builds its dialog on the stack with no parent.
class ScreenshotOptionDialogs : public StartUpTest {
  protected:
    // Events are processed after show() so the dialog is laid out and painted before it is saved.
    void Shoot(QWidget& dialog, const std::string& name) {
        dialog.show();
        QApplication::processEvents();
        SaveScreenshot(&dialog, name);
    }
};

}  // namespace

TEST_F(ScreenshotOptionDialogs, ArrangementOptions) {
    // Set before the dialog is built, so whatever the dialog reads from it when it opens is this
    // value.
    JVWI->WoodShedTempo = 5;
    TArrangementOptionsDialog dialog(nullptr);
    Shoot(dialog, "arrangement_options");
}

TEST_F(ScreenshotOptionDialogs, CountInOptions) {
    TCountInOptionsDialog dialog(nullptr);
    Shoot(dialog, "count_in_options");
}

TEST_F(ScreenshotOptionDialogs, Preferences) {
    TMISCDIALOG dialog(nullptr);
    Shoot(dialog, "preferences");
    // Both preference dialogs are shown and saved in the same test, each under its own name.
    TPREFS2DIALOG older(nullptr);
    Shoot(older, "preferences_2");
}

TEST_F(ScreenshotOptionDialogs, SongSettings) {
    TSONGSETTINGSDIALOG dialog(nullptr);
    // The first picture uses the fixture's song values. The song globals are changed only after
    // it, so they appear only in the smaller dialog's picture.
    Shoot(dialog, "song_settings");
    SongTitle = "Blue Bossa";
    SongKeyNum = 4;
    SongChorusBegin = 1;
    SongChorusEnd = 16;
    SongTotalChoruses = 3;
    SongNewTempo = 140;
    TSONGSETDIALOG small(nullptr);
    Shoot(small, "song_set");
}

TEST_F(ScreenshotOptionDialogs, TrackCopy) {
    TTrackCopyDialog dialog(nullptr);
    Shoot(dialog, "track_copy");
}
