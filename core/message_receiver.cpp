/*
 * Each receiver owns a window handle from construction to destruction. Every raw message it gets
 * is packed into a TMessage and passed to the virtual WndMethod, and that message's Result is
 * returned.
 */
#include "core/message_receiver.h"

#include "core/records_gen.h"

TMessageReceiver::TMessageReceiver() : fMsgHandlerHWND(CreateWindowHandle(*this)) {}

TMessageReceiver::~TMessageReceiver() {
    DestroyWindowHandle(fMsgHandlerHWND);
}

void TMessageReceiver::WndMethod(TMessage& message) {
    message.Result = 0;
}

LRESULT TMessageReceiver::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    TMessage m{};
    m.Msg = message;
    m.WParam = wParam;
    m.LParam = lParam;
    WndMethod(m);
    return m.Result;
}
