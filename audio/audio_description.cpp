/*
 * Reads and writes the chunk layout of WAV (RIFF) and AIFF (FORM) files. TAUDdescription holds the
 * ordered chunk list, and the two subclasses bind typed pointers to their format, sample, loop and
 * cue chunks. Reading walks the chunk headers, then loads every chunk except the sample chunk into
 * memory, so the samples stay on disk and their chunk counts as anchored. Writing first
 * repositions the in-memory chunks around anchored ones, then writes the 12-byte header and each
 * chunk in list order. Typed pointers are bound by bindChunks after a read, and clear() resets
 * them before the chunks are freed.
 */
#include "audio/audio_description.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "audio/audio_file_stream.h"

namespace fs = std::filesystem;

namespace {

// A chunk whose contents live only on disk (the samples): it must keep its place.
bool anchored(const TRIFFchunk& c) {
    return c.data() == nullptr && c.chunkSize() > 0;
}

std::string upperExtension(const fs::path& p) {
    std::string ext = p.extension().string();
    for (char& ch : ext)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return ext;
}

// Shared by the WAV and AIFF factories: read a description from an existing file.
template <class D>
std::unique_ptr<D> readDescription(const fs::path& filename) {
    auto d = std::make_unique<D>();
    // A read that finds no chunks (0) or fails (negative) gives no description.
    if (d->ReadAudioFile(filename) < 1)
        return nullptr;
    return d;
}

// Shared by the WAV and AIFF factories: write the header of a new, empty file.
template <class D>
std::unique_ptr<D> createDescriptionFile(const fs::path& filename, int datatype, int channels,
                                         int samplerate, int bitdepth, bool eraseExistingFile) {
    std::error_code ec;
    if (eraseExistingFile)
        fs::remove(filename, ec);
    auto stream = AudioFileStream::open(filename, AudioFileStream::Mode::Create);
    if (!stream)
        return nullptr;
    // The stream serves only this header write and closes on return; both created chunks, the
    // format chunk and the sample chunk, must be written.
    auto d = D::create(datatype, channels, samplerate, bitdepth);
    d->filename = filename;
    if (d->writeAllChunks(stream.get(), true) < 2)
        return nullptr;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- base

TAUDdescription::TAUDdescription() = default;
TAUDdescription::~TAUDdescription() = default;

TRIFFchunk* TAUDdescription::chunk(int index) const {
    if (index < 0 || index >= chunks())
        return nullptr;
    return chunklist[size_t(index)].get();
}

TRIFFchunk* TAUDdescription::findChunk(T_IFFID chunkID) const {
    for (const auto& c : chunklist)
        if (c->chunkID() == chunkID)
            return c.get();
    return nullptr;
}

int TAUDdescription::clear() {
    // Returns 1 when there were chunks and 0 otherwise; references are reset before the list frees
    // the chunks they point to.
    const int had = chunklist.empty() ? 0 : 1;
    resetReferences();
    chunklist.clear();
    return had;
}

int64_t TAUDdescription::sizeofAllChunks() const {
    // -1 for no chunks; otherwise each chunk's 8-byte header plus its padded body, e.g. bodies of
    // 16 and 7 bytes (padded to 8) give 24 + 16 = 40.
    if (chunklist.empty())
        return -1;
    int64_t sum = 0;
    for (const auto& c : chunklist)
        sum += 8 + int64_t(c->paddedChunkSize());
    return sum;
}

TRIFFchunk* TAUDdescription::appendChunk(const TRIFFchunk* clone, int dupeLevel) {
    if (!clone)
        return nullptr;
    // With dupeLevel above 0, a chunk that compares equal at that level to one already held is
    // refused with null.
    if (dupeLevel > 0)
        for (const auto& c : chunklist)
            if (c->compare(*clone, dupeLevel))
                return nullptr;
    auto copy = clone->clone();
    // The copy goes after all held chunks: with none it is placed at 12, and after one 24-byte
    // chunk at 36.
    copy->position = std::max<int64_t>(sizeofAllChunks(), 0) + 12;
    chunklist.push_back(std::move(copy));
    return chunklist.back().get();
}

int TAUDdescription::repositionChunks() {
    // Where an in-memory chunk in front of a sample chunk changed size, keep
    // the in-memory chunks of that stretch that still fit, in order, move the
    // others behind the last chunk, and fill what is left with "JUNK".
    for (size_t i = 0, regionBegin = 0; i < chunklist.size(); ++i) {
        TRIFFchunk& anchor = *chunklist[i];
        if (!anchored(anchor))
            continue;
        const int64_t regionStart =
            regionBegin == 0 ? 12
                             : chunklist[regionBegin - 1]->position + 8 +
                                   int64_t(chunklist[regionBegin - 1]->paddedChunkSize());
        int64_t p = regionStart;
        for (size_t k = regionBegin; k < i; ++k)
            p += 8 + int64_t(chunklist[k]->paddedChunkSize());
        const int64_t room = anchor.position - regionStart;
        // A stretch is rearranged only when its chunks no longer end exactly at the anchor and the
        // gap can be filled: even, and either empty or large enough for an 8-byte JUNK header.
        if (p != anchor.position && room >= 0 && room % 2 == 0 && (room == 0 || room >= 8)) {
            std::vector<std::unique_ptr<TRIFFchunk>> kept, moved;
            int64_t at = regionStart;
            for (size_t k = regionBegin; k < i; ++k) {
                const int64_t next = at + 8 + int64_t(chunklist[k]->paddedChunkSize());
                const int64_t left = anchor.position - next;
                // Chunks are kept greedily, in order, while the rest of the gap stays 0 or at
                // least 8 bytes. For example, with the stretch starting at 12 and the anchor at
                // 100, a 16-byte chunk ends at 36 (64 left, kept), a 50-byte chunk would end at 94
                // (6 left, moved), and JUNK of 100 - 36 - 8 = 56 bytes fills the rest.
                if (left == 0 || left >= 8) {
                    at = next;
                    kept.push_back(std::move(chunklist[k]));
                } else {
                    moved.push_back(std::move(chunklist[k]));
                }
            }
            if (anchor.position > at)
                kept.push_back(std::make_unique<TRIFFchunk>(
                    iffId("JUNK"), uint32_t(anchor.position - at - 8), at, nullptr, byteOrder));
            auto anchorIt = chunklist.begin() + long(i);
            chunklist.erase(chunklist.begin() + long(regionBegin), anchorIt);
            const size_t anchorIndex = regionBegin + kept.size();
            chunklist.insert(chunklist.begin() + long(regionBegin),
                             std::make_move_iterator(kept.begin()),
                             std::make_move_iterator(kept.end()));
            for (auto& m : moved)
                chunklist.push_back(std::move(m));
            // Continues from the anchor's new index so the next stretch begins right after it; the
            // moved chunks, now at the end, came from between anchors and so are not anchored.
            i = anchorIndex;
        }
        regionBegin = i + 1;
    }
    int changed = 0;
    // The final pass lays every chunk end to end from 12 and counts how many positions changed.
    int64_t p = 12;
    for (auto& c : chunklist) {
        if (c->position != p)
            ++changed;
        c->position = p;
        p += 8 + int64_t(c->paddedChunkSize());
    }
    return changed;
}

int TAUDdescription::ReadFile(const fs::path& path, const char* expectedHeader,
                              TFuncIntCallback order) {
    auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Read);
    if (!stream)
        return -1;
    uint8_t head[12] = {};
    const int64_t got = stream->read(head, 12);
    // An unopenable file gives -1; fewer than 4 bytes or a different form ID gives -2.
    if (got < 4 || std::memcmp(head, expectedHeader, 4) != 0)
        return -2;
    std::memcpy(headerID, expectedHeader, 4);
    byteOrder = order;
    uint32_t rawSize = 0;
    if (got >= 8)
        std::memcpy(&rawSize, head + 4, 4);
    mainSize = order(rawSize);
    std::memcpy(headerID2, head + 8, 4);
    // clear() runs only after the header has matched, so a failed read keeps the previous chunks.
    clear();
    // The walk always advances and ends at the end of the file or past 4 GiB.
    const uint64_t limit = uint64_t(mainSize) + 4;
    // Each chunk starts after the previous chunk's 8-byte header and padded body; the walk stops
    // at mainSize + 4, at the first header that cannot be read, or once the position passes the
    // 32-bit range.
    for (uint64_t pos = 12; pos < limit;) {
        stream->seek(int64_t(pos));
        auto c = TRIFFchunk::create(*stream, false, order);
        if (!c)
            break;
        pos += 8 + c->paddedChunkSize();
        chunklist.push_back(std::move(c));
        if (pos > std::numeric_limits<uint32_t>::max())
            break;
    }
    filename = path;
    return chunks();
}

int TAUDdescription::readAudioChunks(const fs::path& path, const char* expectedHeader,
                                     TFuncIntCallback order, T_IFFID samplesChunkID) {
    const int r = ReadFile(path, expectedHeader, order);
    // Chunk bodies are loaded only when more than one chunk was found, and the sample chunk is
    // never loaded, which leaves it anchored when it is non-empty.
    if (r > 1) {
        // Loading the small chunks only reads, so read-only files work too.
        if (auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Read)) {
            for (auto& c : chunklist)
                if (c->chunkID() != samplesChunkID)
                    c->ReadFromFile(*stream);
            bindChunks();
        }
    }
    // Any read result becomes -3 when audioDefined() is false after binding.
    if (!audioDefined())
        return -3;
    return r;
}

int TAUDdescription::ReadAudioFile(const fs::path&) {
    // -4: the base class reads no format.
    return -4;
}

int TAUDdescription::writeAllChunks(AudioFileStream* fstream, bool addNullBytes) {
    if (!fstream)
        return -2;
    if (chunklist.empty())
        return -1;
    // Positions are fixed before mainSize is summed and before the header and chunks are written.
    repositionChunks();
    mainSize = uint32_t(int64_t(mainSizeInclude()) + sizeofAllChunks());
    uint8_t head[12];
    std::memcpy(head, headerID, 4);
    const uint32_t stored = byteOrder(mainSize);
    std::memcpy(head + 4, &stored, 4);
    std::memcpy(head + 8, headerID2, 4);
    fstream->seek(0);
    fstream->write(head, 12);
    int written = 0;
    for (auto& c : chunklist)
        if (c->WriteToFile(fstream, addNullBytes))
            ++written;
    // Anything past the computed end is cut off, so rewriting a file with less content leaves no
    // stale tail. The result counts the chunks whose WriteToFile succeeded.
    const int64_t length = int64_t(mainSize) + 8 + (4 - int64_t(mainSizeInclude()));
    if (fstream->size() > length)
        fstream->truncate(length);
    return written;
}

int TAUDdescription::writeAllChunks(const fs::path& filepath, bool addNullBytes) {
    std::error_code ec;
    const bool exists = fs::exists(filepath, ec);
    auto stream = AudioFileStream::open(
        filepath, exists ? AudioFileStream::Mode::ReadWrite : AudioFileStream::Mode::Create);
    return writeAllChunks(stream.get(), addNullBytes);
}

int TAUDdescription::writeAllChunks(bool addNullBytes) {
    return writeAllChunks(filename, addNullBytes);
}

int64_t TAUDdescription::relativeFrame(int64_t& frame) const {
    const int64_t total = totalFrames();
    // Frames past the end clamp to the last one, and negative frames wrap from the end: with 100
    // frames, 150 gives 99, -1 gives 99 and -250 gives 50; no audio gives 0.
    if (total <= 0) {
        frame = 0;
    } else {
        if (frame > total - 1)
            frame = total - 1;
        if (frame < 0)
            frame = ((frame % total) + total) % total;
    }
    return frame;
}

int64_t TAUDdescription::byteOfFrame(int64_t& frame) const {
    return bytesOfFrames(relativeFrame(frame));
}

int64_t TAUDdescription::bytesPerSample() const {
    const int ch = channels();
    // 0 channels gives 0 instead of dividing by zero.
    return ch > 0 ? bytesPerFrame() / ch : 0;
}

bool TAUDdescription::audioSpecifications(int*, int*, int*, int*, bool*) const {
    return false;
}

int TAUDdescription::dataType() const {
    // Each getter asks audioSpecifications for one value and gives 0 (or false) when the subclass
    // reports none.
    int v = 0;
    audioSpecifications(&v, nullptr, nullptr, nullptr, nullptr);
    return v;
}
int TAUDdescription::channels() const {
    int v = 0;
    audioSpecifications(nullptr, &v, nullptr, nullptr, nullptr);
    return v;
}
int TAUDdescription::bitDepth() const {
    int v = 0;
    audioSpecifications(nullptr, nullptr, &v, nullptr, nullptr);
    return v;
}
int TAUDdescription::sampleRate() const {
    int v = 0;
    audioSpecifications(nullptr, nullptr, nullptr, &v, nullptr);
    return v;
}
bool TAUDdescription::bigEndian() const {
    bool v = false;
    audioSpecifications(nullptr, nullptr, nullptr, nullptr, &v);
    return v;
}

bool TAUDdescription::pathIsWAV(const fs::path& filepath) {
    // The extension test ignores case, so ".wav" and ".Wav" both match.
    return upperExtension(filepath) == ".WAV";
}

bool TAUDdescription::pathIsAIF(const fs::path& filepath) {
    const std::string ext = upperExtension(filepath);
    return ext == ".AIF" || ext == ".AIFF";
}

// ---------------------------------------------------------------- WAV

TWAVdescription::TWAVdescription() {
    std::memcpy(headerID, "RIFF", 4);
    std::memcpy(headerID2, "WAVE", 4);
    byteOrder = directInt;
}

std::unique_ptr<TWAVdescription> TWAVdescription::create(const fs::path& filename) {
    return readDescription<TWAVdescription>(filename);
}

std::unique_ptr<TWAVdescription> TWAVdescription::create(int datatype, int channels, int samplerate,
                                                         int bitdepth) {
    auto d = std::make_unique<TWAVdescription>();
    auto fmt = std::make_unique<TRIFFfmt>();
    fmt->position = 12;
    // The frame size follows from the arguments: 2 channels of 16 bits give 4 bytes, so 44,100 Hz
    // gives 176,400 bytes per second.
    const uint32_t blockAlign = uint32_t(channels * bitdepth / 8);
    fmt->pdatatype(uint16_t(datatype));
    fmt->pchannels(uint16_t(channels));
    fmt->psamplerate(uint32_t(samplerate));
    fmt->pbitdepth(uint16_t(bitdepth));
    fmt->pblockalign(uint16_t(blockAlign));
    fmt->pbytespersecond(uint32_t(samplerate) * blockAlign);
    d->fmt_Chunk = fmt.get();
    d->addChunk(std::move(fmt));
    // The sample chunk starts empty at 36, so it is not anchored until setDataBytes gives it a
    // size.
    auto data = std::make_unique<TRIFFchunk>(iffId("data"), 0, 36, nullptr, directInt);
    d->dataChunk = data.get();
    d->addChunk(std::move(data));
    return d;
}

std::unique_ptr<TWAVdescription> TWAVdescription::create(const fs::path& filename, int datatype,
                                                         int channels, int samplerate, int bitdepth,
                                                         bool eraseExistingFile) {
    return createDescriptionFile<TWAVdescription>(filename, datatype, channels, samplerate,
                                                  bitdepth, eraseExistingFile);
}

int TWAVdescription::clear() {
    const int had = TAUDdescription::clear();
    cuelist.clear();
    return had;
}

void TWAVdescription::resetReferences() {
    fmt_Chunk = nullptr;
    dataChunk = nullptr;
    acidChunk = nullptr;
    cue_Chunk = nullptr;
    listChunk = nullptr;
}

bool TWAVdescription::bindChunks() {
    for (auto& c : chunklist) {
        const T_IFFID id = c->chunkID();
        // dynamic_cast leaves a pointer null when a chunk with the right ID was not created as the
        // matching class; only a LIST that is a label list is bound.
        if (id == iffId("fmt "))
            fmt_Chunk = dynamic_cast<TRIFFfmt*>(c.get());
        else if (id == iffId("data"))
            dataChunk = c.get();
        else if (id == iffId("acid"))
            acidChunk = dynamic_cast<TRIFFacid*>(c.get());
        else if (id == iffId("cue "))
            cue_Chunk = dynamic_cast<TRIFFcue*>(c.get());
        else if (auto* list = dynamic_cast<TRIFFLIST*>(c.get()); list && list->isLabelList())
            listChunk = list;
    }
    return audioDefined();
}

int TWAVdescription::ReadAudioFile(const fs::path& path) {
    const int r = readAudioChunks(path, "RIFF", directInt, iffId("data"));
    // The cue list is rebuilt from the cue chunk and then passed to the label list as well.
    if (cue_Chunk && r > 1) {
        cuelist.clear();
        cue_Chunk->getCueList(&cuelist);
        if (listChunk)
            listChunk->getCueList(&cuelist);
    }
    return r;
}

int TWAVdescription::writeAllChunks(AudioFileStream* fstream, bool addNullBytes) {
    // Cue and LIST chunks are created on demand at the end of the list when cues exist, and both
    // are refreshed from cuelist before every write.
    if (cuelist.count() > 0) {
        if (!cue_Chunk) {
            addChunk(std::make_unique<TRIFFcue>(iffId("cue "), 0, 0, nullptr, directInt));
            cue_Chunk = static_cast<TRIFFcue*>(chunklist.back().get());
        }
        cue_Chunk->setCueList(cuelist);
        if (!listChunk) {
            addChunk(std::make_unique<TRIFFLIST>(iffId("LIST"), 0, 0, nullptr, directInt));
            listChunk = static_cast<TRIFFLIST*>(chunklist.back().get());
        }
        listChunk->setCueList(cuelist);
    }
    return TAUDdescription::writeAllChunks(fstream, addNullBytes);
}

int64_t TWAVdescription::totalFrames() const {
    if (!audioDefined() || fmt_Chunk->pblockalign() == 0)
        return 0;
    // Counts whole frames only, e.g. 176,400 data bytes at block align 4 give 44,100 frames; a
    // zero block align gives 0.
    return int64_t(dataChunk->chunkSize()) / fmt_Chunk->pblockalign();
}

int64_t TWAVdescription::bytesOfFrames(int64_t frames) const {
    if (!audioDefined())
        return 0;
    return frames * fmt_Chunk->pblockalign();
}

int64_t TWAVdescription::absByteOfFrame(int64_t& frame) const {
    const int64_t b = byteOfFrame(frame);
    if (b < 0 || !dataChunk)
        return b;
    // Adds the data chunk's position and its 8-byte header: frame 10 at block align 4, with data
    // at 36, gives 40 + 44 = 84.
    return b + dataChunk->position + 8;
}

double TWAVdescription::audioDuration() const {
    if (!audioDefined() || fmt_Chunk->psamplerate() == 0)
        return 0;
    return double(totalFrames()) / fmt_Chunk->psamplerate();
}

bool TWAVdescription::audioSpecifications(int* dataType, int* channels, int* bitdepth,
                                          int* sampleRate, bool* bigEndian) const {
    if (!audioDefined())
        return false;
    if (dataType)
        *dataType = int16_t(fmt_Chunk->pdatatype());
    if (channels)
        *channels = fmt_Chunk->pchannels();
    if (bitdepth)
        *bitdepth = fmt_Chunk->pbitdepth();
    if (sampleRate)
        *sampleRate = int(std::min<uint32_t>(fmt_Chunk->psamplerate(), INT32_MAX));
    if (bigEndian)
        *bigEndian = false;
    return true;
}

bool TWAVdescription::setSampleRate(int newSampleRate) {
    if (fmt_Chunk)
        fmt_Chunk->psamplerate(uint32_t(newSampleRate));
    return audioDefined();
}

void TWAVdescription::setDataBytes(int64_t bytes) {
    if (dataChunk)
        dataChunk->setChunkSize(uint32_t(bytes));
}

int64_t TWAVdescription::dataBytes() const {
    return dataChunk ? dataChunk->chunkSize() : 0;
}

bool TWAVdescription::getWFX(WAVEFORMATEX& wfx) const {
    std::memset(&wfx, 0, sizeof wfx);
    int type = 0, ch = 0, bits = 0, rate = 0;
    if (!audioSpecifications(&type, &ch, &bits, &rate, nullptr))
        return false;
    wfx.wFormatTag = uint16_t(type);
    wfx.nChannels = uint16_t(ch);
    wfx.nSamplesPerSec = uint32_t(rate);
    wfx.wBitsPerSample = uint16_t(bits);
    // Block align and bytes per second are recomputed from channels and bits, not copied from the
    // fmt chunk.
    wfx.nBlockAlign = uint16_t(ch * (bits / 8));
    wfx.nAvgBytesPerSec = uint32_t(wfx.nBlockAlign) * uint32_t(rate);
    return true;
}

bool TWAVdescription::getWFX(const fs::path& path, WAVEFORMATEX& wfx) {
    std::memset(&wfx, 0, sizeof wfx);
    auto d = create(path);
    return d && d->getWFX(wfx);
}

bool TWAVdescription::wFormatExtensibleIsPCM() const {
    if (!audioDefined())
        return false;
    const uint16_t tag = fmt_Chunk->pdatatype();
    const uint16_t ch = fmt_Chunk->pchannels();
    const uint16_t bits = fmt_Chunk->pbitdepth();
    const uint32_t rate = fmt_Chunk->psamplerate();
    const uint32_t align = fmt_Chunk->pblockalign();
    // Accepts mono or stereo whole-byte samples of up to 32 bits whose stored block align and rate
    // agree, e.g. 16-bit stereo needs align 4 and 176,400 / 44,100 = 4.
    return (tag == 1 || tag == 0xFFFE) && (ch == 1 || ch == 2) && bits <= 32 && bits % 8 == 0 &&
           align == uint32_t(bits / 8 * ch) && rate != 0 &&
           fmt_Chunk->pbytespersecond() / rate == align;
}

double TWAVdescription::getAcidLoopTempo() const {
    if (!audioDefined())
        return -2;
    if (!acidChunk)
        return -1;
    const uint32_t beats = acidChunk->pnumBeats();
    const int64_t frames = totalFrames();
    const uint32_t rate = fmt_Chunk->psamplerate();
    // Missing beats, frames or rate falls back to the stored tempo; otherwise 8 beats over 176,400
    // frames at 44,100 Hz (4 s) give 120 BPM.
    if (beats == 0 || frames == 0 || rate == 0)
        return acidChunk->ptempo();
    return 60.0 * beats / (double(frames) / rate);
}

void TWAVdescription::clearCues() {
    cuelist.clear();
}

void TWAVdescription::addCues(const TwavcueList& list, bool clearExisting) {
    if (clearExisting)
        clearCues();
    for (const Twavcue& c : list) {
        Twavcue copy = c;
        // Copies lose their play-order start and data ID; their ids are kept as given.
        copy.playorderstart = 0;
        copy.dataID = 0;
        cuelist.add(copy);
    }
}

void TWAVdescription::addCue(int32_t cstart, int32_t clength, uint32_t ctype,
                             const std::string& clabel) {
    Twavcue c;
    c.cstart = cstart;
    c.clength = clength;
    c.ctype = ctype;
    // Labels are cut to 255 characters, and after each add every cue is renumbered 1..n in list
    // order.
    c.clabel = clabel.substr(0, 255);
    cuelist.add(c);
    int id = 1;
    for (Twavcue& p : cuelist)
        p.cpid = id++;
}

// ---------------------------------------------------------------- AIFF

TAIFdescription::TAIFdescription() {
    std::memcpy(headerID, "FORM", 4);
    std::memcpy(headerID2, "AIFF", 4);
    byteOrder = flipInt;
}

std::unique_ptr<TAIFdescription> TAIFdescription::create(const fs::path& filename) {
    return readDescription<TAIFdescription>(filename);
}

std::unique_ptr<TAIFdescription> TAIFdescription::create(int datatype, int channels, int samplerate,
                                                         int bitdepth) {
    auto d = std::make_unique<TAIFdescription>();
    auto comm = std::make_unique<TRIFFcomm>();
    // The float COMM chunk is built with a 24-byte body to hold the compression field.
    if (datatype == 3) {
        // Float samples need AIFF-C: compression "fl32" and an empty name.
        std::memcpy(d->headerID2, "AIFC", 4);
        comm = std::make_unique<TRIFFcomm>(iffId("COMM"), 24, 0, nullptr, flipInt);
        comm->compression(iffId("fl32"));
    }
    comm->position = 12;
    comm->channels(uint16_t(channels));
    comm->frames(0);
    comm->bitdepth(uint16_t(bitdepth));
    comm->samplerate(samplerate);
    // SSND follows the COMM header and padded body, e.g. a 24-byte AIFF-C COMM puts it at 12 + 8 +
    // 24 = 44.
    const int64_t ssndAt = 12 + 8 + int64_t(comm->paddedChunkSize());
    d->commChunk = comm.get();
    d->addChunk(std::move(comm));
    auto ssnd = std::make_unique<TRIFFssnd>();
    ssnd->position = ssndAt;
    d->ssndChunk = ssnd.get();
    d->addChunk(std::move(ssnd));
    return d;
}

std::unique_ptr<TAIFdescription> TAIFdescription::create(const fs::path& filename, int datatype,
                                                         int channels, int samplerate, int bitdepth,
                                                         bool eraseExistingFile) {
    return createDescriptionFile<TAIFdescription>(filename, datatype, channels, samplerate,
                                                  bitdepth, eraseExistingFile);
}

void TAIFdescription::resetReferences() {
    commChunk = nullptr;
    ssndChunk = nullptr;
    bascChunk = nullptr;
    // The sample offset belongs to the bound SSND chunk, so it is reset along with the pointers.
    ssndOffset = 0;
}

bool TAIFdescription::bindChunks() {
    for (auto& c : chunklist) {
        const T_IFFID id = c->chunkID();
        if (id == iffId("COMM"))
            commChunk = dynamic_cast<TRIFFcomm*>(c.get());
        else if (id == iffId("SSND"))
            ssndChunk = c.get();
        else if (id == iffId("basc"))
            bascChunk = dynamic_cast<TRIFFbasc*>(c.get());
    }
    return audioDefined();
}

int TAIFdescription::ReadAudioFile(const fs::path& path) {
    const int r = readAudioChunks(path, "FORM", flipInt, iffId("SSND"));
    // The samples start after the offset that the chunk's first field gives;
    // an offset past the chunk's end leaves no samples.
    ssndOffset = 0;
    uint8_t field[4] = {};
    if (ssndChunk && ssndChunk->chunkSize() >= 8) {
        if (auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Read)) {
            stream->seek(ssndChunk->position + 8);
            if (stream->read(field, 4) == 4) {
                // The field is read big-endian, byte by byte; e.g. a chunk of 1,008 bytes with an
                // offset of 2,000 keeps 1,000, leaving dataBytes() at 0.
                const uint32_t offset = uint32_t(field[0]) << 24 | uint32_t(field[1]) << 16 |
                                        uint32_t(field[2]) << 8 | field[3];
                ssndOffset = std::min<uint32_t>(offset, ssndChunk->chunkSize() - 8);
            }
        }
    }
    return r;
}

int64_t TAIFdescription::totalFrames() const {
    return audioDefined() ? int64_t(commChunk->frames()) : 0;
}

void TAIFdescription::totalFrames(int64_t value) {
    if (commChunk)
        commChunk->frames(uint32_t(value));
}

int64_t TAIFdescription::bytesOfFrames(int64_t frames) const {
    if (!audioDefined())
        return 0;
    // Bytes per frame come from COMM: 24-bit stereo gives 3 × 2 = 6 bytes per frame.
    return frames * (commChunk->bitdepth() / 8) * commChunk->channels();
}

int64_t TAIFdescription::absByteOfFrame(int64_t& frame) const {
    const int64_t b = byteOfFrame(frame);
    if (b < 0 || !ssndChunk)
        return b;
    // Skips the SSND header (8 bytes) and its offset and block size fields (8 bytes), then the
    // stored offset.
    return b + ssndChunk->position + 16 + ssndOffset;
}

double TAIFdescription::audioDuration() const {
    if (!audioDefined())
        return 0;
    const double rate = commChunk->samplerate();
    // Non-positive, NaN and infinite rates give 0.
    if (!(rate > 0) || !std::isfinite(rate))
        return 0;
    return double(commChunk->frames()) / rate;
}

bool TAIFdescription::audioSpecifications(int* dataType, int* channels, int* bitdepth,
                                          int* sampleRate, bool* bigEndian) const {
    if (!audioDefined())
        return false;
    const T_IFFID comp = commChunk->compression();
    if (dataType) {
        // Uncompressed names give 1, float names 3 and anything else 0; only "sowt" is reported as
        // little-endian.
        if (comp == iffId("NONE") || comp == iffId("    "))
            *dataType = 1;
        else if (comp == iffId("fl32") || comp == iffId("fl64") || comp == iffId("FL32"))
            *dataType = 3;
        else
            *dataType = 0;
    }
    if (channels)
        *channels = commChunk->channels();
    if (bitdepth)
        *bitdepth = commChunk->bitdepth();
    if (sampleRate) {
        const double rate = commChunk->samplerate();
        *sampleRate = (rate > 0 && rate < INT32_MAX) ? int(std::lrint(rate)) : 0;
    }
    if (bigEndian)
        *bigEndian = comp != iffId("sowt");
    return true;
}

bool TAIFdescription::setSampleRate(int newSampleRate) {
    if (commChunk)
        commChunk->samplerate(newSampleRate);
    return audioDefined();
}

void TAIFdescription::setDataBytes(int64_t bytes) {
    if (ssndChunk)
        ssndChunk->setChunkSize(uint32_t(bytes + 8 + ssndOffset));
}

int64_t TAIFdescription::dataBytes() const {
    // A chunk too small to hold those fields and the offset reports 0 bytes.
    if (!ssndChunk || ssndChunk->chunkSize() < 8 + int64_t(ssndOffset))
        return 0;
    return int64_t(ssndChunk->chunkSize()) - 8 - ssndOffset;
}

double TAIFdescription::getAppleLoopTempo() const {
    if (!audioDefined())
        return -2;
    if (!bascChunk)
        return -1;
    const uint32_t beats = bascChunk->numBeats();
    const double rate = commChunk->samplerate();
    const int64_t frames = totalFrames();
    // Unlike the acid tempo, missing data gives 0; the tempo is beats per minute over the audio's
    // duration.
    if (beats == 0 || frames == 0 || !(rate > 0))
        return 0;
    return 60.0 * beats / (double(frames) / rate);
}
