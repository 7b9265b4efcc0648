#include "ui/pending_strips_menus_widget.h"

#include <QPainter>
#include <algorithm>

#include "core/globals_gen.h"

TStandInStrip::TStandInStrip(QWidget* owner, QString name, QColor colour)
    : TWindowForm(owner),
      handle_(CreateWindowHandle(*this)),
      name_(std::move(name)),
      colour_(colour) {}

TStandInStrip::~TStandInStrip() {
    DestroyWindowHandle(handle_);
}

void TStandInStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colour_);
    painter.setPen(colour_.darker(140));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(colour_.darker(220));
    painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignTop, name_);
}

TSynthWindow::TSynthWindow(QWidget* owner)
    : TStandInStrip(owner, "Track strip", QColor(212, 214, 218)) {}

TOffscreenWindow::TOffscreenWindow(QWidget* owner)
    : TStandInStrip(owner, QString(), QColor(194, 195, 195)) {
    hide();
}

TPianoWindow::TPianoWindow(QWidget* owner)
    : TStandInStrip(owner, "On-screen piano", QColor(250, 250, 250)) {}

TToolWindow::TToolWindow(QWidget* owner)
    : TStandInStrip(owner, "Button bar", QColor(212, 214, 218)) {}

TTitleWindow::TTitleWindow(QWidget* owner)
    : TStandInStrip(owner, "Title strip", QColor(239, 231, 214)) {}

Tcsdummy::Tcsdummy(QWidget* owner) : TStandInStrip(owner, "Chord sheet", QColor(255, 255, 255)) {}

TJVToolPanel* TJVToolPanel::instance = nullptr;

TJVToolPanel::TJVToolPanel(QWidget* owner)
    : TStandInStrip(owner, "Tool panel", QColor(226, 228, 232)) {}

namespace {

// The panel's heights of its two modes before it has laid out its buttons.
int32_t RequiredHeight(int32_t mode) {
    return mode == 1 ? 80 : 350;
}

QWidget* ClientArea() {
    return TJVToolPanel::instance ? TJVToolPanel::instance->parentWidget() : nullptr;
}

}  // namespace

void TJVToolPanel::installPanel(QWidget* clientArea) {
    delete instance;
    instance = new TJVToolPanel(clientArea);
    QObject::connect(instance, &QObject::destroyed, [] { instance = nullptr; });
    conformResize(true);
    instance->show();
}

int32_t TJVToolPanel::getScreenMode() {
    return JVWI && JVWI->jvScreenMode == 1 ? 1 : 0;
}

int32_t TJVToolPanel::heightOfScreenMode() {
    return RequiredHeight(getScreenMode());
}

int32_t TJVToolPanel::dedicatedWindowTop() {
    return heightOfScreenMode();
}

int32_t TJVToolPanel::dedicatedWindowHeight() {
    const QWidget* client = ClientArea();
    return client ? std::max(0, client->height() - dedicatedWindowTop()) : 0;
}

void TJVToolPanel::conformResize(bool) {
    if (QWidget* client = ClientArea())
        instance->setGeometry(0, 0, client->width(), heightOfScreenMode());
}
