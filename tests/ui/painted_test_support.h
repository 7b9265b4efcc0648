// Helpers for the painted-control tests: the widget's picture as an image,
// and saving it as a screenshot when JV_SCREENSHOT_DIR names a folder.
#pragma once

#include <QColor>
#include <QImage>
#include <string>

class QWidget;
class QPoint;

QImage GrabPainted(QWidget& w);
QColor PixelAt(QWidget& w, int x, int y);
// Saves the widget shown on its own (with a small margin) as name.png.
void SavePaintedShot(QWidget& w, const std::string& name);
// A mouse move straight to the widget, as the window system delivers it,
// without the enter and leave events a cursor jump would bring.
void MoveMouse(QWidget& w, const QPoint& at);
