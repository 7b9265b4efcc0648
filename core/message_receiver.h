// An object that receives window messages through a window handle of its
// own; subclasses override `WndMethod` to handle theirs.
#pragma once

#include "platform/message_dispatch.h"

struct TMessage;

class TMessageReceiver : public MessageReceiver {
  public:
    TMessageReceiver();
    ~TMessageReceiver() override;
    TMessageReceiver(const TMessageReceiver&) = delete;
    TMessageReceiver& operator=(const TMessageReceiver&) = delete;

    // The base answers every message with 0, as the default handling does.
    virtual void WndMethod(TMessage& message);

    HWND fMsgHandlerHWND = 0;

  private:
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
