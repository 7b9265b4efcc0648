// Menu captions as designed hold the two characters backslash and "t"
// between the text and its key name ("&Open...\tF3"); menus want a tab.
#pragma once

#include <cstdint>
#include <string>

// The caption (cut to 255 characters) with its first "\t" pair made a tab
// and one space added at the end; unchanged when the pair is absent or opens
// the caption.
std::string NewCaptionWithTab(const std::string& caption);

// Accelerators that stand for cut, copy and paste.
bool IsCutCopyPasteAccel(int32_t accelerator);
