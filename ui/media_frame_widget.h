// A small player bar for any window: play, stop, next file, a position
// slider, loop, show file and volume, over the media player control; and a
// floating window that plays one address.
#pragma once

#include <QFrame>
#include <QPointer>
#include <QSlider>
#include <functional>
#include <memory>
#include <string>

#include "ui/code_built_dialog.h"
#include "ui/media_play_list.h"
#include "ui/popup_form_widget.h"

class QToolButton;
class TMediaPlayerIntf;

// A position slider that reports a change only when the mouse lets go of it,
// and that code moves only while the user is not holding it.
class TTrackBarX : public QSlider {
    Q_OBJECT
  public:
    explicit TTrackBarX(QWidget* owner);
    std::function<void(QObject* sender)> OnChangeWhenReleased;
    void SetPositionIfReleased(int position);
    bool mouseIsDown() const { return mdown; }

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    bool mdown = false;
};

class TQTMediaFrame : public QFrame {
    Q_OBJECT
  public:
    TQTMediaFrame(QWidget* parent, const std::string& toggleHint, const std::string& fileHint,
                  const std::string& playHint, const std::string& stopHint);
    ~TQTMediaFrame() override;

    // Makes the player of every new frame; Qt Multimedia unless a test puts
    // its own.
    static std::function<std::unique_ptr<TMediaPlayerIntf>()> makePlayer;

    void PlayClick(QObject* sender);
    void StopClick();
    void ToggleClick();
    void LoopClick(QObject* sender);
    void VolumeClick();
    void VolumeChange(QObject* sender);
    void DownloadClick();
    void TrackBarChange(QObject* sender);
    void PlayFinished();
    void UpdateControls();
    void setVolume(double volume);
    bool returnToLoopStart(int32_t ms, bool loop) const;

    bool allowedOnline() const { return list_.allowedOnline(); }
    void allowedOnline(bool& sw) { list_.allowedOnline(sw); }
    bool validFile(const std::string& p) const { return list_.validFile(p); }
    bool validURL(const std::string& a) const { return list_.validURL(a); }
    bool validFileOrURL(const std::string& p) const { return list_.validFileOrURL(p); }
    bool validIdx(int32_t i) const { return list_.validIdx(i); }
    bool playNextFile() { return list_.playNextFile(); }
    void clearMediaPaths() { list_.clearMediaPaths(); }
    bool addMediaPath(const std::string& path, bool beginPlayback, int32_t playStart = 0,
                      int32_t loopStart = 0, int32_t loopStop = 0) {
        return list_.addMediaPath(path, beginPlayback, playStart, loopStart, loopStop);
    }
    bool setMediaPath(const std::string& path, bool beginPlayback, int32_t playStart = 0,
                      int32_t loopStart = 0, int32_t loopStop = 0) {
        return list_.setMediaPath(path, beginPlayback, playStart, loopStart, loopStop);
    }
    bool isPlaying() const;
    std::string getMediaPath(int32_t index) const { return list_.getMediaPath(index); }
    std::string getMediaPath() const { return list_.getMediaPath(); }
    const TMediaPlayList& playList() const { return list_; }
    void AuditionThisAudioFile(const std::string& path1, const std::string& path2, bool,
                               int32_t playStart1, int32_t loopStart1, int32_t loopStop1,
                               int32_t playStart2, int32_t loopStart2, int32_t loopStop2);

    static float globalVolume();
    static void globalVolume(float value);
    static void globalVolumeIntPtr(int32_t* variable, int32_t fullScale);
    static TQTMediaFrame* activeMediaFrame();
    static void activeMediaFrame(TQTMediaFrame* frame, bool retire);
    // The window's title is the caption, or the address without one.
    static void playMediaWindow(const std::string& address, const std::string& caption = {},
                                bool autoPlay = true);
    // Lets the song's audition calls open the media window.
    static void installMediaAudition();

    TMediaPlayerIntf& player() { return *mplayer; }
    QToolButton* btnPlay = nullptr;
    QToolButton* btnStop = nullptr;
    QToolButton* btnTggl = nullptr;
    QToolButton* btnLoop = nullptr;
    QToolButton* btnFile = nullptr;
    QToolButton* btnVolm = nullptr;
    TTrackBarX* ctlSlider = nullptr;
    QPointer<TPopupForm> popupVolume;
    QSlider* volSlider = nullptr;
    int32_t mrgn = 2;
    std::string txtCaption;
    std::string downloadDirectory;
    std::function<void(QObject* sender)> OnPlayPauseClick;
    bool useGlobalVolume = true;

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void loadGlyphs();
    void layoutParts();

    std::unique_ptr<TMediaPlayerIntf> mplayer;
    TMediaPlayList list_;
};

// The floating window of playMediaWindow.
class TMediaFrameForm : public TxForm {
    Q_OBJECT
  public:
    TMediaFrameForm();
    TQTMediaFrame* mediaframe = nullptr;
    void callbackMediaWindowMove();

  protected:
    void resizeEvent(QResizeEvent* e) override;
};

// Where the last media window was left; -999 before the first.
extern int32_t MEDIAWINPOSX;
extern int32_t MEDIAWINPOSY;
