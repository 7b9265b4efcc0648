// What a media player frame does apart from its buttons: the play list of
// files and web addresses played one after the other, the switch that allows
// web addresses, the volume slider's scale and the frame's layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/colour_arithmetic.h"

class TMediaPlayerIntf;

class TMediaPlayList {
  public:
    explicit TMediaPlayList(TMediaPlayerIntf& player);
    TMediaPlayList(const TMediaPlayList&) = delete;
    TMediaPlayList& operator=(const TMediaPlayList&) = delete;

    // The frame's UpdateControls and its play button's action.
    std::function<void()> onListChanged;
    std::function<void()> onStartPlaying;

    bool allowedOnline() const { return *m_allowedOnlinePtr; }
    // One switch of the caller's can govern many frames.
    void allowedOnline(bool& sw) { m_allowedOnlinePtr = &sw; }

    static bool validFile(const std::string& path);
    // Online use is allowed and the text is a web address.
    bool validURL(const std::string& address) const;
    bool validFileOrURL(const std::string& path) const;
    bool validIdx(int32_t index) const;

    // Plays the entry after the current one, wrapping to the first; an entry
    // the player refuses is dropped. True when playing started.
    bool playNextFile();
    void clearMediaPaths();
    // The times are accepted and not used.
    bool addMediaPath(const std::string& path, bool beginPlayback, int32_t playStartMs = 0,
                      int32_t loopStartMs = 0, int32_t loopStopMs = 0);
    bool setMediaPath(const std::string& path, bool beginPlayback, int32_t playStartMs = 0,
                      int32_t loopStartMs = 0, int32_t loopStopMs = 0);
    std::string getMediaPath(int32_t index) const;
    std::string getMediaPath() const { return getMediaPath(m_playIdx); }
    int32_t count() const { return static_cast<int32_t>(mediaPaths.size()); }
    int32_t playIdx() const { return m_playIdx; }

  private:
    void listChanged();

    TMediaPlayerIntf& player_;
    bool m_allowedOnline = true;
    bool* m_allowedOnlinePtr = &m_allowedOnline;
    std::vector<std::string> mediaPaths;
    int32_t m_playIdx = -1;
};

// The volume slider stands loud at the top: position = maximum - volume x
// maximum, rounded.
int32_t VolumeSliderPosition(double volume, int32_t maximum);
double VolumeFromSliderPosition(int32_t position, int32_t maximum);

// The parts of a frame from left to right, each followed by a gap of mrgn.
struct MediaFrameLayout {
    JvRect play, stop, toggle, slider, loop, file, volume;
};
MediaFrameLayout LayoutMediaFrame(int height, int clientWidth, int captionHeight, int mrgn);
