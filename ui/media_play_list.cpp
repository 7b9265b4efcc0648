/*
 * Keeps a media frame's play list. Entries are checked as local files or, when online use is
 * allowed, as web addresses. playNextFile walks the list with wrap-around, hands each entry to the
 * player and drops any entry the player refuses. The free functions convert between volume and the
 * inverted slider scale, and place the frame's parts.
 */
#include "ui/media_play_list.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "core/media_frame_volume.h"
#include "ui/media_player.h"

TMediaPlayList::TMediaPlayList(TMediaPlayerIntf& player) : player_(player) {}

bool TMediaPlayList::validFile(const std::string& path) {
    // The error_code overload reports an unreadable path as false instead of throwing.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool TMediaPlayList::validURL(const std::string& address) const {
    if (!allowedOnline() || address.empty())
        return false;
    // Only a web address: a missing local file is not one.
    static const char* const kPrefixes[] = {"http://", "https://", "ftp://", "www."};
    return std::any_of(std::begin(kPrefixes), std::end(kPrefixes), [&](const char* prefix) {
        const std::string_view p(prefix);
        return address.size() > p.size() &&
               std::equal(p.begin(), p.end(), address.begin(), [](char a, char b) {
                   return a == std::tolower(static_cast<unsigned char>(b));
               });
    });
}

bool TMediaPlayList::validFileOrURL(const std::string& path) const {
    return validFile(path) || validURL(path);
}

bool TMediaPlayList::validIdx(int32_t index) const {
    return index >= 0 && index < count();
}

void TMediaPlayList::listChanged() {
    if (onListChanged)
        onListChanged();
}

bool TMediaPlayList::playNextFile() {
    // With 3 entries and index 2 playing, index 3 is invalid and play wraps to 0. An empty list
    // leaves the index at -1 and returns false.
    int32_t index = m_playIdx + 1;
    if (!validIdx(index))
        index = 0;
    if (!validIdx(index)) {
        m_playIdx = -1;
        return false;
    }
    m_playIdx = index;
    if (player_.setMedia(mediaPaths[static_cast<size_t>(index)]) == 0) {
        // Also a frame with its own volume starts at the shared one.
        player_.setVolume(TQTMediaFrame_globalVolume());
        if (onStartPlaying)
            onStartPlaying();
        return true;
    }
    // After the erase, the index steps back one, so the next call tries the entry that moved into
    // the erased slot.
    mediaPaths.erase(mediaPaths.begin() + index);
    --m_playIdx;
    listChanged();
    return false;
}

void TMediaPlayList::clearMediaPaths() {
    mediaPaths.clear();
    m_playIdx = -1;
    listChanged();
}

bool TMediaPlayList::addMediaPath(const std::string& path, bool beginPlayback, int32_t, int32_t,
                                  int32_t) {
    const bool valid = validFileOrURL(path);
    if (valid)
        mediaPaths.push_back(path);
    // The listeners hear of the change, and playback is tried, even when the path was rejected.
    listChanged();
    if (beginPlayback)
        playNextFile();
    return valid;
}

bool TMediaPlayList::setMediaPath(const std::string& path, bool beginPlayback, int32_t playStartMs,
                                  int32_t loopStartMs, int32_t loopStopMs) {
    clearMediaPaths();
    return addMediaPath(path, beginPlayback, playStartMs, loopStartMs, loopStopMs);
}

std::string TMediaPlayList::getMediaPath(int32_t index) const {
    return validIdx(index) ? mediaPaths[static_cast<size_t>(index)] : std::string();
}

int32_t VolumeSliderPosition(double volume, int32_t maximum) {
    // Volume 0.75 on a maximum of 100 gives position 25. VolumeFromSliderPosition turns 25 back
    // into 0.75, and a zero maximum gives 0.0.
    return maximum - static_cast<int32_t>(std::lround(maximum * volume));
}

double VolumeFromSliderPosition(int32_t position, int32_t maximum) {
    if (maximum == 0)
        return 0.0;
    return static_cast<double>(maximum - position) / maximum;
}

MediaFrameLayout LayoutMediaFrame(int height, int clientWidth, int captionHeight, int mrgn) {
    const int free = height - captionHeight;
    const int size = std::min(free, 24);
    const int top = captionHeight + (free - size) / 2;
    MediaFrameLayout l;
    int x = mrgn;
    auto place = [&](JvRect& r, int w, int h) {
        r = {x, top, x + w, top + h};
        x += w + mrgn;
    };
    place(l.play, size, size);
    place(l.stop, size, size);
    place(l.toggle, size, size <= 22 ? size + 1 : size);
    // The slider takes what six buttons and eight gaps leave. At height 50, with no caption, mrgn
    // 2 and width 300, size is 24, top is 13 and the slider is 140 wide.
    place(l.slider, clientWidth - 6 * size - 8 * mrgn, size);
    place(l.loop, size, size);
    place(l.file, size, size);
    place(l.volume, size, size);
    return l;
}
