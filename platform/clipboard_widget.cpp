/*
 * Adapts Qt's desktop clipboard to ClipboardAccess, converting between UTF-8 and QString.
 * UseQtClipboard installs a single static instance that lives for the whole program, so the
 * unowned pointer stays valid.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/clipboard.h"

namespace {

class QtClipboard : public ClipboardAccess {
  public:
    bool hasText() override {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // Null MIME data counts as no text.
        return data && data->hasText();
    }
    std::string text() override { return QGuiApplication::clipboard()->text().toStdString(); }
    void setText(std::string_view utf8) override {
        QGuiApplication::clipboard()->setText(
            QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    }
};

}  // namespace

void UseQtClipboard() {
    static QtClipboard clipboard;
    SetClipboard(&clipboard);
}
