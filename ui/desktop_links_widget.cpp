#include "ui/desktop_links_widget.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>

#include "core/screen_layout.h"

namespace {

QScreen* Screen() {
    return QGuiApplication::primaryScreen();
}

}  // namespace

void InstallDesktopLinks() {
    ScreenLayoutLink link;
    link.screenWidth = [] { return Screen() ? Screen()->geometry().width() : 0; };
    // Until the main window registers its own width, the layout spans the
    // work area.
    link.jvwidth = [] { return Screen() ? Screen()->availableGeometry().width() : 0; };
    link.scrollBarWidth = [] {
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    };
    InstallScreenLayoutLink(link);
}
