// What a click on a flash message does: the message carries an action
// number, and the click offers the fix or the dialog the message talks about.
#pragma once

#include <cstdint>
#include <string>

// The one parameter of the most recent flash message's action; both are
// cleared after every action other than 0.
extern int32_t FlashMessageData;
extern std::string FlashMessageString;

// The web pages of actions 17 (the plug-in bridge) and 27 (the media player
// components); settings.
extern std::string PlugInBridgeWebPage;
extern std::string MediaPlayerWebPage;

inline constexpr int32_t kNoFlashAction = 999;

// Opens the global song override dialog (action 21); the dialog belongs to
// the toolkit above this folder, which fills this at start-up.
extern void (*GlobalSongDialogHook)();

// Posts the click to the main window (hook 74); what the hook answers.
int64_t PostFlashMessageActionMouseDown(int32_t action);
// Carries out the action; 0 does nothing at all, an unknown number only
// clears the parameters.
void FlashMessageActionMouseDown(int32_t action);
// The melody tracks (and the embellished copy) to the style's time signature.
void TransformWaltzTo44();
// The melody tracks (and the embellished copy) quantized; MELX ends at 6.
void GoQuantizeTheMelody(uint8_t quantNum);
