// The colour picker's field: six hue segments from red round to red, grey
// columns on the right, each column running from white through the pure
// colour to black; and the saturation bar painted over the grey part.
#pragma once

#include "ui/colour_arithmetic.h"

TColor colourFieldColumn(int x, int width);
TColor colourFieldPixel(int x, int y, int width, int height);
int colourFieldGrayBarX(int width);
int colourFieldSaturationBarX(int width);
// Row y of the saturation bar for colour c.
TColor saturationBarPixel(TColor c, int y, int height);
