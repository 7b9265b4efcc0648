// The media player control under the player frames: an interface of our own
// with one implementation over Qt Multimedia. Events are called with the
// player as sender.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QAudioOutput;
class QMediaPlayer;
class QTimer;

class TMediaPlayerIntf {
  public:
    using Notify = std::function<void(TMediaPlayerIntf* sender)>;
    virtual ~TMediaPlayerIntf() = default;

    virtual void setOnPlayClick(Notify event) = 0;
    virtual void setOnPauseClick(Notify event) = 0;
    virtual void setOnTimeUpdate(Notify event) = 0;
    virtual void setOnPlayFinished(Notify event) = 0;
    // 0 when the path or address was accepted.
    virtual int32_t setMedia(const std::string& path) = 0;
    virtual int32_t start() = 0;
    virtual int32_t stop() = 0;
    virtual bool looping() const = 0;
    virtual void looping(bool on) = 0;
    virtual bool playing() const = 0;
    // 0.0 to 1.0 of the duration; 0 while the duration is unknown.
    virtual double positionPercentage() const = 0;
    virtual void positionPercentage(double fraction) = 0;
    virtual int64_t positionMS() const = 0;
    virtual void positionMS(int64_t ms) = 0;
    virtual int64_t duration() const = 0;
    virtual double getVolume() const = 0;
    virtual void setVolume(double volume) = 0;
    virtual std::string activeFilePath() const = 0;
    // Downloads a web address into targetFolder; path becomes the local file.
    virtual bool downloadFile(const std::string& targetFolder, std::string& path) = 0;
    // False when the machine has no sound output: media then play silently.
    virtual bool hasAudioOutput() const { return true; }
};

// Over QMediaPlayer and QAudioOutput. Without a multimedia back-end every
// operation does nothing and setMedia warns once per call; without an audio
// output device the media still play (silently) and audioOutputAvailable()
// says so.
class TMediaPlayerWM : public TMediaPlayerIntf {
  public:
    TMediaPlayerWM();
    ~TMediaPlayerWM() override;

    static constexpr int kTimeUpdateMs = 33;

    bool available() const;
    static bool audioOutputAvailable();

    void setOnPlayClick(Notify event) override { onPlayClick_ = std::move(event); }
    void setOnPauseClick(Notify event) override { onPauseClick_ = std::move(event); }
    void setOnTimeUpdate(Notify event) override { onTimeUpdate_ = std::move(event); }
    void setOnPlayFinished(Notify event) override { onPlayFinished_ = std::move(event); }
    int32_t setMedia(const std::string& path) override;
    int32_t start() override;
    int32_t stop() override;
    bool looping() const override { return looping_; }
    void looping(bool on) override;
    bool playing() const override;
    double positionPercentage() const override;
    void positionPercentage(double fraction) override;
    int64_t positionMS() const override;
    void positionMS(int64_t ms) override;
    int64_t duration() const override;
    double getVolume() const override;
    void setVolume(double volume) override;
    std::string activeFilePath() const override { return path_; }
    // No downloader yet: reports failure.
    bool downloadFile(const std::string& targetFolder, std::string& path) override;
    bool hasAudioOutput() const override { return audioOutputAvailable(); }

  private:
    void stateChanged(int state);

    std::unique_ptr<QMediaPlayer> player_;
    std::unique_ptr<QAudioOutput> output_;
    std::unique_ptr<QTimer> timer_;
    Notify onPlayClick_, onPauseClick_, onTimeUpdate_, onPlayFinished_;
    std::string path_;
    bool looping_ = false;
    int volume_ = 100;  // kept in whole percent, as the control keeps it
};
