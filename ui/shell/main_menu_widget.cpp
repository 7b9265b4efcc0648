/*
 * Builds the main menu bar from MainMenuRows, binds each item to a handler, turns the "\t" caption
 * marks into tabs, and re-translates the captions. BuildItems walks the rows in order, keeping a
 * stack of the open menus by depth; a row becomes a submenu when it is a title or the next row is
 * deeper. Items named in kOwnHandlers get their own handler and the kOwnClick property.
 * AssignCommandHandlerToItemsWithNoCallback then connects each other leaf to CommandHandler, so it
 * must run after BuildItems. ChangeMenuTextForNonEnglish re-reads the rows and finds the items by
 * object name.
 */
#include "ui/shell/main_menu_widget.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "core/code_page.h"
#include "core/machine_state.h"
#include "core/string_lookup.h"
#include "ui/menu_walk_widget.h"
#include "ui/popup_menu_widget.h"
#include "ui/shell/band_window.h"
#include "ui/shell/main_menu_table.h"
#include "ui/shell/menu_captions.h"
#include "ui/shell/menu_items_by_tag_widget.h"

namespace {

// Set on items that run a handler of their own.
constexpr char kOwnClick[] = "jvOwnClick";

using ItemHandler = void (TBandWindow::*)(QObject*);

// Maps an item's object name to the window method that handles it.
struct OwnHandler {
    const char* name;
    ItemHandler handler;
};

// Names must match the row names exactly, and only the first match is bound; some handlers serve
// two items, the second named with "_2".
const OwnHandler kOwnHandlers[] = {
    {"MenuFavoriteFolders", &TBandWindow::MenuFavoriteFoldersClick},
    {"OpenMusicXMLFile1", &TBandWindow::OpenMusicXMLFile1Click},
    {"OpenABCFile", &TBandWindow::callbackOpenABCFile},
    {"Emailsongfilesasattachments1", &TBandWindow::EmailJVSong},
    {"ImportWAVFile1", &TBandWindow::ImportWAVFile1Click},
    {"ImportWAVFile1_2", &TBandWindow::ImportWAVFile1Click},
    {"mnuExportSongAsAudioFile", &TBandWindow::callbackExportSongAsAudioFile},
    {"MenuPianoHandSplit", &TBandWindow::MenuPianoHandSplitClick},
    {"MenuPianoRollWindow", &TBandWindow::MenuPianoRollWindowClick},
    {"MenuMoveablePianoRollWindow", &TBandWindow::MenuMoveablePianoRollWindowClick},
    {"CheckforUpdates1", &TBandWindow::RunUpdatesDialog},
    {"RunDownloadInstallManagernow1", &TBandWindow::RunDownloadInstallManagernow1Click},
    {"MenuItemID1273", &TBandWindow::MenuItemID1273Click},
    {"DebugAudioDrums", &TBandWindow::DebugAudioDrumsClick},
    {"MenuDebugDrums", &TBandWindow::MenuDebugDrumsClick},
    {"MenuREnderToAudioDrumsStyle", &TBandWindow::MenuREnderToAudioDrumsStyleClick},
    {"EraseBarBasedLyrics1", &TBandWindow::EraseBarBasedLyrics1Click},
    {"DisplayDrumTXTfile1", &TBandWindow::DisplayDrumTXTfile1Click},
    {"DisplayDrumTXTfile1_2", &TBandWindow::DisplayDrumTXTfile1Click},
    {"SaveasMusicXMLFile1", &TBandWindow::SaveasMusicXMLFile1Click},
    {"SaveSongasABCNotationFile1", &TBandWindow::SaveSongasABCNotationFile1Click},
    {"menuTutorial28", &TBandWindow::menuTutorial28Click},
    {"menuTutorial29", &TBandWindow::menuTutorial29Click},
    {"menuTutorial30", &TBandWindow::menuTutorial30Click},
    {"menuTutorial31", &TBandWindow::menuTutorial31Click},
    {"tutorialNewFeaturesCurrentYear", &TBandWindow::tutorialNewFeaturesCurrentYearClick},
    {"launchTobrinDebug1", &TBandWindow::launchTobrinDebug1},
};

// Table captions are ANSI text, converted so Qt can show them.
QString Widened(const std::string& ansi) {
    return QString::fromStdString(AnsiToUtf8(ansi));
}

void BindOwnHandler(TBandWindow& window, QAction* item) {
    for (const OwnHandler& own : kOwnHandlers) {
        if (item->objectName() == QLatin1String(own.name)) {
            item->setProperty(kOwnClick, true);
            const ItemHandler handler = own.handler;
            QObject::connect(item, &QAction::triggered, &window,
                             [&window, handler, item] { (window.*handler)(item); });
            return;
        }
    }
}

// Adds the rows to the menu bar: each row's parent is the last row one level
// up.
void BuildItems(TBandWindow& window, QMenuBar* bar) {
    std::vector<QMenu*> openMenus;
    const auto rows = MainMenuRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const MainMenuRow& row = rows[i];
        // Truncating to the row's depth leaves only its ancestors; for a depth-2 row the menus of
        // depths 0 and 1 stay and back() is its parent. A row therefore must not be more than one
        // level deeper than the last open menu.
        openMenus.resize(static_cast<size_t>(row.depth));
        QWidget* parent = row.depth == 0 ? static_cast<QWidget*>(bar) : openMenus.back();
        // A row has sub-items exactly when the row after it is deeper.
        const bool hasSubItems = i + 1 < rows.size() && rows[i + 1].depth > row.depth;
        QAction* item = nullptr;
        if (row.source == MainMenuRow::kSeparator) {
            // A separator goes into the innermost open menu and gets no name, tag or handler.
            openMenus.back()->addSeparator();
            continue;
        }
        const QString caption = Widened(MainMenuRowCaption(row));
        // Depth-0 rows always become menus, even without sub-items.
        if (hasSubItems || row.depth == 0) {
            auto* menu = new QMenu(caption, parent);
            // The QMenu takes the name plus "Menu" while its action takes the plain name, so
            // ItemNamed finds the action.
            menu->setObjectName(QLatin1String(row.name) + QLatin1String("Menu"));
            item = menu->menuAction();
            if (row.depth == 0)
                bar->addMenu(menu);
            else
                openMenus.back()->addMenu(menu);
            openMenus.push_back(menu);
        } else {
            item = openMenus.back()->addAction(caption);
        }
        item->setObjectName(QLatin1String(row.name));
        // The row's command number becomes the item's tag.
        setMenuItemTag(item, row.command);
        BindOwnHandler(window, item);
    }
}

// Menu-bar titles are checked first, then the whole menu is walked; the first match wins.
QAction* ItemNamed(QMenuBar* bar, const char* name) {
    for (QAction* top : bar->actions())
        if (top->objectName() == QLatin1String(name))
            return top;
    QAction* found = nullptr;
    FindAllMenuItemsInMainMenu(bar, [&](QAction* item, bool& continueWalk) {
        if (item->objectName() == QLatin1String(name)) {
            found = item;
            // Stops the walk at the first match.
            continueWalk = false;
        }
    });
    return found;
}

void FixTabsBelow(QAction* item, int levelsLeft) {
    // The check is for the literal two characters backslash and "t"; the text goes through ANSI
    // and back to be rewritten.
    if (item->text().contains(QLatin1String("\\t")))
        item->setText(Widened(NewCaptionWithTab(Utf8ToAnsi(item->text().toStdString()))));
    if (levelsLeft == 0)
        return;
    if (const QMenu* sub = item->menu<QMenu*>())
        for (QAction* child : sub->actions())
            FixTabsBelow(child, levelsLeft - 1);
}

}  // namespace

void CreateMainMenu(TBandWindow& window) {
    QMenuBar* bar = window.PROMENU;
    BuildItems(window, bar);
    // Must follow BuildItems, whose kOwnClick flags keep own-handler items from also getting
    // CommandHandler.
    AssignCommandHandlerToItemsWithNoCallback();
    FixTheTabsInTheMenus(bar);
}

void AssignCommandHandlerToItemsWithNoCallback() {
    FindAllMenuItemsInMainMenu(gProMenu(), callbackMenuItemAssignCommandHandler);
}

void callbackMenuItemAssignCommandHandler(QAction* item, bool& continueSearch) {
    // Always true, so the walk visits every item.
    continueSearch = true;
    // Submenu titles, separators and already-bound items are left alone, as is everything when
    // there is no BandWindow.
    if (BandWindow == nullptr || item->property(kOwnClick).toBool() ||
        item->menu<QMenu*>() != nullptr || item->isSeparator())
        return;
    // The flag keeps a second pass from connecting an item twice.
    item->setProperty(kOwnClick, true);
    TBandWindow* window = BandWindow;
    QObject::connect(item, &QAction::triggered, window,
                     [window, item] { window->CommandHandler(item); });
}

void FixTheTabsInTheMenus(QMenuBar* mainMenu) {
    if (mainMenu == nullptr)
        return;
    for (QAction* title : mainMenu->actions())
        FixTabsBelow(title, 3);
}

// The parameter is ignored; the bar comes from gProMenu.
void ChangeMenuTextForNonEnglish(QMenuBar*) {
    QMenuBar* bar = gProMenu();
    if (bar == nullptr)
        return;
    // Counts every depth-0 row, translated or not, so it always matches the title's index in the
    // bar.
    uint16_t position = 0;
    for (const MainMenuRow& row : MainMenuRows()) {
        if (row.depth == 0) {
            if (row.source == MainMenuRow::kStrings)
                xChangeTopMenu(bar, static_cast<uint16_t>(row.text), position);
            ++position;
            continue;
        }
        // Rows with design captions keep their text.
        if (row.source != MainMenuRow::kStrings && row.source != MainMenuRow::kSecondTable)
            continue;
        if (QAction* item = ItemNamed(bar, row.name))
            item->setText(Widened(MainMenuRowCaption(row)));
    }
}

void LanguageMenuItem() {
    // Builds the same caption as LanguageMenuCaption and then caps it at 255 characters.
    std::string caption = SR80(1982);
    if (XLanguage != 0)
        caption += "  " + SR80(2972 + XLanguage) + "   (Language)...";
    else
        caption += "...";
    if (caption.size() > 255)
        caption.resize(255);
    ModifyMenuVCL(gProMenu(), 250, 0, 250, caption);
}
