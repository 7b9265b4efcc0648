// Small modal dialogs that other windows open to ask one question: a track,
// a number, the instrument of a style to import, a pattern trim, a chord to
// audition a pattern on, a chord set, the long-file-name renaming options and
// a font. Each is built, shown, read and freed per call; only the
// preferences and the unit variables below outlive it.
#pragma once

#include <QFont>
#include <QWidget>
#include <cstdint>
#include <string>

// The track chosen (with allowNone, 0 is "<None>" and track n is n + 1);
// tracknumber unchanged when cancelled.
int32_t TrackSelectEditScreen(int32_t tracknumber, QWidget* owner, int32_t helpId, bool allowNone,
                              const std::string& caption);
// True on OK, when `chan` took the typed value (the byte form its low 8 bits).
bool ByteEditScreen(uint8_t& chan, int32_t min, int32_t max, int32_t width, int32_t help,
                    const std::string& caption, QWidget* owner);
bool IntegerEditScreen(int32_t& chan, int32_t min, int32_t max, int32_t width, int32_t help,
                       const std::string& caption, QWidget* owner);

// Import from a style: 0 when cancelled, else 1 to 5 (Drums to Strings).
extern int32_t gJVWPopImportChoice;
extern uint8_t gImportDestination;
int32_t JVWPopImportChoice(QWidget* parent, int32_t nn, int32_t initial, int32_t helpId);
void SetPopImpToDefaults();

bool RunTrimDialog(QWidget* parent);

// 1 to 28 after OK (the chord of the table), 0 after Cancel.
extern uint8_t gChordPopLastChoice;
int32_t RunChordPopDialog(QWidget* parent);

// The set 1 to 3 after OK, 0 after Cancel.
int32_t RunChordSetChoiceDialog(QWidget* parent, int32_t totChoices, int32_t aDefault,
                                int32_t aHelpItem);

bool RunRenameLFNDialog(QWidget* parent);

namespace QSDialog {
// An empty face name starts at "Times New Roman"; true when confirmed.
bool ChooseAFont(QFont& theFont, bool noSize);
void SetHelpFileName(const std::string& name);
void SetDlgOkCancelHlpTxt(QWidget* theForm);
}  // namespace QSDialog
