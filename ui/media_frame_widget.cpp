/*
 * Builds the player bar. The constructor makes the player through makePlayer, hands it to the play
 * list, and wires the list's and the player's events back to the frame. A change in the list then
 * refreshes the buttons, a started entry starts the player, and each time tick moves the position
 * slider. The buttons act on the player or the list, and the layout comes from LayoutMediaFrame on
 * every resize. A static pointer names the active frame, and playMediaWindow builds a
 * self-deleting floating form around a frame, remembering where the last such window stood.
 */
#include "ui/media_frame_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/files/file_tools.h"
#include "core/media_frame_volume.h"
#include "song/media_audition.h"
#include "ui/bitmap_wrapper.h"
#include "ui/media_player.h"
#include "ui/popup_form_widget.h"
#include "ui/ui_glyphs.h"

int32_t MEDIAWINPOSX = -999;
int32_t MEDIAWINPOSY = -999;

namespace {

TQTMediaFrame* THE_ACTIVE_MEDIA_FRAME = nullptr;

constexpr int kSliderMax = 100;

QToolButton* speedButton(QWidget* parent, const std::string& hint, bool flat) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(flat);
    button->setFocusPolicy(Qt::NoFocus);
    if (!hint.empty())
        button->setToolTip(QString::fromStdString(hint));
    return button;
}

QRect qrect(const JvRect& r) {
    return QRect(r.left, r.top, r.width(), r.height());
}

}  // namespace

std::function<std::unique_ptr<TMediaPlayerIntf>()> TQTMediaFrame::makePlayer = [] {
    return std::make_unique<TMediaPlayerWM>();
};

TTrackBarX::TTrackBarX(QWidget* owner) : QSlider(Qt::Horizontal, owner) {}

// Marked down before the base class handles the press, so SetPositionIfReleased leaves the slider
// alone for the whole drag.
void TTrackBarX::mousePressEvent(QMouseEvent* e) {
    mdown = true;
    QSlider::mousePressEvent(e);
}

void TTrackBarX::mouseReleaseEvent(QMouseEvent* e) {
    // mdown is cleared before the hook runs, so from then on the slider follows the player's ticks
    // again.
    QSlider::mouseReleaseEvent(e);
    mdown = false;
    if (OnChangeWhenReleased)
        OnChangeWhenReleased(this);
}

void TTrackBarX::SetPositionIfReleased(int position) {
    if (!mdown)
        setValue(position);
}

// mplayer must be declared before list_, because list_ binds a reference to *mplayer during
// construction.
TQTMediaFrame::TQTMediaFrame(QWidget* parent, const std::string& toggleHint,
                             const std::string& fileHint, const std::string& playHint,
                             const std::string& stopHint)
    : QFrame(parent), mplayer(makePlayer()), list_(*mplayer) {
    resize(300, 50);
    setMinimumHeight(20);
    downloadDirectory = absoluteAppPath();
    list_.onListChanged = [this] { UpdateControls(); };
    // The frame is the sender here, so PlayClick starts the player directly and does not call
    // OnPlayPauseClick.
    list_.onStartPlaying = [this] { PlayClick(this); };
    // A null sender tells TrackBarChange that this is the player's tick and not the user.
    mplayer->setOnTimeUpdate([this](TMediaPlayerIntf*) { TrackBarChange(nullptr); });
    mplayer->setOnPlayFinished([this](TMediaPlayerIntf*) { PlayFinished(); });

    btnPlay = speedButton(this, playHint, true);
    connect(btnPlay, &QToolButton::clicked, this, [this] { PlayClick(btnPlay); });
    btnStop = speedButton(this, stopHint, false);
    connect(btnStop, &QToolButton::clicked, this, [this] { StopClick(); });
    btnTggl = speedButton(this, toggleHint, false);
    connect(btnTggl, &QToolButton::clicked, this, [this] { ToggleClick(); });
    ctlSlider = new TTrackBarX(this);
    ctlSlider->setRange(0, kSliderMax);
    ctlSlider->setTickInterval(10);
    ctlSlider->setTickPosition(QSlider::TicksBelow);
    ctlSlider->OnChangeWhenReleased = [this](QObject* sender) { TrackBarChange(sender); };
    btnLoop = speedButton(this, {}, true);
    btnLoop->setCheckable(true);
    connect(btnLoop, &QToolButton::clicked, this, [this] { LoopClick(btnLoop); });
    btnFile = speedButton(this, fileHint, false);
    connect(btnFile, &QToolButton::clicked, this, [this] { DownloadClick(); });
    btnVolm = speedButton(this, {}, false);
    if (!mplayer->hasAudioOutput())
        btnVolm->setToolTip("No sound output device: media play silently");
    connect(btnVolm, &QToolButton::clicked, this, [this] { VolumeClick(); });
    loadGlyphs();
    // All buttons exist by now; UpdateControls hides the next-file button while the list has at
    // most one entry.
    UpdateControls();
    layoutParts();
}

TQTMediaFrame::~TQTMediaFrame() {
    // Clears the active-frame pointer if it names this frame, so activeMediaFrame does not return
    // this frame once it is gone.
    activeMediaFrame(this, true);
    // The player's last stop reports to a frame that is going away.
    mplayer->setOnTimeUpdate(nullptr);
    mplayer->setOnPlayFinished(nullptr);
}

void TQTMediaFrame::loadGlyphs() {
    // The glyphs are loaded before their pointers are read; a missing glyph gives an empty icon.
    UIGlyphs::init();
    auto icon = [](const Tbmp* glyph) {
        return glyph ? QIcon(QPixmap::fromImage(glyph->toDrawable())) : QIcon();
    };
    btnPlay->setIcon(icon(bmp_mediaPlay_16x16));
    btnStop->setIcon(icon(bmp_mediaStop_16x16));
    btnLoop->setIcon(icon(bmp_mediaLoop_15x15));
    btnFile->setIcon(icon(bmp_mediaFile_17x14));
    btnFile->setIconSize(QSize(17, 14));
    btnVolm->setIcon(icon(bmp_mediaVolume_16x16));
    btnTggl->setText(">");
}

void TQTMediaFrame::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    if (txtCaption.empty())
        return;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(2, 2, width() - 4, height() - 4), Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdString(txtCaption));
}

void TQTMediaFrame::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    layoutParts();
}

void TQTMediaFrame::layoutParts() {
    // With a caption, the controls start below one line of text, measured by the height of "A".
    const int cap = txtCaption.empty() ? 0 : fontMetrics().boundingRect("A").height();
    const MediaFrameLayout l = LayoutMediaFrame(height(), contentsRect().width(), cap, mrgn);
    btnPlay->setGeometry(qrect(l.play));
    btnStop->setGeometry(qrect(l.stop));
    btnTggl->setGeometry(qrect(l.toggle));
    ctlSlider->setGeometry(qrect(l.slider));
    btnLoop->setGeometry(qrect(l.loop));
    btnFile->setGeometry(qrect(l.file));
    btnVolm->setGeometry(qrect(l.volume));
}

void TQTMediaFrame::PlayClick(QObject* sender) {
    // Only a click on the play button defers to OnPlayPauseClick, and only when one is set; every
    // other caller starts the player.
    if (sender == btnPlay && OnPlayPauseClick) {
        OnPlayPauseClick(this);
        return;
    }
    mplayer->start();
}

void TQTMediaFrame::StopClick() {
    mplayer->stop();
}

void TQTMediaFrame::ToggleClick() {
    list_.playNextFile();
}

void TQTMediaFrame::LoopClick(QObject* sender) {
    // A click on the checkable button has already toggled it, while a call from elsewhere toggles
    // it here, so both paths act like a click.
    if (sender != btnLoop)
        btnLoop->setChecked(!btnLoop->isChecked());
    mplayer->looping(btnLoop->isChecked());
}

void TQTMediaFrame::VolumeClick() {
    // The popup is built once; popupVolume is a QPointer, so a destroyed popup is built again on
    // the next click.
    if (!popupVolume) {
        popupVolume = new TPopupForm(this);
        popupVolume->resize(btnVolm->width(), 100);
        auto* outer = new QVBoxLayout(popupVolume);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* box = new QFrame(popupVolume);
        box->setFrameShape(QFrame::Box);
        outer->addWidget(box);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(1, 1, 1, 1);
        volSlider = new QSlider(Qt::Vertical, box);
        // Position 0 stands at the top, where the volume is loudest.
        volSlider->setInvertedAppearance(true);
        volSlider->setInvertedControls(true);
        volSlider->setRange(0, kSliderMax);
        volSlider->setTickInterval(10);
        volSlider->setTickPosition(QSlider::TicksBothSides);
        layout->addWidget(volSlider);
        connect(volSlider, &QSlider::valueChanged, this, [this] { VolumeChange(volSlider); });
    }
    // A frame with its own volume shows its player's volume; the others show the shared one.
    const double volume = useGlobalVolume ? globalVolume() : mplayer->getVolume();
    {
        // Blocks valueChanged, so showing the current volume does not write it back through
        // VolumeChange.
        const QSignalBlocker quiet(volSlider);
        volSlider->setValue(VolumeSliderPosition(volume, volSlider->maximum()));
    }
    const QPoint corner = btnVolm->mapToGlobal(QPoint(0, 0));
    // Places the popup directly above the volume button, with its bottom at the button's top edge.
    popupVolume->move(corner.x(), corner.y() - popupVolume->height());
    popupVolume->show();
    popupVolume->activateWindow();
}

void TQTMediaFrame::VolumeChange(QObject* sender) {
    auto* slider = qobject_cast<QSlider*>(sender);
    if (!slider)
        return;
    const double volume = VolumeFromSliderPosition(slider->value(), slider->maximum());
    setVolume(volume);
    // Only frames that use the shared volume write the new value back to it.
    if (useGlobalVolume)
        globalVolume(static_cast<float>(volume));
}

void TQTMediaFrame::setVolume(double volume) {
    mplayer->setVolume(volume);
}

void TQTMediaFrame::UpdateControls() {
    const bool several = list_.count() > 1;
    btnTggl->setVisible(several);
    btnTggl->setEnabled(several);
    const bool any = list_.count() > 0;
    ctlSlider->setEnabled(any);
    btnFile->setEnabled(any);
}

void TQTMediaFrame::DownloadClick() {
    std::string path = list_.getMediaPath();
    // A web address that downloads is done. A local file, an address that fails to download, or an
    // empty path falls through to showing the path in its folder.
    if (!list_.validFile(path) && list_.validURL(path) &&
        mplayer->downloadFile(downloadDirectory, path))
        return;
    OpenFolderSelectFile(path);
}

bool TQTMediaFrame::returnToLoopStart(int32_t, bool) const {
    return false;
}

void TQTMediaFrame::TrackBarChange(QObject* sender) {
    // The user released the slider, so its position becomes a fraction of the duration; for
    // example, 40 of 100 seeks to 0.4.
    if (sender == ctlSlider) {
        mplayer->positionPercentage(static_cast<double>(ctlSlider->value()) / ctlSlider->maximum());
        return;
    }
    // The player's time update: the slider follows without reporting.
    auto hook = std::move(ctlSlider->OnChangeWhenReleased);
    ctlSlider->OnChangeWhenReleased = nullptr;
    // Skipped while the user holds the slider; a player at 0.374 of the duration sets position 37.
    ctlSlider->SetPositionIfReleased(
        static_cast<int>(std::lround(mplayer->positionPercentage() * ctlSlider->maximum())));
    ctlSlider->OnChangeWhenReleased = std::move(hook);
}

void TQTMediaFrame::PlayFinished() {
    // With looping on, the slider is left where it is.
    if (!btnLoop->isChecked())
        ctlSlider->setValue(0);
}

bool TQTMediaFrame::isPlaying() const {
    return mplayer->playing();
}

void TQTMediaFrame::AuditionThisAudioFile(const std::string& path1, const std::string& path2, bool,
                                          int32_t playStart1, int32_t loopStart1, int32_t loopStop1,
                                          int32_t playStart2, int32_t loopStart2,
                                          int32_t loopStop2) {
    // The first path replaces the list and starts playing. The second is only appended, so the
    // next-file button plays it.
    setMediaPath(path1, true, playStart1, loopStart1, loopStop1);
    addMediaPath(path2, false, playStart2, loopStart2, loopStop2);
}

float TQTMediaFrame::globalVolume() {
    return TQTMediaFrame_globalVolume();
}

void TQTMediaFrame::globalVolume(float value) {
    TQTMediaFrame_setGlobalVolume(value);
}

void TQTMediaFrame::globalVolumeIntPtr(int32_t* variable, int32_t fullScale) {
    TQTMediaFrame_globalVolumeIntPtr(variable, fullScale);
}

TQTMediaFrame* TQTMediaFrame::activeMediaFrame() {
    return THE_ACTIVE_MEDIA_FRAME;
}

void TQTMediaFrame::activeMediaFrame(TQTMediaFrame* frame, bool retire) {
    if (!frame)
        return;
    // Retiring clears the pointer only when it still names that frame, so retiring an inactive
    // frame leaves the active one in place. A null frame changes nothing.
    if (!retire)
        THE_ACTIVE_MEDIA_FRAME = frame;
    else if (THE_ACTIVE_MEDIA_FRAME == frame)
        THE_ACTIVE_MEDIA_FRAME = nullptr;
}

TMediaFrameForm::TMediaFrameForm() : TxForm(nullptr) {}

void TMediaFrameForm::callbackMediaWindowMove() {
    // Records the window's position for the next media window and fits the frame to the form.
    MEDIAWINPOSX = x();
    MEDIAWINPOSY = y();
    if (mediaframe)
        mediaframe->setGeometry(rect());
}

void TMediaFrameForm::resizeEvent(QResizeEvent* e) {
    TxForm::resizeEvent(e);
    if (onChangeBounds)
        onChangeBounds(this);
}

void TQTMediaFrame::installMediaAudition() {
    MediaAuditionHook = [](const std::string& caption, const std::string& file, bool autoPlay) {
        playMediaWindow(file, caption, autoPlay);
    };
}

void TQTMediaFrame::playMediaWindow(const std::string& address, const std::string& caption,
                                    bool autoPlay) {
    // WA_DeleteOnClose deletes the form when it is closed, and its child frame goes with it.
    auto* form = new TMediaFrameForm;
    form->mediaframe = new TQTMediaFrame(form, {}, {}, {}, {});
    // With this off, the volume popup sets only this window's player.
    form->mediaframe->useGlobalVolume = false;
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    form->resize(500, 80);
    form->setMinimumSize(320, 50);
    // The first window is centred and its place recorded; later windows open where the last one
    // was left.
    if (MEDIAWINPOSX == -999) {
        Txplatform::centerOnScreen(form);
        MEDIAWINPOSX = form->x();
        MEDIAWINPOSY = form->y();
    } else {
        form->move(MEDIAWINPOSX, MEDIAWINPOSY);
    }
    // Each resize records the position again and fits the frame to the form.
    form->onChangeBounds = [](TxForm* f) {
        static_cast<TMediaFrameForm*>(f)->callbackMediaWindowMove();
    };
    form->callbackMediaWindowMove();
    form->setWindowTitle(QString::fromStdString(caption.empty() ? address : caption));
    form->setWinLevelBehaviour(winLevelFloatingOnTopAll);
    form->show();
    // Added after show, with autoPlay deciding whether playing starts at once.
    form->mediaframe->addMediaPath(address, autoPlay);
}
