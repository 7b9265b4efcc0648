// The operations of the audio file description that touch the samples on
// disk: reading frames, inserting and deleting frames through a scratch file,
// channel conversion of 16-bit files, copying frames between WAV files and
// copying extra chunks.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>
#include <system_error>

#include "audio/audio_description.h"
#include "audio/audio_file_stream.h"
#include "audio/sample_convert.h"
#include "core/files/safe_save.h"

namespace fs = std::filesystem;

namespace {

std::string lower(std::string s) {
    for (char& ch : s)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// Deletes the beat-tempo side file "<name>.bt1" (any case) beside a file.
void deleteSideFile(const fs::path& file) {
    // The error code keeps a folder that cannot be listed or a file that cannot be removed from
    // throwing; the loop then simply finds nothing or leaves the file.
    std::error_code ec;
    // The match ignores case on both sides, so for "Take.WAV" the file "take.bt1" or "TAKE.BT1" is
    // removed, whatever the audio file's extension.
    const std::string wanted = lower(file.stem().string() + ".bt1");
    // A bare file name is looked up in the current directory.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (lower(entry.path().filename().string()) == wanted)
            fs::remove(entry.path(), ec);
}

// Copies the bytes [begin, end) of one stream to the current position of another in 64 KiB pieces,
// stopping with false at the first short read or write; 100000 bytes go as 65536 then 34464.
bool copyRange(AudioFileStream& from, int64_t begin, int64_t end, AudioFileStream& to) {
    std::vector<uint8_t> buffer(65536);
    from.seek(begin);
    for (int64_t at = begin; at < end;) {
        const int64_t n = std::min<int64_t>(int64_t(buffer.size()), end - at);
        if (from.read(buffer.data(), n) != n || to.write(buffer.data(), n) != n)
            return false;
        at += n;
    }
    return true;
}

// Appends count zero bytes in 1 KiB pieces; a zero or negative count writes nothing and succeeds.
bool writeZeros(AudioFileStream& to, int64_t count) {
    static const uint8_t zeros[1024] = {};
    while (count > 0) {
        const int64_t n = std::min<int64_t>(1024, count);
        if (to.write(zeros, n) != n)
            return false;
        count -= n;
    }
    return true;
}

// Rounds to the nearest integer, then clamps to ±32767, so −32768 is never produced; 40000.4 gives
// 32767 and −40000 gives −32767.
inline int16_t clip16(double v) {
    const long r = std::lrint(v);
    return int16_t(std::clamp<long>(r, -32767, 32767));
}

// index counts 16-bit samples, not bytes, so sample 3 starts at byte 6; with swap set the two
// bytes are exchanged, turning big-endian data into the host's order.
int16_t sampleAt(const std::vector<uint8_t>& block, int64_t index, bool swap) {
    uint16_t raw;
    std::memcpy(&raw, block.data() + index * 2, 2);
    if (swap)
        raw = uint16_t((raw << 8) | (raw >> 8));
    return int16_t(raw);
}

// The inverse of sampleAt: the same index scheme and the same optional byte swap, so a value read
// and put back keeps its file byte order.
void putSample(std::vector<uint8_t>& block, int64_t index, int16_t v, bool swap) {
    uint16_t raw = uint16_t(v);
    if (swap)
        raw = uint16_t((raw << 8) | (raw >> 8));
    std::memcpy(block.data() + index * 2, &raw, 2);
}

}  // namespace

// ---------------------------------------------------------------- reading

bool TAUDdescription::getRawAudioData(int64_t& frameFrom, int64_t& frameTo,
                                      std::vector<uint8_t>& data, int64_t& dataSize, int& dataType,
                                      int& channels, int& bitdepth, bool& isBigEndian,
                                      int64_t insertBlankFrames) {
    // Every output is reset first, so each early false leaves the block empty and the format
    // fields zero.
    data.clear();
    dataSize = 0;
    dataType = channels = bitdepth = 0;
    isBigEndian = false;
    int type, ch, bits;
    bool be;
    if (!audioSpecifications(&type, &ch, &bits, nullptr, &be))
        return false;
    // frameFrom and frameTo are references: the caller sees the adjusted frames, here and again
    // when frameTo is limited below.
    relativeFrame(frameFrom);
    relativeFrame(frameTo);
    if (frameTo < frameFrom)
        return false;
    const int64_t bpf = bytesPerFrame();
    if (bpf <= 0 || insertBlankFrames < 0)
        return false;
    auto stream = AudioFileStream::open(filename, AudioFileStream::Mode::Read);
    if (!stream)
        return false;
    // Never more frames than the file really holds, whatever the header says.
    int64_t first = 0;
    // Frame 0's absolute offset is where the samples begin; a variable is needed because
    // absByteOfFrame takes its frame by reference.
    const int64_t samplesAt = absByteOfFrame(first);
    // Only whole frames that physically follow the sample start count: a 1000-byte file with
    // samples at 44 and 4-byte frames holds 239.
    const int64_t present = std::max<int64_t>(0, stream->size() - samplesAt) / bpf;
    if (frameFrom >= present)
        return false;
    frameTo = std::min(frameTo, present - 1);
    // Inclusive range: frames 10 to 19 of 4-byte frames give 40 bytes.
    dataSize = (frameTo - frameFrom + 1) * bpf;
    const int64_t blank = insertBlankFrames * bpf;
    // The blank frames are a zeroed prefix; the samples land right behind it.
    data.assign(size_t(blank + dataSize), 0);
    int64_t from = frameFrom;
    stream->seek(absByteOfFrame(from));
    stream->read(data.data() + blank, dataSize);
    dataType = type;
    channels = ch;
    bitdepth = bits;
    isBigEndian = be;
    return true;
}

bool TAUDdescription::getAudioData16bit(int64_t& frameFrom, int64_t& frameTo,
                                        std::vector<uint8_t>& data, int64_t& dataSize,
                                        int& channels, int64_t insertBlankFrames) {
    int type, bits;
    bool be;
    if (!getRawAudioData(frameFrom, frameTo, data, dataSize, type, channels, bits, be,
                         insertBlankFrames))
        return false;
    // Any other depth is refused and the block already read is discarded.
    if (bits != 16) {
        data.clear();
        dataSize = 0;
        return false;
    }
    // Only the real samples are swapped; the blank prefix is zeros either way.
    if (be)
        flipSampleBuffer2bytes(data.data() + insertBlankFrames * bytesPerFrame(), dataSize);
    return true;
}

bool TAUDdescription::getAudioData(int64_t& frameFrom, int64_t& frameTo, std::vector<float>& dataLR,
                                   int64_t& dataSize, int& channels) {
    dataLR.clear();
    std::vector<uint8_t> raw;
    int type, bits;
    bool be;
    if (!getRawAudioData(frameFrom, frameTo, raw, dataSize, type, channels, bits, be))
        return false;
    // A block align that does not fit the channels and sample size is refused.
    if (channels <= 0 || bits % 8 != 0 || bytesPerFrame() != int64_t(channels) * (bits / 8)) {
        dataSize = 0;
        return false;
    }
    if (type == int16_t(0xFFFE)) {
        // Extensible: the sub-format's first two bytes give the real tag.
        const TRIFFchunk* fmt = fundamentalFormatChunk();
        // The tag is read little-endian from bytes 24 and 25 of the format data; a shorter chunk
        // gives 0, which a 32-bit file then fails on below.
        type = fmt && fmt->dataLength() >= 26 ? fmt->data()[24] | (fmt->data()[25] << 8) : 0;
    }
    // Samples across all channels: 1200 bytes at 24 bits are 400 samples.
    const int64_t samples = dataSize / (bits / 8);
    dataLR.resize(size_t(samples));
    int64_t bytes = dataSize;
    switch (bits) {
        case 16:
            if (be)
                flipSampleBuffer2bytes(raw.data(), bytes);
            ShortToFloat(raw.data(), dataLR.data(), bytes);
            break;
        case 24:
            if (be)
                flipSampleBuffer3bytes(raw.data(), bytes);
            TwentyFourBitToFloat(raw.data(), dataLR.data(), bytes);
            break;
        case 32:
            if (be)
                flipSampleBuffer4bytes(raw.data(), bytes);
            // Only 32-bit data tells integer (1) from float (3); float bytes are copied as they
            // are, any other tag is refused.
            if (type == 1)
                LongToFloat(raw.data(), dataLR.data(), bytes);
            else if (type == 3)
                std::memcpy(dataLR.data(), raw.data(), size_t(bytes));
            else
                bytes = -1;
            break;
        default:
            bytes = -1;
    }
    if (bytes < 0) {
        dataLR.clear();
        dataSize = 0;
        return false;
    }
    // dataSize now counts float bytes: 400 samples become 1600.
    dataSize = samples * 4;
    return true;
}

bool TAUDdescription::getAudioData(int64_t& frameFrom, int64_t& frameTo, std::vector<float>& dataL,
                                   std::vector<float>& dataR, int64_t& dataSize, int& channels) {
    dataL.clear();
    dataR.clear();
    std::vector<float> lr;
    if (!getAudioData(frameFrom, frameTo, lr, dataSize, channels))
        return false;
    // Mono goes entirely to the left block; the right stays empty.
    if (channels == 1) {
        dataL = std::move(lr);
        return true;
    }
    // More than two channels fail, though dataSize from the interleaved read stays set.
    if (channels != 2)
        return false;
    const size_t frames = lr.size() / 2;
    dataL.resize(frames);
    dataR.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        dataL[i] = lr[2 * i];
        dataR[i] = lr[2 * i + 1];
    }
    return true;
}

// ---------------------------------------------------------------- insert and delete

bool TAUDdescription::GenerateScrapName(bool reuseExisting) {
    std::error_code ec;
    // An existing scratch name is kept only when that file still opens for reading and writing.
    if (reuseExisting && !scrapname.empty() &&
        AudioFileStream::open(scrapname, AudioFileStream::Mode::ReadWrite))
        return true;
    const fs::path folder = filename.has_parent_path() ? filename.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec))
        return false;
    const std::string stem = filename.stem().string();
    const std::string ext = filename.extension().string();
    // Tries "<stem>_0<ext>", "<stem>_1<ext>" and so on in the file's folder and takes the first
    // that does not exist; for "take.wav" that is usually "take_0.wav".
    for (int64_t i = 0; i <= INT32_MAX; ++i) {
        fs::path candidate = folder / (stem + "_" + std::to_string(i) + ext);
        if (!fs::exists(candidate, ec)) {
            scrapname = candidate;
            return true;
        }
    }
    // Only when every candidate exists is the name cleared and false returned.
    scrapname.clear();
    return false;
}

int TAUDdescription::rewriteThroughScratch(int64_t cutFrom, int64_t cutTo, int64_t insertZeros,
                                           int64_t newDataBytes, int64_t newFrames) {
    // The new sample size must still fit a 32-bit chunk size with room for its 8-byte header; −1
    // means no scratch name, −2 every other failure.
    if (newDataBytes < 0 || newDataBytes > int64_t(UINT32_MAX) - 8)
        return -2;
    if (!GenerateScrapName(true))
        return -1;
    {
        auto source = AudioFileStream::open(filename, AudioFileStream::Mode::Read);
        auto scratch =
            source ? AudioFileStream::open(scrapname, AudioFileStream::Mode::Create) : nullptr;
        if (!scratch)
            return -2;
        const int64_t end = source->size();
        // The scratch file gets the source's bytes before cutFrom, insertZeros zero bytes, then
        // the bytes from cutTo on; an insert uses cutFrom == cutTo, a delete inserts no zeros.
        // Both cut points are limited to the file's size.
        if (!copyRange(*source, 0, std::min(cutFrom, end), *scratch) ||
            !writeZeros(*scratch, insertZeros) ||
            !copyRange(*source, std::min(cutTo, end), end, *scratch))
            return -2;
        // The new sizes go into the header fields first, so the chunks written over the scratch
        // copy describe the changed sample data.
        setDataBytes(newDataBytes);
        totalFrames(newFrames);
        writeAllChunks(scratch.get(), true);
    }
    deleteSideFile(filename);
    // Renamed over the old file in one step, so that a failure loses nothing.
    if (!ReplaceFileWith(filename.string(), scrapname.string()).ok()) {
        std::error_code ec;
        fs::remove(scrapname, ec);
        return -2;
    }
    // Re-reading reloads the chunk list and offsets from the new file; a failed read still gives
    // −2, although the file was already replaced.
    return ReadAudioFile(filename) < 0 ? -2 : 0;
}

int TAUDdescription::insertFrames(int64_t frameFrom, int64_t frameTotal) {
    // No audio or a count under one does nothing and returns 0.
    if (!audioDefined() || frameTotal < 1)
        return 0;
    const int64_t at = absByteOfFrame(frameFrom);
    const int64_t inserted = bytesOfFrames(frameTotal);
    // Inserting 100 frames of 16-bit stereo adds 400 zero bytes at frameFrom's byte offset and
    // grows the data size by 400.
    const int r =
        rewriteThroughScratch(at, at, inserted, dataBytes() + inserted, totalFrames() + frameTotal);
    return r < 0 ? r : int(frameTotal);
}

int TAUDdescription::deleteFrames(int64_t frameFrom, int64_t frameTotal) {
    if (!audioDefined() || totalFrames() == 0)
        return 0;
    // A negative frameFrom counts from the end, as relativeFrame does.
    relativeFrame(frameFrom);
    // The count is clipped to the end of the file: 1000 frames, from 990, 50 asked gives 10.
    const int64_t n = std::min(frameFrom + frameTotal - 1, totalFrames() - 1) - frameFrom + 1;
    if (n < 1)
        return 0;
    const int64_t at = absByteOfFrame(frameFrom);
    const int64_t removed = bytesOfFrames(n);
    const int r = rewriteThroughScratch(
        at, at + removed, 0, std::max<int64_t>(0, dataBytes() - removed), totalFrames() - n);
    return r < 0 ? r : int(n);
}

int TAUDdescription::addSilence(int64_t minFrames) {
    // Pads the end with silence up to minFrames: 800 frames and 1000 wanted insert 200; a file
    // already long enough gets a count under one, so nothing.
    return insertFrames(totalFrames(), minFrames - totalFrames());
}

// ---------------------------------------------------------------- channel conversion

namespace {

// Reads every frame of a 16-bit file from the start of its samples.
bool readAllFrames(TAUDdescription& d, AudioFileStream& stream, std::vector<uint8_t>& block,
                   int64_t& frames) {
    int64_t first = 0;
    const int64_t at = d.absByteOfFrame(first);
    const int64_t bpf = d.bytesPerFrame();
    // The smaller of the header's frame count and the whole frames the file really holds.
    frames = std::min(d.totalFrames(), std::max<int64_t>(0, stream.size() - at) / bpf);
    block.assign(size_t(frames * bpf), 0);
    stream.seek(at);
    // True only when the whole block was read.
    return stream.read(block.data(), int64_t(block.size())) == int64_t(block.size());
}

}  // namespace

int TAUDdescription::rewriteFrames16Bit(int newChannels, const FrameRemix& remix) {
    // Unlike insert and delete this rewrites the file in place, with no scratch file.
    auto stream = AudioFileStream::open(filename, AudioFileStream::Mode::ReadWrite);
    if (!stream)
        return -4;
    std::vector<uint8_t> block;
    int64_t frames = 0;
    readAllFrames(*this, *stream, block, frames);
    const std::vector<uint8_t> out = remix(block, frames);
    int64_t first = 0;
    stream->seek(absByteOfFrame(first));
    if (stream->write(out.data(), int64_t(out.size())) != int64_t(out.size()))
        return -4;
    // The header is changed to the new channel count and the chunks are written back over the same
    // stream.
    setChannelLayout(newChannels, frames);
    writeAllChunks(stream.get(), true);
    return 0;
}

int TAUDdescription::convertToMono16Bit(double mixLeft, double mixRight) {
    int ch = 0, bits = 0;
    bool be = false;
    // −1 without audio or frames, −2 when already mono, −3 when not 16-bit or a frame is under 4
    // bytes; otherwise rewriteFrames16Bit's result.
    if (!audioSpecifications(nullptr, &ch, &bits, nullptr, &be) || totalFrames() == 0)
        return -1;
    if (ch == 1)
        return -2;
    if (bits != 16 || bytesPerFrame() < 4)
        return -3;
    // Stride in samples: a stereo frame of 4 bytes gives 2; with more channels only the first two
    // are mixed, e.g. 6 channels give stride 6.
    const int64_t stride = bytesPerFrame() / 2;
    return rewriteFrames16Bit(1, [&](const std::vector<uint8_t>& block, int64_t frames) {
        std::vector<uint8_t> mono(size_t(frames * 2));
        for (int64_t f = 0; f < frames; ++f) {
            const double l = sampleAt(block, f * stride, be);
            const double r = sampleAt(block, f * stride + 1, be);
            // l = r = 20000 with both mixes 0.5 gives 20000, with both 1.0 it gives 40000, clipped
            // to 32767; the file's byte order is kept.
            putSample(mono, f, clip16(l * mixLeft + r * mixRight), be);
        }
        return mono;
    });
}

int TAUDdescription::convertToStereo16Bit(double mixLeft, double mixRight) {
    int ch = 0, bits = 0;
    bool be = false;
    if (!audioSpecifications(nullptr, &ch, &bits, nullptr, &be) || totalFrames() == 0)
        return -1;
    if (ch != 1)
        return -2;
    // The source must be mono with exactly 2-byte frames; mixLeft and mixRight scale the two
    // copies of each sample separately.
    if (bits != 16 || bytesPerFrame() != 2)
        return -3;
    return rewriteFrames16Bit(2, [&](const std::vector<uint8_t>& block, int64_t frames) {
        std::vector<uint8_t> stereo(size_t(frames * 4));
        for (int64_t f = 0; f < frames; ++f) {
            const double s = sampleAt(block, f, be);
            putSample(stereo, 2 * f, clip16(s * mixLeft), be);
            putSample(stereo, 2 * f + 1, clip16(s * mixRight), be);
        }
        return stereo;
    });
}

void TWAVdescription::setChannelLayout(int channels, int64_t frames) {
    // 16-bit stereo gives a block align of 4 and, at 44100 Hz, 176400 bytes per second; the data
    // chunk size becomes frames × align.
    const uint16_t align = uint16_t(fmt_Chunk->pbitdepth() / 8 * channels);
    fmt_Chunk->pchannels(uint16_t(channels));
    fmt_Chunk->pblockalign(align);
    fmt_Chunk->pbytespersecond(uint32_t(align) * fmt_Chunk->psamplerate());
    dataChunk->setChunkSize(uint32_t(frames * align));
}

void TAIFdescription::setChannelLayout(int channels, int64_t frames) {
    // AIFF keeps the frame count in COMM and the sample byte size in SSND, so both are set.
    commChunk->channels(uint16_t(channels));
    commChunk->frames(uint32_t(frames));
    setDataBytes(frames * (commChunk->bitdepth() / 8) * channels);
}

// ---------------------------------------------------------------- copying frames

int TWAVdescription::copyoverframes(int64_t srcFrameFrom, int64_t srcFrameTo, int64_t dstFrameAt,
                                    int channelSelect, double overdub, double underdub,
                                    TWAVdescription* wavdesc) {
    if (!wavdesc || !audioDefined() || !wavdesc->audioDefined())
        return 0;
    // −2 for any format or range the copy cannot handle; 0 when a side has no audio.
    const int srcCh = wavdesc->channels(), dstCh = channels();
    // Both sides are read as 16-bit samples: anything else would be garbage.
    if (wavdesc->bitDepth() != 16 || bitDepth() != 16 || srcCh < 1 || srcCh > 2 || dstCh < 1 ||
        dstCh > 2 || wavdesc->bytesPerFrame() != srcCh * 2 || bytesPerFrame() != dstCh * 2)
        return -2;
    auto src = AudioFileStream::open(wavdesc->filename, AudioFileStream::Mode::Read);
    auto dst = AudioFileStream::open(filename, AudioFileStream::Mode::ReadWrite);
    // The source range must lie inside the source: srcFrameTo 999 needs at least 1000 frames.
    if (!src || !dst || wavdesc->totalFrames() < srcFrameTo + 1 || srcFrameTo < srcFrameFrom)
        return -2;
    const int64_t srcStart = wavdesc->absByteOfFrame(srcFrameFrom);
    // Frames the destination must hold, counted in its own frame size: source 100 to 199 placed at
    // 50 need 150 frames, 600 bytes for 16-bit stereo.
    const int64_t needed = bytesOfFrames(srcFrameTo + dstFrameAt - srcFrameFrom + 1);
    // When the target end lies past the current data, the data size grows first, the header is
    // rewritten, then zeros run from the old end to the new.
    if (const int64_t oldBytes = dataBytes(); oldBytes < needed) {
        // The new frames are silence, also where other chunks used to follow
        // the samples.
        int64_t first = 0;
        const int64_t samplesAt = absByteOfFrame(first);
        setDataBytes(needed);
        writeAllChunks(dst.get(), true);
        dst->seek(samplesAt + oldBytes);
        writeZeros(*dst, needed - oldBytes);
    }
    const int64_t dstStart = absByteOfFrame(dstFrameAt);
    const int64_t frames = srcFrameTo - srcFrameFrom + 1;
    // A negative gain on either side replaces destination samples; otherwise each becomes
    // destination × underdub + source × overdub, clipped.
    const bool replace = overdub < 0 || underdub < 0;
    constexpr int64_t kBlockFrames = 512;
    std::vector<uint8_t> sblock, dblock;
    // 512-frame blocks; each block reseeks because reading and writing share the destination's
    // position.
    for (int64_t done = 0; done < frames; done += kBlockFrames) {
        const int64_t n = std::min(kBlockFrames, frames - done);
        sblock.assign(size_t(n * srcCh * 2), 0);
        dblock.assign(size_t(n * dstCh * 2), 0);
        src->seek(srcStart + done * srcCh * 2);
        src->read(sblock.data(), int64_t(sblock.size()));
        const int64_t dstAt = dstStart + done * dstCh * 2;
        dst->seek(dstAt);
        dst->read(dblock.data(), int64_t(dblock.size()));
        for (int64_t f = 0; f < n; ++f) {
            for (int c = 0; c < dstCh; ++c) {
                double s;
                if (srcCh == dstCh) {
                    // channelSelect 0 or 1 writes only that destination channel, 2 or more writes
                    // both; mono into stereo follows the same choice, stereo into mono takes left,
                    // right or their average.
                    if (dstCh == 2 && channelSelect < 2 && c != channelSelect)
                        continue;
                    // Samples are read unswapped, as little-endian WAV data.
                    s = sampleAt(sblock, f * srcCh + c, false);
                } else if (srcCh == 1) {
                    if (channelSelect < 2 && c != channelSelect)
                        continue;
                    s = sampleAt(sblock, f, false);
                } else {
                    const double l = sampleAt(sblock, 2 * f, false);
                    const double r = sampleAt(sblock, 2 * f + 1, false);
                    s = channelSelect == 0 ? l : channelSelect == 1 ? r : 0.5 * l + 0.5 * r;
                }
                const int64_t at = f * dstCh + c;
                const double d = sampleAt(dblock, at, false);
                putSample(dblock, at,
                          replace ? int16_t(std::lrint(s)) : clip16(d * underdub + s * overdub),
                          false);
            }
        }
        dst->seek(dstAt);
        if (dst->write(dblock.data(), int64_t(dblock.size())) != int64_t(dblock.size()))
            return -2;
    }
    return 1;
}

// ---------------------------------------------------------------- extra chunks

int TAUDdescription::addMetaData(const TAUDdescription& srcdesc) {
    int appended = 0;
    for (const auto& c : srcdesc.chunklist) {
        // The format and sample chunks stay this file's own; every other chunk is offered to
        // appendChunk, which skips those equal at level 3.
        if (c.get() == srcdesc.fundamentalFormatChunk() ||
            c.get() == srcdesc.fundamentalDataChunk())
            continue;
        if (appendChunk(c.get(), 3))
            ++appended;
    }
    // Nothing appended means the file is not opened or rewritten.
    if (appended == 0)
        return 0;
    auto stream = AudioFileStream::open(filename, AudioFileStream::Mode::ReadWrite);
    if (!stream)
        return -4;
    // The extended chunk list is written back in place; the return is the count appended.
    writeAllChunks(stream.get(), true);
    return appended;
}
