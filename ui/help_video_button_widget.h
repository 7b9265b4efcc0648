// The small buttons that open a dialog's tutorial video in the web browser.
#pragma once

#include <QToolButton>
#include <cstdint>
#include <string>

class QAbstractButton;
class QPushButton;

// The button of code-built dialogs.
class TVTHelpVideoButton : public QToolButton {
    Q_OBJECT
  public:
    TVTHelpVideoButton(QWidget* owner, int left, int top, int width, int height, uint32_t startTime,
                       const std::string& youtubeID);
    void Clicked();

    std::string youtubeID;
    uint32_t startTime = 0;
};

// Turns a form's button into a help-video button: the glyph, centred (15 x 15
// below 25 pixels of width, else 19 x 19), and the hint.
void SetHelpVideoButton(QPushButton* button);
// The same; a speed button also loses its flat look and its group.
void SetHelpVideoButton(QToolButton* button);
