// Stand-ins of main-window services that open windows, under their final
// names (declared in ui/pending_shell.h); the commit that builds a real one
// deletes its stand-in here.
#include "core/flash_messages.h"
#include "ui/drag_drop_dialog.h"
#include "ui/pending_shell.h"
#include "ui/shell/arrangement_options_dialog.h"
#include "ui/shell/count_in_options_dialog.h"

// The area buttons whose dialogs exist run them; the others say so.
void HandlePrefsDialogTabs(int32_t id) {
    switch (id) {
        case 1253:
            RunCountInOptionsDialog(nullptr);
            break;
        case 1254:
            RunArrangementOptionsDialog(nullptr);
            break;
        case 1263:
            RunDragDropDialog(nullptr, true);
            break;
        default:
            FlashMessage("These settings are not available yet", 3000);
    }
}
