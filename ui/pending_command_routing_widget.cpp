/*
 * Maps a fixed table of menu command numbers to functions that open their windows, and defines the
 * start-up command 450. A linear search runs the first entry whose id matches; an unknown id runs
 * nothing and returns false.
 */
#include "ui/pending_command_routing_widget.h"

#include <QApplication>
#include <iterator>

#include "core/globals_gen.h"
#include "song/tracks/facade_tracks.h"
#include "ui/shell/about_dialog.h"
#include "ui/shell/add_on_dialog.h"
#include "ui/shell/language_dialog.h"
#include "ui/shell/post_paint_start_up.h"
#include "ui/shell/preferences_dialog.h"
#include "ui/shell/tips_dialog.h"
#include "ui/song_settings_dialog.h"
#include "ui/track_copy_dialog.h"

void Menu450() {
    // FirstTimePaint is cleared before the post-paint work and JVWIsInitting only after it, so
    // that work still runs while initialising is flagged.
    FirstTimePaint = false;
    PostPaintMIDIDialog_MIDIConnect_MySetup_SysEx_Cache();
    JVWIsInitting = false;
    Tjvx::adjustWindowSizes(false);
}

namespace {

// Dialogs get whichever window is active as their owner, and that can be null.
QWidget* Owner() {
    return QApplication::activeWindow();
}

struct BuiltCommand {
    uint16_t id;
    void (*run)();
};

const BuiltCommand kBuiltCommands[] = {
    {207, [] { RunSongSettingsDialog(); }},    {224, [] { RunTrackCopyDialog(Owner()); }},
    {250, [] { RunLanguageDialog(Owner()); }}, {251, [] { RunSongSetDialog(Owner()); }},
    {410, [] { RunMiscDialog(Owner()); }},     {414, [] { RunPrefs2Dialog(Owner()); }},
    {423, [] { RunAddOnDialog(Owner()); }},    {450, Menu450},
    {809, [] { TJVAboutDlg::runDialog(); }},   {814, [] { ShowTipDialog(Owner()); }},
};

}  // namespace

bool JVW2HandleBuiltMenuCommand(uint16_t id) {
    for (const BuiltCommand& c : kBuiltCommands) {
        if (c.id == id) {
            c.run();
            return true;
        }
    }
    return false;
}
