// The dithered two-way fade that several small dialogs paint as their
// background: from the background colour at the top to the foreground at
// the highlight row and back, with single colour bytes scattered between
// rows two apart.
#pragma once

#include <QImage>

#include "ui/colour_arithmetic.h"

class QPainter;

// The fade as a w x h picture; seed drives the dither.
QImage ColourFadeImage(int width, int height, TColor background, TColor foreground,
                       int hilitePosPercentFromTop, uint32_t seed);
// Paints the fade over (0, 0, width, height) of a paint box; nothing without one.
void DrawPaintBoxColorFade(QPainter* pb, int width, int height, TColor background,
                           TColor foreground, int hilitePosPercentFromTop);
