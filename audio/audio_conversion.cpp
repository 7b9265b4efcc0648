/*
 * Converts between PCM WAV and compressed formats through the media library, falls back to other
 * routines when a library call fails, and writes beat-tempo side files. For lossy targets,
 * compressWAV first rewrites its input into a temporary 16-bit 44,100 Hz WAV. decompressWAV
 * streams decoded PCM through jvhost_ProcReceiveAudioData, which builds the output file from a
 * TWAVdescription header followed by appended samples. The callback expects the initialize, data
 * and finalize calls in that order, all sharing one StreamingDecode. Failures are shown through
 * reportError only when the caller asks for them.
 */
#include "audio/audio_conversion.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/media_decoder.h"
#include "core/files/file_tools.h"
#include "platform/user_notices.h"

namespace fs = std::filesystem;

namespace {

// The conversion messages (language table texts).
const char* const kLeadIn = "Audio conversion: ";           // srx 13551
const char* const kErrorNumber = " Error number: ";         // srx 13552
const char* const kFailedBefore = "Could not convert to ";  // srx 13553
const char* const kFailedAfter = " format.";                // srx 13554
const char* const kMp3Failed = "MP3 conversion failed.";    // srx 13555
const char* const kAacFailed = "AAC conversion failed.";    // srx 13556

std::string lower(std::string s) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isWma(int32_t t) {
    return t == AUDIO_FORMAT_WMAUDIO2 || t == AUDIO_FORMAT_WMAUDIO3 ||
           t == AUDIO_FORMAT_WMAUDIO_LOSSLESS;
}

void removeFile(const fs::path& p) {
    std::error_code ec;
    fs::remove(p, ec);
}

// The state of one streaming decode, handed through the library as refcon.
struct StreamingDecode {
    fs::path jvhost_filepath;
    AudioStreamSpecs jvhost_specsdesired{};
    AudioStreamSpecs jvhost_specsdelivered{};
    std::unique_ptr<TWAVdescription> jvhost_WavDesc;
    std::unique_ptr<AudioFileStream> jvhost_fstream;
    // Counts the sample bytes appended so far; at finalize it becomes the data chunk size.
    int64_t jvhost_DataChunkSize = 0;
};

}  // namespace

std::string extensionOfFileType(int32_t oType) {
    if (oType == AUDIO_FORMAT_PCM)
        return ".wav";
    if (oType == AUDIO_FORMAT_MPEGLAYER3)
        return ".mp3";
    if (isWma(oType))
        return ".wma";
    if (oType == AUDIO_FORMAT_MPEG_HEAAC)
        return ".m4a";
    return "unknown audio type";
}

void reportError(const std::string& msg, int32_t error) {
    std::string text = kLeadIn + msg;
    if (error != 0)
        text += kErrorNumber + std::to_string(error);
    Notices().showMessage(text, "");
}

int32_t compressWAV(const fs::path& ipath, const fs::path& opath, int32_t oType, int32_t oBitRate,
                    bool deleteSource, bool showErrors) {
    fs::path input = ipath;
    fs::path temporary;
    std::error_code ec;
    if (oType == AUDIO_FORMAT_MPEGLAYER3 || oType == AUDIO_FORMAT_MPEG_HEAAC || isWma(oType)) {
        temporary = makeUniqueFilePath(ipath.string());
        // A channel value of 0 keeps the source's channel count; the library encodes this copy, so
        // a source that ensureWavFormat cannot rewrite ends the call here.
        const int32_t r = TWAVdescription::ensureWavFormat(ipath, temporary, 0, 16, 44100);
        if (r != 0) {
            removeFile(temporary);
            return r;
        }
        input = temporary;
    }
    int32_t result = libtonekit_MFTconvertAudioFile(input, oType, oBitRate, opath);
    // Each fallback below runs after the error has already been shown; only the WMA route can
    // still turn the result into success.
    if (result != 0) {
        if (showErrors)
            reportError(kFailedBefore + extensionOfFileType(oType) + kFailedAfter, result);
        if (isWma(oType)) {
            if (ConvertWavToWMA(input, opath, 0, false, "", "", "", ""))
                result = 0;
        } else if (oType == AUDIO_FORMAT_MPEGLAYER3) {
            // The platform's own MP3 codec offers no formats here, so there is
            // no entry to encode with.
            WAVEFORMATEX wfx{};
            TWAVdescription::getWFX(input, wfx);
            TBitRateList& list =
                TBitRateList::getBitrateList(AUDIO_FORMAT_MPEGLAYER3, wfx.nChannels,
                                             int32_t(wfx.nSamplesPerSec), 16, eEncoderACM);
            if (list.findBitRateIdx(oBitRate) < 0 && showErrors)
                reportError(kMp3Failed, 0);
        } else if (oType == AUDIO_FORMAT_MPEG_HEAAC) {
            if (showErrors) {
                const std::string warning = canRenderAACwarningMessage();
                if (!warning.empty())
                    reportError(warning, 0);
                reportError(kAacFailed, 0);
            }
        }
    }
    // The source is deleted only after success, while the temporary copy is removed on every path
    // that reaches the end.
    if (result == 0 && deleteSource && fs::exists(ipath, ec))
        removeFile(ipath);
    if (!temporary.empty())
        removeFile(temporary);
    return result;
}

uint8_t jvhost_ProcReceiveAudioData(void* refcon, const void* data, uint32_t dataSize,
                                    uint32_t actionFlags) {
    auto* s = static_cast<StreamingDecode*>(refcon);
    if (!s)
        return 255;
    switch (actionFlags) {
        // A new stream starts from nothing: the earlier header, file stream and byte count are
        // dropped before the delivered specs are read.
        case AUDIOCALLBACKFLAG_STREAM_INITIALIZE: {
            s->jvhost_WavDesc.reset();
            s->jvhost_fstream.reset();
            s->jvhost_DataChunkSize = 0;
            if (!data || dataSize < sizeof(AudioStreamSpecs)) {
                s->jvhost_specsdelivered = {};
                return 255;
            }
            std::memcpy(&s->jvhost_specsdelivered, data, sizeof(AudioStreamSpecs));
            const AudioStreamSpecs& d = s->jvhost_specsdelivered;
            // Writes a fresh header (erasing any old file) and closes it, then reopens the file
            // for update and seeks to its end, so samples append after the header.
            s->jvhost_WavDesc =
                TWAVdescription::create(s->jvhost_filepath, int(d.dataType), int(d.channels),
                                        int(d.sampleRate), int(d.bitDepth), true);
            if (s->jvhost_WavDesc)
                s->jvhost_fstream =
                    AudioFileStream::open(s->jvhost_filepath, AudioFileStream::Mode::ReadWrite);
            if (!s->jvhost_fstream)
                return 255;
            s->jvhost_fstream->seek(s->jvhost_fstream->size());
            return 0;
        }
        case AUDIOCALLBACKFLAG_STREAM_DATA: {
            if (!data || !s->jvhost_fstream)
                return 255;
            // The data chunk size is a 32-bit field, so a block that would push the total past
            // UINT32_MAX minus 64 is refused.
            if (s->jvhost_DataChunkSize + dataSize > int64_t(UINT32_MAX) - 64)
                return 255;
            if (s->jvhost_fstream->write(data, dataSize) != int64_t(dataSize))
                return 255;
            s->jvhost_DataChunkSize += dataSize;
            return 0;
        }
        case AUDIOCALLBACKFLAG_STREAM_FINALIZE: {
            // Success needs the header in place, not just a file of that name.
            bool written = false;
            if (s->jvhost_WavDesc && s->jvhost_fstream) {
                // Rewrites the header with the final byte count; the data chunk has no in-memory
                // body and so stays anchored where the samples already lie. At least two chunks,
                // format and data, must be written for success.
                s->jvhost_WavDesc->setDataBytes(s->jvhost_DataChunkSize);
                written = s->jvhost_WavDesc->writeAllChunks(s->jvhost_fstream.get(), true) >= 2;
            }
            s->jvhost_fstream.reset();
            s->jvhost_WavDesc.reset();
            std::error_code ec;
            // 213 reports a finalize that left no usable file, as distinct from 255 for a bad
            // call.
            return written && fs::exists(s->jvhost_filepath, ec) ? 0 : 213;
        }
        default:
            return 255;
    }
}

int32_t decompressWAV(const fs::path& ipath, const fs::path& opath, int32_t oChannels,
                      int32_t oBitDepth, int32_t oSampleRate, bool deleteSource, bool showErrors) {
    int32_t result;
    // Plain WAV input goes straight to ensureWavFormat without the decoder.
    if (TWAVdescription::fileIsDefinitelyUncompressedWAV(ipath)) {
        result = TWAVdescription::ensureWavFormat(ipath, opath, oChannels, oBitDepth, oSampleRate);
    } else {
        StreamingDecode state;
        state.jvhost_filepath = opath;
        // Type 3 is requested for 32-bit output and 1 otherwise; negative requests are stored as
        // 0.
        state.jvhost_specsdesired.dataType = oBitDepth == 32 ? 3 : 1;
        state.jvhost_specsdesired.channels = uint32_t(std::max(oChannels, 0));
        state.jvhost_specsdesired.sampleRate = uint32_t(std::max(oSampleRate, 0));
        state.jvhost_specsdesired.bitDepth = uint32_t(std::max(oBitDepth, 0));
        result = libtonekit_MFTconvertAudioFileToPCMwithCallback(
            ipath, oChannels, oBitDepth, oSampleRate, jvhost_ProcReceiveAudioData, &state);
        // When the streaming decode fails, the library's whole-file conversion writes opath
        // instead; either way, ensureWavFormat then rewrites opath in place to the requested
        // values.
        if (result != 0)
            result = libtonekit_MFTconvertAudioFileToPCM(ipath, opath, oChannels, oBitDepth,
                                                         oSampleRate);
        if (result == 0)
            result =
                TWAVdescription::ensureWavFormat(opath, opath, oChannels, oBitDepth, oSampleRate);
    }
    if (result != 0 && showErrors)
        reportError(kFailedBefore + std::string(".wav") + kFailedAfter, result);
    if (result == 0 && deleteSource)
        removeFile(ipath);
    return result;
}

int32_t QTLibraryFileVersion(int32_t& hi, int32_t& mid, int32_t& lo) {
    hi = mid = lo = 0;
    return -1;
}

std::string QTLibraryFileVersion() {
    return {};
}

bool canRenderAAC(bool* thisMachineRequiresQuickTime) {
    // The out-flag is cleared first and set only on the false path, so a caller that reads it
    // after a true result sees false.
    if (thisMachineRequiresQuickTime)
        *thisMachineRequiresQuickTime = false;
    if (getWindowsVersion() > 69)
        return true;
    if (thisMachineRequiresQuickTime)
        *thisMachineRequiresQuickTime = true;
    return false;
}

std::string canRenderAACwarningMessage() {
    if (canRenderAAC(nullptr))
        return {};
    return "Error: QuickTime is not installed. QuickTime is needed for AAC conversion.";
}

bool QTConvertAACToWav(const fs::path& aacPath, const fs::path& wavPath) {
    return libtonekit_MFTconvertAudioFileToPCM(aacPath, wavPath, 0, 16, 0) == 0;
}

bool createBT1file(const fs::path& srcaudiopath, const fs::path& dstbt1path) {
    std::error_code ec;
    if (!fs::is_regular_file(srcaudiopath, ec))
        return false;
    // Only the fields below are filled; the rest of the record stays zero, and only its first
    // kBeatTempoFileBytes bytes are saved.
    TBeatTempoRec rec{};
    rec.Version = 2;
    rec.NumAudioBeats = 1;
    rec.AnalyzedStretchType = 255;
    rec.BaseSrcTempo = 0.0;
    fs::path wavPath = srcaudiopath;
    fs::path temporary;
    // Non-WAV sources are decoded into a uniquely named "<stem>_tempquery.wav", with 0s keeping
    // the source format; if decoding fails, the source path is passed to TWAVdescription::create
    // as it is.
    if (lower(srcaudiopath.extension().string()) != ".wav") {
        fs::path query = srcaudiopath;
        query.replace_extension();
        query += "_tempquery.wav";
        temporary = makeUniqueFilePath(query.string());
        if (decompressWAV(srcaudiopath, temporary, 0, 0, 0, false, true) == 0)
            wavPath = temporary;
    }
    bool ok = false;
    if (auto wav = TWAVdescription::create(wavPath); wav && wav->audioDefined()) {
        rec.WAVSampRate = uint32_t(wav->sampleRate());
        rec.WAVDataSizeSampFrames = uint32_t(wav->totalFrames());
        // The offset of the first sample byte is the data chunk's position plus its 8-byte header,
        // e.g. 36 + 8 = 44.
        rec.WAVDataOffset = uint16_t(wav->dataChunk->position + 8);
        rec.WAVBitsPerSamp = uint8_t(wav->bitDepth());
        rec.WAVNumChans = uint8_t(wav->channels());
        ok = true;
    }
    if (!temporary.empty())
        removeFile(temporary);
    if (!ok)
        return false;
    // Any old side file is removed before the record is written.
    removeFile(dstbt1path);
    return memToFile(dstbt1path.string(), &rec, kBeatTempoFileBytes);
}

bool createBT1files(const fs::path& dirpath) {
    std::error_code ec;
    bool any = false;
    // An unreadable folder leaves ec set and the loop empty, so the result is false.
    for (const auto& entry : fs::directory_iterator(dirpath, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = lower(entry.path().extension().string());
        // Names starting with '.' and non-regular entries are skipped; the extension test ignores
        // case.
        if (!entry.is_regular_file(ec) || name.empty() || name[0] == '.')
            continue;
        if (ext != ".wav" && ext != ".wma" && ext != ".mp3" && ext != ".m4a")
            continue;
        fs::path side = entry.path();
        side.replace_extension(".bt1");
        // The call comes before "|| any", so every file gets its side file even after one has
        // succeeded; the result is true if any one did.
        any = createBT1file(entry.path(), side) || any;
    }
    return any;
}
