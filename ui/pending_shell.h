// Stand-ins for main-window services that are still being built, under their
// final names; the commit that builds a real one deletes its stand-in here.
#pragma once

// Option dialogs: services of later subsystems.
#include <cstdint>
#include <string>
class QObject;
class QWidget;
// Translate the option dialogs' texts to the program language; English needs
// nothing.
void ArrangementOptionsDialogTranslate(QObject* dialog);
void CountInOptionsDialogTranslate(QObject* dialog);
void MiscDialogTranslate(QObject* dialog);
void Prefs2Translate(QObject* dialog);
void SongSettingsDialogTranslate(QObject* dialog);
void SongSetDialogTranslate(QObject* dialog);
void TrackCopyDialogTranslate(QObject* dialog);
// Lets the user pick a style file matching `mask`, starting in the styles
// folder; the file name, or empty when cancelled.
std::string GetTheUserAliasNameBIG(QWidget* window, const std::string& mask);
// The text without surrounding blanks as a whole number; `fallback` when it is
// not one.
int32_t StringToInt(const std::string& text, int32_t fallback);
// Rebuilds the undo store for a new number of undo levels.
void reInitUndos();
// Cleared so that a locked LiveKits drum part is generated again.
extern bool LockedLKHasBeenGenerated;
// The visual metronome as the count-in dialog found it.
extern int16_t SaveVisualMetronomeSize;
extern uint8_t SaveVisualMetronome;
// Runs the dialog behind a Preferences area button (by its id).
void HandlePrefsDialogTabs(int32_t id);
// The mixer takes the song's new volume boost.
void UpdatedBBoost();
