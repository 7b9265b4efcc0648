// The main window's menu bar: built from the main-menu table, every item
// bound to its handler or to the window's command handler, captions made
// ready for the menu, and translated when the program runs in another
// language.
#pragma once

class QAction;
class QMenuBar;
class TBandWindow;

// Builds PROMENU of the window from the table and binds every item: the call
// the main window's creation makes once, before it hides items and registers
// the menu.
void CreateMainMenu(TBandWindow& window);

// Every item without a handler of its own and without sub-items runs the
// window's CommandHandler.
void AssignCommandHandlerToItemsWithNoCallback();
void callbackMenuItemAssignCommandHandler(QAction* item, bool& continueSearch);
// Rewrites the "\t" key-name separator of the captions of the menu-bar
// titles and three levels below them.
void FixTheTabsInTheMenus(QMenuBar* mainMenu);

// Gives every item of the main menu the text of its string in the current
// language (set-up, when the language is not English).
void ChangeMenuTextForNonEnglish(QMenuBar* menuHandle);
// The caption of the language item (command 250), naming the language.
void LanguageMenuItem();
