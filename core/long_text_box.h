// The long-text box: a report of any length in a large scrolling memo, with
// a Close button and an optional button that opens a web page.
#pragma once

#include <cstdint>
#include <string>

#include "platform/window_messages.h"

// The text the long-text box shows; the caller fills it before the call.
extern std::string gHugeString;

// 1 for Close, 2 for Escape or the close icon. With an empty `aURL` there is
// no link button; otherwise it reads `aURL` and opens `aHTTP`, the box
// staying open.
uint8_t RunHugeMemo(HWND AParent, const std::string& aCaption, const std::string& aURL,
                    const std::string& aHTTP);
