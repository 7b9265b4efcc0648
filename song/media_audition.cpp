/*
 * Stops the song, then hands the caption, file and autoplay flag to the linked media window;
 * without a link, only the stop happens.
 */
#include "song/media_audition.h"

#include "core/main_window_requests.h"

MediaAuditionLink MediaAuditionHook;

void AuditionThisAudioFile(const std::string& caption, const std::string& file, bool autoPlay,
                           int32_t, int32_t, int32_t) {
    JVWStop();
    if (MediaAuditionHook) {
        MediaAuditionHook(caption, file, autoPlay);
    }
}
