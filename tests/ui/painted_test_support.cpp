/*
 * Turns widgets into images for pixel checks, saves screenshots into the folder named by
 * JV_SCREENSHOT_DIR when it is set, and sends synthetic mouse moves.
 */
#include "painted_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

QImage GrabPainted(QWidget& w) {
    // Grabbing at device pixel ratio 1 keeps pixel checks independent of scaling.
    QImage img(w.size(), QImage::Format_RGB32);
    // Magenta marks any pixel the widget leaves unpainted.
    img.fill(Qt::magenta);
    w.render(&img);
    return img;
}

QColor PixelAt(QWidget& w, int x, int y) {
    return GrabPainted(w).pixelColor(x, y);
}

void SavePaintedShot(QWidget& w, const std::string& name) {
    const QByteArray dir = qgetenv("JV_SCREENSHOT_DIR");
    if (dir.isEmpty()) {
        return;
    }
    QDir().mkpath(QString::fromLocal8Bit(dir));
    // Shown and given one event pass, so it is laid out and painted before the grab.
    w.show();
    QApplication::processEvents();
    const QPixmap shot = w.grab();
    ASSERT_TRUE(
        shot.save(QString::fromLocal8Bit(dir) + "/" + QString::fromStdString(name) + ".png"));
}

void MoveMouse(QWidget& w, const QPoint& at) {
    QMouseEvent e(QEvent::MouseMove, at, w.mapToGlobal(at), Qt::NoButton,
                  QApplication::mouseButtons(), Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}
