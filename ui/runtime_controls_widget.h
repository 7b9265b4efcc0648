// Buttons, check boxes and panels that tool windows build in code. Each gets
// its control id, its hint by string number and its click handler in one
// call, so that the by-id access works on it as on designed controls.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

using ClickHandler = std::function<void()>;

// The property that keeps a control's hint text, shown or not.
inline constexpr const char* kHintProperty = "hint";

QCheckBox* CreateTCheckBox(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                           int y, int width, int height, int id, int32_t hint);
QRadioButton* CreateTRadioButton(ClickHandler onClick, QWidget* owner, const std::string& text,
                                 int x, int y, int width, int height, QWidget* parent, int id,
                                 int32_t hint);
// A panel without bevel that shows text.
QLabel* CreateTPanel(ClickHandler onClick, QWidget* owner, const std::string& text, int x, int y,
                     int width, int height, int id, int32_t hint);
QPushButton* CreateTButton(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                           int y, int width, int height, int id, int32_t hint);

// Applies the preferences' hint delay and show time to the application.
void SetupHints();

// A plain check box, as CreateTCheckBox.
QCheckBox* CreateTLMDCheckBox(ClickHandler onClick, QWidget* owner, const std::string& text, int x,
                              int y, int width, int height, int id, int32_t hint);

// A button showing the program's picture of that name, 2 pixels larger than
// the picture each way (24 by 22 when the picture is missing).
QToolButton* CreateTSpeedButton(ClickHandler onClick, QWidget* owner, int x, int y,
                                const std::string& bitmapName, int id, int32_t hint);

// Sets the check state without running the click handler.
void SetRadioButton(QRadioButton* button, bool checked);
void SwapPositionsOf2Buttons(QWidget* button1, QWidget* button2);
// Scrolls the list so that item index is the top visible item.
void TListBoxSetTopIndex(QListWidget* list, int index);
