/*
 * Resolves an audio base name to whichever of its .wav, .wma or .mp3 forms is on disk. Filesystem
 * calls use the error_code overloads, so failures show up as false, -1 or an empty time rather
 * than as exceptions.
 */
#include "audio/audio_file_paths.h"

#include <chrono>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Empty for a missing or non-regular path, or when the time query fails.
std::optional<fs::file_time_type> modified(const fs::path& p) {
    std::error_code ec;
    if (!fs::is_regular_file(p, ec))
        return std::nullopt;
    const auto t = fs::last_write_time(p, ec);
    if (ec)
        return std::nullopt;
    return t;
}

fs::path withExtension(fs::path p, const char* ext) {
    return p.replace_extension(ext);
}

}  // namespace

bool SC_AudioFileExists(fs::path& name) {
    for (const char* ext : {".wav", ".wma", ".mp3"}) {
        fs::path candidate = withExtension(name, ext);
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) {
            name = candidate;
            return true;
        }
    }
    return false;
}

bool SC_AudioFileAge(fs::path& name, fs::file_time_type& dateTime) {
    dateTime = fs::file_time_type{};
    if (!SC_AudioFileExists(name))
        return false;
    if (auto t = modified(name))
        dateTime = *t;
    // Still true when the time cannot be read; dateTime then keeps its default value.
    return true;
}

int64_t SC_SizeOfFile(const fs::path& name) {
    std::error_code ec;
    if (!fs::is_regular_file(name, ec))
        return -1;
    const auto size = fs::file_size(name, ec);
    return ec ? -1 : int64_t(size);
}

bool SC_UseCompressedFile(fs::path& name) {
    const fs::path wav = withExtension(name, ".wav");
    const fs::path wma = withExtension(name, ".wma");
    const fs::path mp3 = withExtension(name, ".mp3");
    const auto wavDate = modified(wav);
    const auto wmaDate = modified(wma);
    const auto mp3Date = modified(mp3);
    // With no WAV, the newer compressed file wins, with .wma winning a tie. The result is true
    // even when neither exists, and name is then left unchanged.
    if (!wavDate) {
        if (wmaDate && mp3Date)
            name = *mp3Date > *wmaDate ? mp3 : wma;
        else if (wmaDate)
            name = wma;
        else if (mp3Date)
            name = mp3;
        return true;
    }
    // A compressed file must be more than 168 hours newer: one eight days newer wins, one six days
    // newer keeps the WAV. A present .wma alone decides, even if the .mp3 is newer.
    const auto wavCounted = *wavDate + std::chrono::hours(24 * 7);
    if (wmaDate) {
        const bool compressed = *wmaDate > wavCounted;
        name = compressed ? wma : wav;
        return compressed;
    }
    const bool compressed = mp3Date && *mp3Date > wavCounted;
    name = compressed ? mp3 : wav;
    return compressed;
}
