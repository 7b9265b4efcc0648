// Feeds arbitrary bytes to the WAV and AIFF readers and to every read-only
// question about the result, rewrites a copy of the file in place, and loads
// the file through the WAV header parser and loader (with conversion).
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <filesystem>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/wav_validation.h"

namespace {

// An in-memory file with a path, so that the readers open it as usual.
struct MemFile {
    explicit MemFile(const uint8_t* data, size_t size) {
        fd = memfd_create("fuzz", 0);
        if (fd >= 0 && size > 0)
            (void)!write(fd, data, size);
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    ~MemFile() {
        if (fd >= 0)
            close(fd);
    }
    int fd;
    std::string path;
};

void exercise(TAUDdescription& d, const MemFile& file) {
    if (d.ReadAudioFile(file.path) < 0 && !d.audioDefined())
        return;
    int type, channels, bits, rate;
    bool be;
    d.audioSpecifications(&type, &channels, &bits, &rate, &be);
    d.audioDuration();
    int64_t frame = -3;
    d.relativeFrame(frame);
    d.absByteOfFrame(frame);
    std::vector<float> lr, l, r;
    std::vector<uint8_t> raw;
    int64_t from = 0, to = -1, size = 0;
    int ch = 0;
    d.getAudioData(from, to, lr, size, ch);
    from = 1, to = 4;
    d.getAudioData(from, to, l, r, size, ch);
    from = -2, to = -1;
    d.getAudioData16bit(from, to, raw, size, ch, 3);
    if (auto* wav = dynamic_cast<TWAVdescription*>(&d)) {
        WAVEFORMATEX wfx;
        wav->getWFX(wfx);
        wav->wFormatExtensibleIsPCM();
        wav->getAcidLoopTempo();
    }
    if (auto* aif = dynamic_cast<TAIFdescription*>(&d))
        aif->getAppleLoopTempo();
    // Rewrite the headers and small chunks of a copy without growing it.
    MemFile copy(nullptr, 0);
    if (auto stream = AudioFileStream::open(copy.path, AudioFileStream::Mode::ReadWrite)) {
        auto original = AudioFileStream::open(file.path, AudioFileStream::Mode::Read);
        std::vector<uint8_t> bytes(size_t(original->size()));
        original->read(bytes.data(), int64_t(bytes.size()));
        stream->write(bytes.data(), int64_t(bytes.size()));
        d.writeAllChunks(stream.get(), false);
    }
}

// The loader finds files by their ".wav" name, so it gets a real file.
void load(const uint8_t* data, size_t size) {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("jv_fuzz_" + std::to_string(getpid()) + ".wav");
    if (FILE* f = fopen(path.c_str(), "wb")) {
        fwrite(data, 1, size, f);
        fclose(f);
    }
    std::vector<uint8_t> audio, format;
    uint32_t bytes = 0;
    int32_t formatSize = 0, offset = 0;
    ReadWAVToMemory(path, path, audio, format, bytes, formatSize, offset, 0, 0, 44100, false, true);
    WavFileNeedsConversionTo_44K_16Bit(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemFile file(data, size);
    if (file.fd < 0)
        return 0;
    TWAVdescription wav;
    exercise(wav, file);
    TAIFdescription aif;
    exercise(aif, file);
    load(data, size);
    return 0;
}
