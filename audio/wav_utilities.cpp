/*
 * Whole-file operations on WAV and, in part, AIFF audio: splitting stereo into two monos and
 * joining them back, changing bit depth and sample rate with optional normalization, writing float
 * or 16-bit sample data as new files, writing tempo and beat metadata into an acid chunk, adding
 * cues, and stretching a file segment by segment. New files follow one sequence: a description is
 * created with its header, the sample bytes are written behind that header, the sample chunk's
 * size is set, and all chunks are rewritten. Sample data is read by loadSamples as raw bytes when
 * channels are only rearranged, or through getAudioData as floats when values change.
 */
#include "audio/wav_utilities.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>
#include <vector>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/dsp_toolkit.h"
#include "audio/edit_buffer.h"
#include "audio/ratio_resampler.h"
#include "audio/sample_convert.h"
#include "core/files/file_tools.h"
#include "core/files/safe_save.h"

namespace fs = std::filesystem;

namespace {

// Decides whether a conversion is in place. Existing files are compared by identity, so two
// spellings of one file match; otherwise the absolute, normalized paths are compared.
bool samePath(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec))
        return fs::equivalent(a, b, ec);
    return fs::absolute(a, ec).lexically_normal() == fs::absolute(b, ec).lexically_normal();
}

// Writes the samples of a freshly created description behind its header and
// sets the sample chunk's size.
bool appendSamples(TAUDdescription& d, const void* bytes, int64_t count, bool addNullBytes = true) {
    // The limit keeps the 32-bit size field of the sample chunk, plus some header room, from
    // overflowing; a negative count fails at once.
    if (count < 0 || count > int64_t(UINT32_MAX) - 16)
        return false;
    auto stream = AudioFileStream::open(d.filename, AudioFileStream::Mode::ReadWrite);
    if (!stream)
        return false;
    // absByteOfFrame takes its frame as a variable, hence the named zero; the samples begin at
    // frame 0's byte.
    int64_t first = 0;
    stream->seek(d.absByteOfFrame(first));
    if (stream->write(bytes, count) != count)
        return false;
    TRIFFchunk* data = d.fundamentalDataChunk();
    data->setChunkSize(uint32_t(count));
    // Success is a return of at least 2 from writeAllChunks. The chunks are rewritten after the
    // samples so that the header carries the new size.
    return d.writeAllChunks(stream.get(), addNullBytes) >= 2;
}

// Picks the description type by extension; any other extension gives nullptr, which callers treat
// as failure.
std::unique_ptr<TAUDdescription> openAudio(const fs::path& p) {
    if (TAUDdescription::pathIsWAV(p))
        return TWAVdescription::create(p);
    if (TAUDdescription::pathIsAIF(p))
        return TAIFdescription::create(p);
    return nullptr;
}

std::unique_ptr<TAUDdescription> createAudio(const fs::path& p, int type, int channels, int rate,
                                             int bits) {
    if (TAUDdescription::pathIsWAV(p))
        return TWAVdescription::create(p, type, channels, rate, bits, true);
    if (TAUDdescription::pathIsAIF(p))
        return TAIFdescription::create(p, type, channels, rate, bits, true);
    return nullptr;
}

// Float samples to the output format, in bytes (big endian for AIFF).
std::vector<uint8_t> encodeSamples(const float* samples, int64_t count, int bits, bool bigEndian) {
    // The buffer starts at 4 bytes per sample, the float size and so the largest output; for
    // example, 100 samples start at 400 bytes. bytes enters as that count, and the resize below
    // trims the buffer to the count the converter leaves there.
    std::vector<uint8_t> out(size_t(count * 4));
    int64_t bytes = count * 4;
    if (bits == 16)
        FloatToShort(samples, out.data(), bytes);
    else if (bits == 24)
        FloatToTwentyFourBit(samples, out.data(), bytes);
    else
        std::memcpy(out.data(), samples, size_t(bytes));
    out.resize(size_t(bytes));
    // AIFF stores samples big endian, so each sample is byte-reversed at its own width; 32-bit
    // output is the float bytes themselves.
    if (bigEndian) {
        if (bits == 16)
            flipSampleBuffer2bytes(out.data(), bytes);
        if (bits == 24)
            flipSampleBuffer3bytes(out.data(), bytes);
        if (bits == 32)
            flipSampleBuffer4bytes(out.data(), bytes);
    }
    return out;
}

// The sample data of a file, as far as the file holds it.
bool loadSamples(TAUDdescription& d, std::vector<uint8_t>& bytes, int64_t& frames) {
    auto stream = AudioFileStream::open(d.filename, AudioFileStream::Mode::Read);
    if (!stream || d.bytesPerFrame() <= 0)
        return false;
    int64_t first = 0;
    const int64_t at = d.absByteOfFrame(first);
    // Frames are limited both by the header and by the bytes the file really holds. A header
    // claiming 1,000 frames of 4 bytes, with only 3,000 bytes after the start, yields 750.
    frames =
        std::min(d.totalFrames(), std::max<int64_t>(0, stream->size() - at) / d.bytesPerFrame());
    bytes.assign(size_t(frames * d.bytesPerFrame()), 0);
    stream->seek(at);
    // True only when every byte of that range is read.
    return stream->read(bytes.data(), int64_t(bytes.size())) == int64_t(bytes.size());
}

}  // namespace

double GetWAVFileDuration(const fs::path& filepath) {
    auto d = TWAVdescription::create(filepath);
    // Returns 0.0 when the file cannot be described.
    return d ? d->audioDuration() : 0.0;
}

int AcidizeWaveFile(const fs::path& fname, float tempo, int32_t& beats, int rootnote, int tsNum,
                    int tsDen, bool oneShot, bool transpose) {
    auto d = TWAVdescription::create(fname);
    // Return codes are -1 for an unusable file, tempo or rate; -3 for an existing acid chunk of
    // unexpected size; -2 when the file cannot be opened for writing; -4 when padding fails; and 0
    // on success. An existing chunk keeps its upper flag bits, and a missing one is appended.
    if (!d || !d->audioDefined() || !(tempo > 0) || d->sampleRate() <= 0)
        return -1;
    uint32_t oldFlags = 0;
    if (d->acidChunk) {
        if (d->acidChunk->chunkSize() != 24)
            return -3;
        oldFlags = d->acidChunk->pbitmask();
    } else {
        const TRIFFacid fresh;
        d->acidChunk = static_cast<TRIFFacid*>(d->appendChunk(&fresh));
    }
    int64_t delta = 0;
    // A beat count of 0 or less is derived from the length and written back to beats: 0 rounds up,
    // and a negative count rounds to nearest. At 120 BPM (0.5 s beats), a 100,000-frame file at
    // 44,100 Hz lasts 4.535 beats; beats 0 gives 5, and delta = (2.5 − 2.2676) × 44,100 ≈ 10,250
    // frames to add. A negative delta means the audio runs past its beats and gets cut.
    if (!oneShot && beats <= 0) {
        const double beatSeconds = 60.0 / tempo;
        const double length = double(d->totalFrames()) / d->sampleRate() / beatSeconds;
        beats = int32_t(beats == 0 ? std::ceil(length) : std::nearbyint(length));
        delta = std::llrint((beats * beatSeconds - length * beatSeconds) * d->sampleRate());
    }
    TRIFFacid& acid = *d->acidChunk;
    // The low four flag bits are replaced: 0x01 for a one-shot, 0x0C otherwise, plus 0x02 for
    // transpose; all higher bits keep their old value. Transpose also raises the stored root note
    // by 12.
    acid.pbitmask((oneShot ? 0x01u : 0x0Cu) | (transpose ? 0x02u : 0u) | (oldFlags & 0xFFFFFFF0u));
    acid.prootNote(uint16_t(rootnote + (transpose ? 12 : 0)));
    acid.pnumBeats(uint32_t(std::abs(beats)));
    acid.psigNumerator(int16_t(tsNum));
    acid.psigDenominator(int16_t(tsDen));
    acid.ptempo(tempo);
    {
        auto stream = AudioFileStream::open(fname, AudioFileStream::Mode::ReadWrite);
        if (!stream)
            return -2;
        d->writeAllChunks(stream.get(), true);
        // Trimming only shrinks the sample chunk's declared size, limited to its current size, and
        // then rewrites the chunks a second time.
        if (delta < 0) {
            const int64_t cut =
                std::min<int64_t>(-delta * d->bytesPerFrame(), d->dataChunk->chunkSize());
            d->dataChunk->setChunkSize(uint32_t(d->dataChunk->chunkSize() - cut));
            d->writeAllChunks(stream.get(), true);
        }
    }
    // Padding frames are inserted only after the stream's scope has closed it.
    if (delta > 0 && d->insertFrames(-1, delta) < 0)
        return -4;
    return 0;
}

int TWAVdescription::stereoWavTo2MonoWav(const fs::path& src, const fs::path& dstl,
                                         const fs::path& dstr) {
    auto in = create(src);
    // Returns 1 on success and 0 otherwise. Only stereo files whose frame is exactly two
    // whole-byte samples qualify; for example, 24-bit audio needs 6-byte frames.
    if (!in || in->channels() != 2)
        return 0;
    const int bits = in->bitDepth();
    const int64_t bps = bits / 8;
    if (bps <= 0 || in->bytesPerFrame() != 2 * bps)
        return 0;
    std::vector<uint8_t> bytes;
    int64_t frames = 0;
    if (!loadSamples(*in, bytes, frames))
        return 0;
    auto left = create(dstl, in->dataType(), 1, in->sampleRate(), bits, true);
    auto right = create(dstr, in->dataType(), 1, in->sampleRate(), bits, true);
    if (!left || !right)
        return 0;
    // Samples are copied as raw bytes, so any sample encoding passes through unchanged.
    std::vector<uint8_t> l(size_t(frames * bps)), r(size_t(frames * bps));
    for (int64_t f = 0; f < frames; ++f) {
        std::memcpy(&l[size_t(f * bps)], &bytes[size_t(f * 2 * bps)], size_t(bps));
        std::memcpy(&r[size_t(f * bps)], &bytes[size_t(f * 2 * bps + bps)], size_t(bps));
    }
    // The right file is written only if the left one succeeds.
    return appendSamples(*left, l.data(), int64_t(l.size())) &&
                   appendSamples(*right, r.data(), int64_t(r.size()))
               ? 1
               : 0;
}

int TWAVdescription::monoWavsToStereoWav(const fs::path& srcl, const fs::path& srcr,
                                         const fs::path& dst) {
    auto l = create(srcl);
    auto r = create(srcr);
    // Both inputs must be mono with the same data type, bit depth and rate. The output is as long
    // as the shorter input.
    if (!l || !r || l->channels() != 1 || r->channels() != 1)
        return 0;
    if (l->dataType() != r->dataType() || l->bitDepth() != r->bitDepth() ||
        l->sampleRate() != r->sampleRate())
        return 0;
    const int64_t bps = l->bitDepth() / 8;
    if (bps <= 0 || l->bytesPerFrame() != bps || r->bytesPerFrame() != bps)
        return 0;
    std::vector<uint8_t> lb, rb;
    int64_t lf = 0, rf = 0;
    if (!loadSamples(*l, lb, lf) || !loadSamples(*r, rb, rf))
        return 0;
    const int64_t frames = std::min(lf, rf);
    std::vector<uint8_t> out(size_t(frames * 2 * bps));
    for (int64_t f = 0; f < frames; ++f) {
        std::memcpy(&out[size_t(f * 2 * bps)], &lb[size_t(f * bps)], size_t(bps));
        std::memcpy(&out[size_t(f * 2 * bps + bps)], &rb[size_t(f * bps)], size_t(bps));
    }
    auto d = create(dst, l->dataType(), 2, l->sampleRate(), l->bitDepth(), true);
    return d && appendSamples(*d, out.data(), int64_t(out.size())) ? 1 : 0;
}

bool TWAVdescription::wavChangeFormat(const fs::path& src, const fs::path& dst, int newBitDepth,
                                      int newSampleRate, bool highResampleQuality, bool normalize,
                                      double normalizeToDB) {
    // For an in-place conversion, the result goes to a unique path derived from dst and replaces
    // dst only once the whole file is written.
    const bool inPlace = samePath(src, dst);
    const fs::path work = inPlace ? fs::path(makeUniqueFilePath(dst.string())) : dst;
    auto in = openAudio(src);
    if (!in || !in->audioDefined())
        return false;
    const int inRate = in->sampleRate(), inBits = in->bitDepth(), channels = in->channels();
    // A zero bit depth or rate keeps the source's value.
    const int outRate = newSampleRate ? newSampleRate : inRate;
    const int outBits = newBitDepth ? newBitDepth : inBits;
    if (outBits != 16 && outBits != 24 && outBits != 32)
        return false;
    std::error_code ec;
    // A copy only while the container stays the same (a WAV named .aif is no AIFF).
    const bool sameKind = pathIsWAV(src) == pathIsWAV(dst) && pathIsAIF(src) == pathIsAIF(dst);
    // With nothing to convert, an in-place call is already done; otherwise the file is copied as
    // it is.
    if (outRate == inRate && outBits == inBits && !normalize && sameKind) {
        if (inPlace)
            return true;
        return fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
    }
    int64_t from = 0, to = -1, size = 0;
    int ch = 0;
    std::vector<float> samples;
    if (!in->getAudioData(from, to, samples, size, ch))
        return false;
    if (normalize) {
        int32_t peak = 0;
        // The peak is taken over every sample, with interleaved channels together, so all channels
        // get one gain; the size is passed in bytes. The level is measured against 32,767, the
        // 16-bit full scale.
        FindPeaksMonoFloat(samples.data(), int64_t(samples.size()) * 4, peak);
        // Silence has no level to bring up.
        if (peak > 0) {
            const double difference = normalizeToDB - DSP::percenttodb(peak / 32767.0);
            // Gains within 0.01 dB of unity are skipped.
            if (std::fabs(difference) > 0.01) {
                const float gain = float(DSP::dbtopercent(difference));
                for (float& s : samples)
                    s *= gain;
            }
        }
    }
    // Format code 3 is the WAVE float type and 1 is integer PCM, the same two codes
    // fileIsDefinitelyUncompressedWAV accepts.
    auto out = createAudio(work, outBits == 32 ? 3 : 1, channels, outRate, outBits);
    if (!out)
        return false;
    const bool aiff = pathIsAIF(work);
    std::vector<uint8_t> encoded;
    int64_t plannedFrames = int64_t(samples.size()) / std::max(channels, 1);
    {
        auto stream = AudioFileStream::open(work, AudioFileStream::Mode::ReadWrite);
        if (!stream)
            return false;
        // Samples are appended behind the header that createAudio wrote.
        stream->seek(stream->size());
        if (aiff) {
            // AIFF's sound-data chunk begins with an 8-byte offset and block size, written here as
            // zero.
            const uint8_t zeros[8] = {};
            stream->write(zeros, 8);
        }
        if (outRate == inRate) {
            encoded = encodeSamples(samples.data(), int64_t(samples.size()), outBits, aiff);
            stream->write(encoded.data(), int64_t(encoded.size()));
        } else {
            if (channels < 1 || channels > 2)
                return false;
            auto resampler = TResamp::CreateNew(
                highResampleQuality ? eResampleType_BandlimitedSincFilter : eResampleType_Linear,
                inRate, outRate,
                channels == 1 ? AUDIO_RESAMPLER_DATA_FLOAT32
                              : AUDIO_RESAMPLER_DATA_FLOAT32 | AUDIO_RESAMPLER_DATA_INTERLEAVED,
                4096, highResampleQuality ? 10 : 1);
            if (!resampler)
                return false;
            const int64_t inFrames = plannedFrames;
            // resampleOIRatio acts here as output frames per input frame: with a ratio of 2, 1,000
            // input frames plan 2,000 output frames. The header later declares this planned count.
            plannedFrames = int64_t(std::floor(double(inFrames) * resampler->resampleOIRatio()));
            // Blocks of at most 512 frames whose input still fits the resampler's store.
            const int blockFrames = std::clamp<int>(
                int((4096 - resampler->latencyFrames() - 2) * resampler->resampleOIRatio()), 1,
                512);
            // For block sizing, a latency of 30 and a ratio of 0.5 give (4,096 − 32) × 0.5 =
            // 2,032, clamped to 512. The 8,192 frames of silence let the last blocks draw the
            // input the resampler still needs after the real samples end.
            samples.resize(size_t((inFrames + 8192) * channels), 0.0f);  // silence past the end
            std::vector<float> block(size_t(blockFrames + 40) * size_t(channels));
            int64_t inPos = 0;
            // Each pass asks for n output frames and feeds the input frames requiredInputFrames
            // reports. Both positions then advance by what was used and produced. The loop stops
            // early when the input would run past the padded buffer or the resampler produces
            // nothing.
            for (int64_t done = 0; done < plannedFrames;) {
                const int n = int(std::min<int64_t>(blockFrames, plannedFrames - done));
                const int need = resampler->requiredInputFrames(n, 32);
                if (inPos + need > int64_t(samples.size()) / channels)
                    break;
                int produced = 0;
                if (!resampler->process(&samples[size_t(inPos * channels)], block.data(), need, n,
                                        produced) ||
                    produced <= 0)
                    break;
                encoded = encodeSamples(block.data(), int64_t(produced) * channels, outBits, aiff);
                stream->write(encoded.data(), int64_t(encoded.size()));
                inPos += need;
                done += produced;
            }
        }
        // The sizes are set only after all sample bytes are written, and every chunk is then
        // rewritten through the still-open stream.
        out->setDataBytes(plannedFrames * channels * (outBits / 8));
        out->totalFrames(plannedFrames);
        out->writeAllChunks(stream.get(), true);
    }
    // The status of ReplaceFileWith, which puts the finished work file in place of dst, decides
    // success.
    if (inPlace)
        return ReplaceFileWith(dst.string(), work.string()).ok();
    return true;
}

int TWAVdescription::ensureWavFormat(const fs::path& src, const fs::path& dst, int, int oBitDepth,
                                     int oSampleRate) {
    std::error_code ec;
    // Returns -43 when the source is missing, -2 when the conversion fails, and 0 otherwise. The
    // third parameter is ignored, and the call always asks for the sinc resampler without
    // normalization.
    if (!fs::exists(src, ec))
        return -43;
    return wavChangeFormat(src, dst, oBitDepth, oSampleRate, true, false, 0.0) ? 0 : -2;
}

bool TWAVdescription::fileIsDefinitelyUncompressedWAV(const fs::path& filepath) {
    std::error_code ec;
    if (!fs::is_regular_file(filepath, ec))
        return false;
    auto d = create(filepath);
    if (!d)
        return false;
    // Only format codes 1 and 3 count as uncompressed.
    const int type = d->dataType();
    return type == 1 || type == 3;
}

bool TWAVdescription::floatDataToWavFile(float* ifdata, const fs::path& outfilepath, int64_t frames,
                                         int channels, int samplerate, int bitdepth) {
    if ((bitdepth != 16 && bitdepth != 24 && bitdepth != 32) || !ifdata || frames < 0)
        return false;
    auto d = create(outfilepath, bitdepth == 32 ? 3 : 1, channels, samplerate, bitdepth, true);
    if (!d)
        return false;
    // Conversion runs in place in the caller's buffer, which holds 16- or 24-bit bytes afterwards;
    // bytes is then the count that appendSamples writes.
    int64_t bytes = frames * channels * 4;
    if (bitdepth == 16)
        FloatToShort(ifdata, ifdata, bytes);
    if (bitdepth == 24)
        FloatToTwentyFourBit(ifdata, ifdata, bytes);
    return appendSamples(*d, ifdata, bytes);
}

bool TWAVdescription::floatDataToWavFile(const float* ifdataL, const float* ifdataR,
                                         const fs::path& outfilepath, int64_t frames,
                                         int samplerate, int bitdepth) {
    if (!ifdataL && !ifdataR)
        return false;
    // Two channels are interleaved into a new buffer, and a single one is copied, so the in-place
    // conversion of the other overload never touches the caller's const data.
    if (ifdataL && ifdataR) {
        std::vector<float> lr(size_t(std::max<int64_t>(frames, 0)) * 2);
        for (int64_t i = 0; i < frames; ++i) {
            lr[size_t(2 * i)] = ifdataL[i];
            lr[size_t(2 * i + 1)] = ifdataR[i];
        }
        return floatDataToWavFile(lr.data(), outfilepath, frames, 2, samplerate, bitdepth);
    }
    const float* mono = ifdataL ? ifdataL : ifdataR;
    std::vector<float> copy(mono, mono + std::max<int64_t>(frames, 0));
    return floatDataToWavFile(copy.data(), outfilepath, frames, 1, samplerate, bitdepth);
}

bool TWAVdescription::raw16bitDataToWAV(const fs::path& inpath, const fs::path& outpath,
                                        int channels, int samplerate, int64_t frameOffset) {
    std::error_code ec;
    if (!fs::is_regular_file(inpath, ec) || channels < 1)
        return false;
    // Any old output is removed before create writes a fresh header.
    fs::remove(outpath, ec);
    auto d = create(outpath, 1, channels, samplerate, 16, true);
    auto raw = AudioFileStream::open(inpath, AudioFileStream::Mode::Read);
    if (!d || !raw)
        return false;
    const int64_t frameBytes = int64_t(channels) * 2;
    // frameOffset counts frames. Stereo gives 4-byte frames, so an offset of 10 skips 40 bytes,
    // and a 1,003-byte file then leaves 963 bytes, cut to 960.
    const int64_t start = frameBytes * std::max<int64_t>(frameOffset, 0);
    // Whole frames only, so that the sample chunk never needs a pad byte.
    const int64_t count = std::max<int64_t>(0, raw->size() - start) / frameBytes * frameBytes;
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    raw->seek(start);
    // Success means the samples are in the file, not just its header.
    return raw->read(bytes.data(), count) == count && appendSamples(*d, bytes.data(), count, false);
}

bool TWAVdescription::raw16bitDataToWAV(const int16_t* indata, const fs::path& outpath,
                                        int64_t frames, int channels, int samplerate,
                                        int64_t frameOffset) {
    std::error_code ec;
    if (channels < 1)
        return false;
    fs::remove(outpath, ec);
    auto d = create(outpath, 1, channels, samplerate, 16, true);
    if (!d)
        return false;
    // Without data, only a header is written; that counts as success only for zero frames.
    if (!indata || frames <= 0)
        return frames == 0;
    // The offset is applied in frames by skipping channels × frameOffset samples.
    return appendSamples(*d, indata + channels * frameOffset, int64_t(channels) * frames * 2,
                         false);
}

int TWAVdescription::AddCuesToWavFile(const fs::path& fname, const TwavcueList& list, bool) {
    // Returns -1 when the file cannot be described, -2 when it cannot be opened, and 0 otherwise;
    // the last parameter is ignored.
    auto d = create(fname);
    if (!d)
        return -1;
    d->addCues(list, false);
    auto stream = AudioFileStream::open(fname, AudioFileStream::Mode::ReadWrite);
    if (!stream)
        return -2;
    d->writeAllChunks(stream.get(), true);
    return 0;
}

bool TWAVdescription::wavFileMultiStretch(const fs::path& src, const fs::path& dst,
                                          const TStretchInfoArray& stretchInfo,
                                          const std::function<void(double)>& callbackProgress) {
    // Segments run back to back from frame 0, each covering frameCount input frames; input after
    // the last segment is copied unstretched.
    if (stretchInfo.empty())
        return false;
    auto in = create(src);
    if (!in || !in->audioDefined())
        return false;
    const int bits = in->bitDepth(), rate = in->sampleRate();
    std::vector<float> inL, inR;
    int64_t from = 0, to = -1, size = 0;
    int channels = 0;
    if (!in->getAudioData(from, to, inL, inR, size, channels))
        return false;
    const bool stereo = channels == 2;
    const int64_t frames = int64_t(inL.size());
    int64_t segmentFrames = 0, outLength = 0;
    // The planned length is each segment's frames × timeRatio, rounded up, plus the unstretched
    // rest. For example, segments of 1,000 frames at 1.5 and 500 frames at 0.5 in a 2,000-frame
    // file give 1,500 + 250 + 500 = 2,250.
    for (const TStretchInfo& s : stretchInfo) {
        segmentFrames += s.frameCount;
        outLength += int64_t(std::ceil(s.frameCount * double(s.timeRatio)));
    }
    if (segmentFrames > frames)
        return false;
    outLength += frames - segmentFrames;
    std::vector<float> outL(size_t(outLength), 0.0f), outR(stereo ? size_t(outLength) : 0, 0.0f);

    // High quality is swapped in for the whole loop and the previous mode is restored after it,
    // failure included, since a failing segment breaks out before the restore.
    int32_t highQuality = elastiqueQualityHigh();
    int32_t* previousMode = DSP::setElastiqueModePtr(&highQuality);
    int64_t inPos = 0, outPos = 0;
    bool ok = true;
    for (size_t i = 0; i < stretchInfo.size() && ok; ++i) {
        const TStretchInfo& s = stretchInfo[i];
        Taebuf buffer;
        // The segment is given as an inclusive frame range inside the whole file.
        buffer.newFloats(inL.data(), stereo ? inR.data() : nullptr, int32_t(frames), int32_t(inPos),
                         int32_t(inPos + s.frameCount - 1), 5632, 1024);
        ok = buffer.stretch(s.timeRatio, s.pitchRatio);
        if (!ok)
            break;
        const int64_t inner = buffer.innerFrames();
        // A segment may come out a frame longer than planned: the output grows.
        if (outPos + inner + (frames - inPos - s.frameCount) > int64_t(outL.size())) {
            outL.resize(size_t(outPos + inner + frames - inPos - s.frameCount), 0.0f);
            if (stereo)
                outR.resize(outL.size(), 0.0f);
        }
        // After the first segment, up to 200 frames of the buffer's leading padding, which lie
        // just before its inner region, are crossfaded with the end of the output already written,
        // smoothing the joint.
        float* regions[2] = {buffer.pli(), buffer.pri()};
        std::vector<float>* outs[2] = {&outL, &outR};
        for (int c = 0; c < (stereo ? 2 : 1); ++c) {
            std::copy(regions[c], regions[c] + inner, outs[c]->begin() + outPos);
            const int32_t n = std::min(buffer.significantPaddingFramesBeg(), 200);
            if (i > 0 && n > 0 && outPos >= n)
                DSP::crossfadeEnds(regions[c] - n, outs[c]->data() + outPos - n, n, 0, n);
        }
        inPos += s.frameCount;
        outPos += inner;
        // Progress rises in equal steps per segment: four segments report 0.25, 0.5, 0.75 and 1.0.
        if (callbackProgress)
            callbackProgress(double(i + 1) / double(stretchInfo.size()));
    }
    DSP::setElastiqueModePtr(previousMode);
    if (!ok)
        return false;
    // The output is cut to its actual length, dropping any planned frames that a shorter segment
    // left unused.
    const int64_t rest = frames - inPos;
    outL.resize(size_t(outPos + rest));
    if (stereo)
        outR.resize(outL.size());
    const std::vector<float>* ins[2] = {&inL, &inR};
    std::vector<float>* outs[2] = {&outL, &outR};
    // The unstretched tail joins with a crossfade against the input just before it, at most 200
    // frames long and limited by the stretched frames and by the output written so far.
    const int32_t n = int32_t(std::min<int64_t>({segmentFrames, 200, outPos}));
    for (int c = 0; c < (stereo ? 2 : 1); ++c) {
        std::copy(ins[c]->begin() + inPos, ins[c]->end(), outs[c]->begin() + outPos);
        if (n > 0)
            DSP::crossfadeEnds(ins[c]->data() + inPos - n, outs[c]->data() + outPos - n, n, 0, n);
    }
    std::error_code ec;
    fs::remove(dst, ec);
    // The result keeps the source's rate and bit depth; mono passes nullptr for the right channel.
    return floatDataToWavFile(outL.data(), stereo ? outR.data() : nullptr, dst,
                              int64_t(outL.size()), rate, bits);
}
