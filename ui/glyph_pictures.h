// The program's own picture and cursor resources, drawn in code: each name
// (compared without regard to case) has a size and a small drawing routine.
// Pictures that are shown transparent have a fuchsia background.
#pragma once

#include <QImage>
#include <QPoint>
#include <string>
#include <vector>

// The picture of the named resource; false when the program has none.
bool DrawPictureResource(const std::string& name, QImage& out);

struct CursorPicture {
    QImage image;  // with an alpha channel
    QPoint hotSpot;
};
// The named cursor resource; false when the program has none.
bool DrawCursorResource(const std::string& name, CursorPicture& out);

// Every picture and cursor name, in capitals, in table order.
std::vector<std::string> PictureResourceNames();
std::vector<std::string> CursorResourceNames();
