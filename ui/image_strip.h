// Image strips of the image buttons: cells cut by state (rows) and mouse
// look (columns), counts read from a file name ("_s2_m3"), and the glassy
// three-cell strip drawn from a base colour.
#pragma once

#include <memory>
#include <string>

#include "ui/bitmap_wrapper.h"

// The number after prefix in the file's base name; false without the prefix,
// number unchanged when no digit follows it.
bool parseFileName(const std::string& filePath, const std::string& prefix, int& number);

// One cell of a strip as a 24-bit image with the strip's transparency.
std::shared_ptr<Tbmp> cutStripCell(const Tbmp& strip, int column, int row, int columns, int rows);

// A new strip of three cells (none, over, down) of w x h, transparent in
// keyColour, with icon (if any) centred in each cell.
std::unique_ptr<Tbmp> createButtonImageGlassy(int w, int h, const Tbmp* icon, TColor baseColour,
                                              TColor keyColour);

// A strip file loaded with fuchsia as its fixed transparent colour.
std::unique_ptr<Tbmp> loadStripFile(const std::string& filePath);
