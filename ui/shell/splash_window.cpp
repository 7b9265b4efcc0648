/*
 * Builds, shows and fades the start-up splash. runDialog creates the single TSplashJV held in def.
 * Its constructor loads splash.bmp and stamps extra text onto it, or draws a text-only fallback,
 * then shows the picture in a frameless floating form. closeDialog posts the start signal once,
 * then either closes at once or starts a 50 ms timer whose ticks lower the alpha until it reaches
 * zero. Every close path ends in TJVMixerWin::applicationOpening, including the one where no
 * splash was ever made.
 */
#include "ui/shell/splash_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "core/files/folder_locations.h"
#include "core/text_file_helpers.h"
#include "song/pending_mixer_windows.h"
#include "ui/shell/splash_state.h"

// Last: the shared globals include a variable named like the C time record.
#include "core/globals_gen.h"

// Null while no splash exists; runDialog will not make a second one while it is set.
TSplashJV* TSplashJV::def = nullptr;

namespace {

// Colours are written with red in the low byte, as the program stores them.
QColor FromColorRef(uint32_t c) {
    // Example: 0x0000FF gives red 255, green 0, blue 0, because the low byte is red and the high
    // byte is blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// y is the top of the text; adding the ascent gives the baseline that drawText expects. This also
// leaves the painter's font and pen changed.
void DrawText(QPainter& p, int x, int y, int points, uint32_t colour, const QString& text) {
    QFont font = p.font();
    font.setPointSize(points);
    p.setFont(font);
    p.setPen(FromColorRef(colour));
    p.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
}

}  // namespace

// The form keeps its own copy of the picture and draws it at the origin on every paint;
// createSplashWindow sets the window size.
TSplashForm::TSplashForm(const QImage& picture) : bmp(picture) {
    onPaint = [this](TxForm*, QPainter& p) { p.drawImage(0, 0, bmp); };
}

// Safe mode is decided even when the splash is off, and before loadImage reads JVSAFEMODE for the
// banner.
void TSplashJV::runDialog() {
    checkForSafeMode();
    if (SplashSwitchedOff() || def)
        return;
    def = new TSplashJV();
}

// The start signal is posted before any check, so it goes out even when no splash was made; the
// mixer call that CloseWindow would make is made here instead.
void TSplashJV::closeDialog(int32_t fadeOutMS) {
    PostSplashStartSignalOnce();
    if (!def) {
        TJVMixerWin::applicationOpening();
        return;
    }
    // A positive length fades out; zero or a negative length closes at once.
    if (fadeOutMS > 0)
        def->startTimer(fadeOutMS);
    else
        def->CloseWindow();
}

// The image must exist first, because createSplashWindow sizes the form from bmp and paintWindow
// applies the opacity.
TSplashJV::TSplashJV() {
    if (!loadImage())
        defaultImage();
    tmr.setInterval(50);
    QObject::connect(&tmr, &QTimer::timeout, [this] { callbackTimer(); });
    AlphaBlendValue = 255;
    createSplashWindow(bmp.width(), bmp.height());
    paintWindow();
}

// form is a QPointer, so it reads null once the form is gone, and deleting null does nothing.
TSplashJV::~TSplashJV() {
    tmr.stop();
    delete form.data();
    if (def == this)
        def = nullptr;
}

// Converting to ARGB32 lets createSplashWindow read each scan line as QRgb values.
bool TSplashJV::loadImage() {
    QImage picture;
    if (!picture.load(QString::fromStdString(imageResourcePath(false) + "splash.bmp")))
        return false;
    bmp = picture.convertToFormat(QImage::Format_ARGB32);
    QPainter p(&bmp);
    // Example: with 8-byte pointers this draws "64bit".
    DrawText(p, 281, 355, 13, 0x0DC9FB, QString::number(sizeof(void*) * 8) + "bit");
    if (FileExistsInJVDirs("DEBUG.TXT"))
        DrawText(p, 211, 340, 13, 0xFCFC5D, "Debug Mode");
    if (JVSAFEMODE) {
        QFont font = p.font();
        font.setPointSize(24);
        const QString text = "SAFE MODE";
        // Only the width of this box is used: the fill starts at the same 58,10 as the text, one
        // font height tall, so the banner sits behind the words.
        const QRect box = QFontMetrics(font).boundingRect(text).translated(58, 10);
        p.fillRect(QRect(58, 10, box.width(), QFontMetrics(font).height()), FromColorRef(0x272927));
        DrawText(p, 58, 10, 24, 0x0000FF, text);
    }
    return true;
}

// Used when splash.bmp cannot be loaded; the image is sized to the text's advance and line height.
void TSplashJV::defaultImage() {
    QFont font("VT Text");
    font.setPointSize(72);
    const QFontMetrics metrics(font);
    const QString text = "Jamvera";
    bmp = QImage(metrics.horizontalAdvance(text), metrics.height(), QImage::Format_ARGB32);
    // Real transparency rather than the key colour, so the letters' smoothed
    // edges take no magenta.
    bmp.fill(Qt::transparent);
    QPainter p(&bmp);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(0, metrics.ascent()), text);
}

// w and h come from bmp. Alpha is forced opaque before comparing, so any pixel whose colour equals
// the key becomes fully transparent. Only the copy is changed; bmp stays as it was.
void TSplashJV::createSplashWindow(int w, int h) {
    // The transparent colour becomes real transparency in the picture.
    QImage shown = bmp;
    const QRgb key = FromColorRef(TRANSPARENT_COLOR).rgb();
    for (int y = 0; y < shown.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    form = new TSplashForm(shown);
    form->setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
    form->setAttribute(Qt::WA_TranslucentBackground);
    form->setWinLevelBehaviour(winLevelFloatingOnTopAll);
    form->resize(w, h);
    Txplatform::centerOnScreen(form);
}

// The 50 ms interval was set in the constructor; only the step size depends on the fade length.
void TSplashJV::startTimer(int32_t fadeOutMS) {
    fadeAmount = SplashFadeAmount(fadeOutMS);
    tmr.start();
}

// This can run inside a timer tick, so the timer is stopped first.
void TSplashJV::CloseWindow() {
    tmr.stop();
    if (form) {
        form->close();
        delete form.data();
    }
    TJVMixerWin::applicationOpening();
    // Only the object held in def deletes itself; any other instance is left to its owner.
    if (def == this) {
        def = nullptr;
        // The object may be the one the timer runs in: free it after the tick.
        QTimer::singleShot(0, [self = this] { delete self; });
    }
}

// Example: 128 gives an opacity of about 0.5.
void TSplashJV::setAlpha(uint8_t value) {
    AlphaBlendValue = value;
    if (form)
        form->setWindowOpacity(value / 255.0);
}

// Shown and repainted at once, so the picture appears before the slow start-up runs.
void TSplashJV::paintWindow() {
    form->show();
    form->repaint();
    setAlpha(AlphaBlendValue);
}

// The close comes one tick after alpha reaches 0, so the fully transparent state lasts one 50 ms
// tick.
void TSplashJV::callbackTimer() {
    if (AlphaBlendValue == 0)
        CloseWindow();
    else
        setAlpha(NextSplashAlpha(AlphaBlendValue, fadeAmount));
}
