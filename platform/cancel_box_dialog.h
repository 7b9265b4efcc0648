// The modeless cancel box of long operations: the operation shows it, goes on
// working (handling window messages), and learns of Cancel or OK through
// message 1044 posted to its window. While the box is up the main window
// takes no input.
#pragma once

#include <QDialog>

#include "platform/window_messages.h"

class QLabel;
class QPushButton;

// Posted to WinToSendMsg: first parameter 1 after OK, else 2, plus 256 when
// the box is destroyed without having been shut down; second parameter the
// box, which the receiver frees (unless the 256 bit is set).
inline constexpr UINT kCancelBoxMessage = 1044;
inline constexpr WPARAM kCancelBoxDestroyed = 256;

class TMSGCANCEL : public QDialog {
  public:
    // `notify` is the operation's window (WinToSendMsg), which the user may
    // replace.
    TMSGCANCEL(QWidget* owner, HWND notify);
    ~TMSGCANCEL() override;

    void setText(const QString& text);
    void reject() override;

    bool HasOKButton = false;
    bool IsShutDown = false;
    HWND WinToSendMsg = 0;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Once only: enables the main window again and posts the notification.
    void shutDown(WPARAM extra);
    void enableMainWindow(bool enabled);

    QLabel* text_;
    QPushButton* ok_;
    QPushButton* cancel_;
    int modalResult_ = 0;
};
