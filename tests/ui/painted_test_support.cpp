#include "painted_test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

namespace {

// The widgets need an application. It is made when the first test starts,
// after every test environment has set up, so that an application another
// environment of this program made is used rather than duplicated.
class PaintedControlsApplication : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        if (QApplication::instance()) {
            return;
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { app_.reset(); }

  private:
    int argc_ = 1;
    char name_[16] = "test_ui";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

[[maybe_unused]] const bool gPaintedListener = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PaintedControlsApplication);
    return true;
}();

}  // namespace

QImage GrabPainted(QWidget& w) {
    // Grabbing at device pixel ratio 1 keeps pixel checks independent of scaling.
    QImage img(w.size(), QImage::Format_RGB32);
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
