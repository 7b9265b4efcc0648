/*
 * A bold label that, once given an address, looks like a link and opens it via XLaunchWebPage on a
 * left-button release inside it; setURL and setCaption each refit the size.
 */
#include "ui/web_link_label_widget.h"

#include <QMouseEvent>

#include "core/program_launch.h"

TWebLinkLabel::TWebLinkLabel(QWidget* owner) : QLabel(owner) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // An empty address starts the label with the plain black, default-cursor look.
    setURL("");
}

void TWebLinkLabel::setCaption(const QString& text) {
    setText(text);
    adjustSize();
}

void TWebLinkLabel::setURL(const std::string& url) {
    murl = url;
    QFont f = font();
    QPalette pal = palette();
    f.setBold(true);
    f.setUnderline(!url.empty());
    if (!url.empty()) {
        setCursor(Qt::PointingHandCursor);
        // The look is the link's own, not the parent's.
        setAttribute(Qt::WA_SetFont, true);
        pal.setColor(QPalette::WindowText, Qt::blue);
    } else {
        unsetCursor();
        pal.setColor(QPalette::WindowText, Qt::black);
    }
    setFont(f);
    setPalette(pal);
    adjustSize();
}

void TWebLinkLabel::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Only a release still inside the label counts, so dragging off before letting go cancels the
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        click();
    }
}

void TWebLinkLabel::click() {
    if (!murl.empty()) {
        XLaunchWebPage(murl);
    }
}
