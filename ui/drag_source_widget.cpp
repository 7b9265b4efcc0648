/*
 * Builds a drag of the paths in Files and runs it to the end. makeMimeData turns each path into a
 * local-file URL. Execute gives that data to a QDrag, adds dragBMP's image when one is set, and
 * blocks in exec until the drop finishes.
 */
#include "ui/drag_source_widget.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QUrl>

#include "ui/bitmap_wrapper.h"

TDnDsource::TDnDsource(QObject* owner) : QObject(owner) {}

TDnDsource::~TDnDsource() = default;

QMimeData* TDnDsource::makeMimeData() const {
    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const std::string& file : Files)
        urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file)));
    mime->setUrls(urls);
    return mime;
}

int TDnDsource::Execute(void*) {
    QDrag drag(this);
    drag.setMimeData(makeMimeData());
    if (dragBMP)
        drag.setPixmap(QPixmap::fromImage(dragBMP->image()));
    // Copy and move are both offered, with copy as the default; Qt's resulting drop action is cast
    // to int.
    return static_cast<int>(drag.exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction));
}
