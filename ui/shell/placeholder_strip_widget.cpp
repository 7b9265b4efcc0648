/*
 * Paints a strip window with its colour, a darker one-pixel border and its name in the top-left
 * corner. The strip owns a window handle that is made in the constructor and destroyed in the
 * destructor.
 */
#include "ui/shell/placeholder_strip_widget.h"

#include <QPainter>

TPlaceholderStrip::TPlaceholderStrip(QWidget* owner, QString name, QColor colour)
    : TWindowForm(owner),
      handle_(CreateWindowHandle(*this)),
      name_(std::move(name)),
      colour_(colour) {}

TPlaceholderStrip::~TPlaceholderStrip() {
    DestroyWindowHandle(handle_);
}

void TPlaceholderStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(colour_.darker(140));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(colour_.darker(220));
    painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, name_);
}
