/*
 * Implements the player interface on QMediaPlayer with an attached QAudioOutput. setMedia stops
 * the player and loads a source, start and stop drive playback, and a 33 ms timer that runs with
 * playback reports time updates. A change to the stopped state reports that play finished.
 * Position is offered in milliseconds and as a clamped fraction of the duration, and volume is
 * kept in whole percent.
 */
#include "ui/media_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

#include "core/questions.h"

namespace {

QUrl mediaUrl(const std::string& path) {
    const QString text = QString::fromStdString(path);
    const QUrl url(text);
    // A bare path (also one with a colon in a folder name) is a local file.
    if (url.isValid() && !url.scheme().isEmpty() && url.scheme().size() > 1 &&
        !QFileInfo::exists(text))
        return url;
    return QUrl::fromLocalFile(text);
}

}  // namespace

TMediaPlayerWM::TMediaPlayerWM()
    : player_(std::make_unique<QMediaPlayer>()),
      output_(std::make_unique<QAudioOutput>()),
      timer_(std::make_unique<QTimer>()) {
    player_->setAudioOutput(output_.get());
    timer_->setInterval(kTimeUpdateMs);
    // Ticks are passed on only while a listener is set.
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        if (onTimeUpdate_)
            onTimeUpdate_(this);
    });
    QObject::connect(player_.get(), &QMediaPlayer::playbackStateChanged,
                     [this](QMediaPlayer::PlaybackState state) { stateChanged(state); });
    // A file that cannot be decoded must not leave the player "playing".
    QObject::connect(player_.get(), &QMediaPlayer::errorOccurred,
                     [this](QMediaPlayer::Error error) {
                         if (error != QMediaPlayer::NoError)
                             player_->stop();
                     });
}

TMediaPlayerWM::~TMediaPlayerWM() {
    // The stop below must not reach events of an owner that is going away.
    player_->disconnect();
    timer_->disconnect();
    onPlayClick_ = onPauseClick_ = onTimeUpdate_ = onPlayFinished_ = nullptr;
    player_->stop();
}

bool TMediaPlayerWM::available() const {
    return player_->isAvailable();
}

bool TMediaPlayerWM::audioOutputAvailable() {
    return !QMediaDevices::audioOutputs().isEmpty();
}

void TMediaPlayerWM::stateChanged(int state) {
    // Playing starts the time updates, and stopped ends them and reports the finish; a paused
    // state changes neither.
    if (state == QMediaPlayer::PlayingState) {
        timer_->start();
        return;
    }
    if (state == QMediaPlayer::StoppedState) {
        timer_->stop();
        if (onPlayFinished_)
            onPlayFinished_(this);
    }
}

int32_t TMediaPlayerWM::setMedia(const std::string& path) {
    if (!available()) {
        PauseMessage("The media player is not installed: media files cannot be played.");
        return 0;
    }
    // The old source is rewound and stopped before the new one is set.
    player_->setPosition(0);
    player_->stop();
    path_ = path;
    player_->setSource(mediaUrl(path));
    return 0;
}

int32_t TMediaPlayerWM::start() {
    if (!available())
        return 0;
    player_->play();
    timer_->start();
    return 0;
}

int32_t TMediaPlayerWM::stop() {
    if (!available())
        return 0;
    player_->stop();
    timer_->stop();
    return 0;
}

void TMediaPlayerWM::looping(bool on) {
    looping_ = on;
    // Off plays the source once.
    player_->setLoops(on ? QMediaPlayer::Infinite : 1);
}

bool TMediaPlayerWM::playing() const {
    return available() && player_->playbackState() == QMediaPlayer::PlayingState;
}

double TMediaPlayerWM::positionPercentage() const {
    // With a duration of 120000 ms and a position of 30000 ms, the result is 0.25.
    const int64_t length = duration();
    if (length <= 0)
        return 0.0;
    return std::clamp(static_cast<double>(positionMS()) / static_cast<double>(length), 0.0, 1.0);
}

void TMediaPlayerWM::positionPercentage(double fraction) {
    const int64_t length = duration();
    if (length <= 0)
        return;
    // The fraction is clamped first, so 0.25 of 120000 ms seeks to 30000 ms and 1.5 seeks to the
    // end.
    positionMS(std::llround(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(length)));
}

int64_t TMediaPlayerWM::positionMS() const {
    return available() ? player_->position() : 0;
}

void TMediaPlayerWM::positionMS(int64_t ms) {
    if (available())
        player_->setPosition(ms);
}

int64_t TMediaPlayerWM::duration() const {
    return available() ? player_->duration() : 0;
}

double TMediaPlayerWM::getVolume() const {
    return volume_ / 100.0;
}

void TMediaPlayerWM::setVolume(double volume) {
    // Rounded to whole percent: 0.374 is kept as 37, so getVolume then returns 0.37.
    volume_ = static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 100.0));
    output_->setVolume(static_cast<float>(volume_) / 100.0f);
}

bool TMediaPlayerWM::downloadFile(const std::string&, std::string&) {
    return false;
}
