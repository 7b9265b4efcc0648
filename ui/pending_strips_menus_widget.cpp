/*
 * Builds the main window's strip windows as named, coloured TPlaceholderStrip panels, and manages
 * one tool panel across the top of the client area. The panel's height follows the screen mode,
 * and the top and height of the docked area below it are derived from that height. Everything here
 * reads TJVToolPanel::instance, so it does nothing until installPanel has run.
 */
#include "ui/pending_strips_menus_widget.h"

#include <algorithm>

#include "core/globals_gen.h"

TSynthWindow::TSynthWindow(QWidget* owner)
    : TPlaceholderStrip(owner, "Track strip", QColor(212, 214, 218)) {}

TOffscreenWindow::TOffscreenWindow(QWidget* owner)
    : TPlaceholderStrip(owner, QString(), QColor(194, 195, 195)) {
    // The offscreen window has no caption and starts hidden.
    hide();
}

TPianoWindow::TPianoWindow(QWidget* owner)
    : TPlaceholderStrip(owner, "On-screen piano", QColor(250, 250, 250)) {}

TToolWindow::TToolWindow(QWidget* owner)
    : TPlaceholderStrip(owner, "Button bar", QColor(212, 214, 218)) {}

TTitleWindow::TTitleWindow(QWidget* owner)
    : TPlaceholderStrip(owner, "Title strip", QColor(239, 231, 214)) {}

Tcsdummy::Tcsdummy(QWidget* owner)
    : TPlaceholderStrip(owner, "Chord sheet", QColor(255, 255, 255)) {}

TJVToolPanel* TJVToolPanel::instance = nullptr;

TJVToolPanel::TJVToolPanel(QWidget* owner)
    : TPlaceholderStrip(owner, "Tool panel", QColor(226, 228, 232)) {}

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
    // Installing again deletes the previous panel first, so at most one exists.
    delete instance;
    instance = new TJVToolPanel(clientArea);
    // The pointer clears itself when Qt destroys the panel, for example together with its parent.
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
    // Example: a 600 px client area in mode 0 leaves 600 - 350 = 250 px; a client area shorter
    // than the panel gives 0.
    return client ? std::max(0, client->height() - dedicatedWindowTop()) : 0;
}

void TJVToolPanel::conformResize(bool) {
    // Nothing is laid out until a panel is installed on a parent.
    if (QWidget* client = ClientArea())
        instance->setGeometry(0, 0, client->width(), heightOfScreenMode());
}
