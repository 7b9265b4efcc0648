// Pictures of the start-up windows and the dialogs built beside them, for a
// person to check their look (saved only under the ui_screenshots target).
#include <gtest/gtest.h>

#include <QApplication>

#include "core/main_window_requests.h"
#include "song/tracks/lyrics_store.h"
#include "song/tracks/track_store.h"
#include "support/startup_fixture.h"
#include "ui/lyric_edit_dialog.h"
#include "ui/shell/factory_settings_dialog.h"
#include "ui/shell/splash_state.h"
#include "ui/shell/splash_window.h"
#include "ui_test_support.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

namespace {

class ScreenshotStartUp : public StartUpTest {};

ModalScript::Step Shoot(const std::string& name) {
    return [name](QWidget* w) {
        QApplication::processEvents();
        SaveScreenshot(w, name);
        PressKey(w, Qt::Key_Escape);
    };
}

}  // namespace

TEST_F(ScreenshotStartUp, FactorySettingsDialog) {
    ModalScript script({Shoot("factory_settings")});
    EXPECT_EQ(RunFactorySettingsDialog(nullptr), 0);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScreenshotStartUp, LyricEditDialog) {
    StyleBeats = 4;
    const char* words[] = {"Fly", "me", "to", "the", "moon,", "and", "let", "me", "play"};
    int32_t stamp = 960;
    for (const char* word : words) {
        BigEvent ev{};
        ev.Stamp = stamp;
        stamp += 240;
        ev.Data[0] = 0x70;
        ev.Dur = CreateLyric(word);
        TTrack& t = *Tr[kLyricTrack];
        ASSERT_TRUE(t.InsertEvent(ev, t.PlayEvCount));
        ++t.PlayEvCount;
    }
    ModalScript script({Shoot("lyric_edit")});
    RunLyricEditDialog(nullptr);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScreenshotStartUp, Splash) {
    FirstTimePaint = false;  // no start signal from this picture
    JVSAFEMODE = true;
    TSplashJV::runDialog();
    ASSERT_NE(TSplashJV::def, nullptr);
    QApplication::processEvents();
    SaveScreenshot(TSplashJV::def->formWindow(), "splash");
    TSplashJV::closeDialog(0);
    QApplication::processEvents();
    JVSAFEMODE = false;
    FirstTimePaint = true;
}
