// Auditioning an audio file in the media window. The window belongs to the
// toolkit above this folder; the program links it in at start-up.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Shows the media window with the caption and the file, playing it at once
// when autoPlay is set.
using MediaAuditionLink =
    std::function<void(const std::string& caption, const std::string& file, bool autoPlay)>;
extern MediaAuditionLink MediaAuditionHook;

// Stops the song and plays the file in the media window under the caption.
// The positions are accepted for the callers' sake; the window plays from
// the start.
void AuditionThisAudioFile(const std::string& caption, const std::string& file, bool autoPlay,
                           int32_t startMs, int32_t endMs, int32_t positionMs);
