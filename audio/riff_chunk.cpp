/*
 * Reads, writes and interprets chunks of RIFF/WAVE and AIFF files. TRIFFchunk::create reads an
 * 8-byte header, picks the typed class for the identifier from a table, converts the size through
 * the chunk's byte-order function and can load the contents, always rewinding the stream to the
 * chunk's start. Each chunk owns its contents as bytes, and typed accessors read and write fields
 * at fixed offsets through getU16, getU32 and getF32. The "cue " and adtl "LIST" classes convert
 * between those bytes and a TwavcueList. Byte order travels with each chunk as a function pointer,
 * and its identity with flipInt marks a big-endian chunk.
 */
#include "audio/riff_chunk.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "audio/audio_file_stream.h"

uint32_t directInt(uint32_t v) {
    return v;
}
// Swapping four bytes twice restores the value, so the same function converts in both directions.
uint32_t flipInt(uint32_t v) {
    return __builtin_bswap32(v);
}

namespace {

// Identifier of a default chunk, and what compression() reports when the contents are too short.
constexpr T_IFFID kSpaces = {' ', ' ', ' ', ' '};

// Size 0 and null contents allocate nothing and leave the chunk unloaded; create sets the real
// size afterwards.
template <class C>
std::unique_ptr<TRIFFchunk> emptyChunk(T_IFFID id, TFuncIntCallback order) {
    return std::make_unique<C>(id, 0, 0, nullptr, order);
}

struct ChunkKind {
    T_IFFID id;
    std::unique_ptr<TRIFFchunk> (*make)(T_IFFID, TFuncIntCallback);
};

// Identifiers missing from this table produce a plain TRIFFchunk.
const ChunkKind kChunkKinds[] = {
    {iffId("fmt "), emptyChunk<TRIFFfmt>},  {iffId("acid"), emptyChunk<TRIFFacid>},
    {iffId("cue "), emptyChunk<TRIFFcue>},  {iffId("LIST"), emptyChunk<TRIFFLIST>},
    {iffId("COMM"), emptyChunk<TRIFFcomm>}, {iffId("SSND"), emptyChunk<TRIFFssnd>},
    {iffId("basc"), emptyChunk<TRIFFbasc>},
};

// The typed class for an identifier, holding only a header.
std::unique_ptr<TRIFFchunk> chunkOfKind(T_IFFID id, TFuncIntCallback order) {
    for (const ChunkKind& k : kChunkKinds)
        if (k.id == id)
            return k.make(id, order);
    return emptyChunk<TRIFFchunk>(id, order);
}

// A typed chunk read with its contents, when the stream holds minBytes of it.
template <typename T>
std::unique_ptr<T> readTyped(AudioFileStream& fstream, int64_t minBytes, TFuncIntCallback order) {
    if (fstream.size() - fstream.position() < minBytes)
        return nullptr;
    auto chunk = TRIFFchunk::create(fstream, true, order);
    if (!chunk)
        return nullptr;
    auto typed = std::make_unique<T>(chunk->chunkID(), 0, chunk->position, nullptr, order);
    typed->setChunkSize(chunk->chunkSize());
    typed->ReadFromFile(fstream);
    return typed;
}

// Least significant byte first on any host, e.g. 20 gives 14 00 00 00.
void putU32LE(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}
void putU16LE(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void putId(std::vector<uint8_t>& out, const char (&id)[5]) {
    out.insert(out.end(), id, id + 4);
}

// Bytes 01 02 00 00 give 0x201, i.e. 513.
uint32_t readU32LE(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t readU16LE(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}

}  // namespace

TRIFFchunk::TRIFFchunk() : mchunkID(kSpaces) {}

TRIFFchunk::TRIFFchunk(const TRIFFchunk& clone)
    : position(clone.position),
      mchunkID(clone.mchunkID),
      mchunkSize(clone.mchunkSize),
      morder(clone.morder) {
    // A loaded chunk whose size was set to 0 is copied without contents.
    if (clone.mloaded && clone.mchunkSize != 0) {
        mcontents = clone.mcontents;
        mloaded = true;
    }
}

TRIFFchunk::TRIFFchunk(T_IFFID chunkID, uint32_t chunkSize, int64_t position_, const void* contents,
                       TFuncIntCallback byteOrder)
    : position(position_), mchunkID(chunkID), mchunkSize(chunkSize), morder(byteOrder) {
    if (chunkSize > 0) {
        // Contents start zero-filled even with null `contents`, so the typed default constructors
        // can set fields at once, since fits() sees the full length.
        mcontents.assign(chunkSize, 0);
        if (contents)
            std::memcpy(mcontents.data(), contents, chunkSize);
        mloaded = true;
    }
}

std::unique_ptr<TRIFFchunk> TRIFFchunk::clone() const {
    return std::make_unique<TRIFFchunk>(*this);
}

std::unique_ptr<TRIFFchunk> TRIFFchunk::create(AudioFileStream& fstream, bool storeData,
                                               TFuncIntCallback byteOrder) {
    const int64_t at = fstream.position();
    if (fstream.size() - at < 8)
        return nullptr;
    uint8_t header[8];
    // A short read restores the position, so a failed create leaves the stream where it was.
    if (fstream.read(header, 8) != 8) {
        fstream.seek(at);
        return nullptr;
    }
    T_IFFID id;
    std::memcpy(id.data(), header, 4);
    uint32_t rawSize;
    // The size is copied in file byte order and converted by byteOrder below.
    std::memcpy(&rawSize, header + 4, 4);
    auto chunk = chunkOfKind(id, byteOrder);
    chunk->position = at;
    chunk->mchunkSize = byteOrder(rawSize);
    // Contents load only when header plus size (the pad byte not counted) lie inside the stream;
    // otherwise the chunk holds only its header.
    if (storeData && at + int64_t(chunk->totalSize()) <= fstream.size())
        chunk->ReadFromFile(fstream);
    fstream.seek(at);
    return chunk;
}

// Example: size 100 with only 40 bytes after the header loads 40 bytes, so dataLength() is 40
// while chunkSize() stays 100. On failure the previous contents are kept.
bool TRIFFchunk::ReadFromFile(AudioFileStream& fstream) {
    // Never more than the file holds, so that a hostile size costs nothing.
    const int64_t available = std::max<int64_t>(0, fstream.size() - position - 8);
    const int64_t count = std::min<int64_t>(mchunkSize, available);
    if (count <= 0)
        return false;
    std::vector<uint8_t> contents(size_t(count), 0);
    fstream.seek(position + 8);
    const int64_t got = fstream.read(contents.data(), count);
    if (got <= 0)
        return false;
    // Keeps only the bytes actually delivered.
    contents.resize(size_t(got));
    mcontents = std::move(contents);
    mloaded = true;
    return true;
}

bool TRIFFchunk::WriteToFile(AudioFileStream* fstream, bool addNullBytes) {
    if (!fstream)
        return false;
    // Example: position 12 and size 5 give end 12 + 8 + 6 = 26, the odd size padded by one.
    const int64_t end = position + 8 + int64_t(paddedChunkSize());
    int64_t fileEnd = fstream->size();
    if (end > fileEnd) {
        if (!addNullBytes)
            return false;
        // The file is extended from its current end with zeros in pieces of at most 1024 bytes;
        // header and contents are then written over that area.
        static const uint8_t zeros[1024] = {};
        fstream->seek(fileEnd);
        while (fileEnd < end) {
            const int64_t n = std::min<int64_t>(1024, end - fileEnd);
            if (fstream->write(zeros, n) != n)
                return false;
            fileEnd += n;
        }
    }
    uint8_t header[8];
    std::memcpy(header, mchunkID.data(), 4);
    const uint32_t stored = morder(mchunkSize);
    std::memcpy(header + 4, &stored, 4);
    fstream->seek(position);
    if (fstream->write(header, 8) != 8)
        return false;
    // Unloaded chunks write only the header.
    if (mloaded) {
        const int64_t n = int64_t(mcontents.size());
        if (fstream->write(mcontents.data(), n) != n)
            return false;
        // The pad byte follows only complete odd-sized contents.
        if ((mchunkSize & 1) && n == int64_t(mchunkSize)) {
            const uint8_t pad = 0;
            if (fstream->write(&pad, 1) != 1)
                return false;
        }
    }
    return true;
}

// Levels are cumulative; level 0 or below always fails. Level 3 also requires both chunks to be
// loaded or both unloaded.
bool TRIFFchunk::compare(const TRIFFchunk& other, int level) const {
    if (level <= 0)
        return false;
    if (mchunkID != other.mchunkID)
        return false;
    if (level >= 2 && mchunkSize != other.mchunkSize)
        return false;
    if (level >= 3) {
        if (mloaded != other.mloaded)
            return false;
        if (mloaded && mcontents != other.mcontents)
            return false;
    }
    if (level >= 4 && position != other.position)
        return false;
    return true;
}

// The chunk size is kept, so a later WriteToFile writes only the header.
void TRIFFchunk::clearData() {
    mcontents.clear();
    mcontents.shrink_to_fit();
    mloaded = false;
}

uint16_t TRIFFchunk::getU16(size_t offset) const {
    if (!fits(offset, 2))
        return 0;
    const uint8_t* p = mcontents.data() + offset;
    // morder works on 32 bits, so 16-bit fields choose their order by bigEndian(): bytes 01 02
    // read 258 big-endian and 513 little-endian.
    return bigEndian() ? uint16_t((p[0] << 8) | p[1]) : readU16LE(p);
}

uint32_t TRIFFchunk::getU32(size_t offset) const {
    if (!fits(offset, 4))
        return 0;
    uint32_t v;
    std::memcpy(&v, mcontents.data() + offset, 4);
    return morder(v);
}

// An offset out of range reads 0 bits, i.e. 0.0f.
float TRIFFchunk::getF32(size_t offset) const {
    const uint32_t bits = getU32(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

bool TRIFFchunk::setU16(size_t offset, uint16_t v) {
    if (!fits(offset, 2))
        return false;
    uint8_t* p = mcontents.data() + offset;
    if (bigEndian()) {
        p[0] = uint8_t(v >> 8);
        p[1] = uint8_t(v);
    } else {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
    return true;
}

bool TRIFFchunk::setU32(size_t offset, uint32_t v) {
    if (!fits(offset, 4))
        return false;
    const uint32_t stored = morder(v);
    std::memcpy(mcontents.data() + offset, &stored, 4);
    return true;
}

bool TRIFFchunk::setF32(size_t offset, float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return setU32(offset, bits);
}

// Size follows the new contents; empty contents leave size 0 and the chunk unloaded.
void TRIFFchunk::replaceContents(std::vector<uint8_t> contents) {
    mchunkSize = uint32_t(contents.size());
    mcontents = std::move(contents);
    mloaded = !mcontents.empty();
}

// Text, a terminating zero and one more zero when needed for even length: "ab" gives 4, "abc"
// gives 4, an empty label gives 2.
uint32_t Twavcue::paddedLabelSize() const {
    const uint32_t len = uint32_t(std::min<size_t>(clabel.size(), 255));
    return len + 1 + (len % 2 == 0 ? 1 : 0);
}

void TwavcueList::orderByCueStart() {
    std::stable_sort(items.begin(), items.end(),
                     [](const Twavcue& a, const Twavcue& b) { return a.cstart < b.cstart; });
}

// ---- typed chunks ----

TRIFFfmt::TRIFFfmt() : TRIFFchunk(iffId("fmt "), 16, 0, nullptr, directInt) {}
// 24 is the 8-byte header plus the 16 bytes the default constructor allocates.
std::unique_ptr<TRIFFfmt> TRIFFfmt::create(AudioFileStream& fstream) {
    return readTyped<TRIFFfmt>(fstream, 24, directInt);
}
std::unique_ptr<TRIFFchunk> TRIFFfmt::clone() const {
    return std::make_unique<TRIFFfmt>(*this);
}

TRIFFacid::TRIFFacid() : TRIFFchunk(iffId("acid"), 24, 0, nullptr, directInt) {
    // Runs after the base constructor has allocated 24 zeroed bytes, so these setters succeed.
    punknownShort(0x8000);
    ptempo(120.0f);
}
std::unique_ptr<TRIFFacid> TRIFFacid::create(AudioFileStream& fstream) {
    // 32 is the 8-byte header plus the 24 bytes the default constructor allocates.
    return readTyped<TRIFFacid>(fstream, 32, directInt);
}
std::unique_ptr<TRIFFchunk> TRIFFacid::clone() const {
    return std::make_unique<TRIFFacid>(*this);
}

std::unique_ptr<TRIFFchunk> TRIFFcue::clone() const {
    return std::make_unique<TRIFFcue>(*this);
}

// Appends to the list without clearing it. The count in the first 4 bytes and each field are read
// little-endian whatever the chunk's order.
bool TRIFFcue::getCueList(TwavcueList* cuelist) const {
    if (!cuelist || dataLength() < 4)
        return false;
    const uint8_t* p = data();
    const uint32_t n = readU32LE(p);
    const size_t len = dataLength();
    // Only whole 24-byte records are read: with 52 bytes and a count of 5, records at 4 and 28 are
    // taken and the third, which would end at 76, is not. The result is still true.
    for (uint64_t i = 0; i < n && 4 + 24 * (i + 1) <= len; ++i) {
        const uint8_t* r = p + 4 + 24 * i;
        Twavcue cue;
        cue.cpid = int32_t(readU32LE(r));
        cue.playorderstart = readU32LE(r + 4);
        cue.dataID = readU32LE(r + 8);
        cue.cchunkstart = readU32LE(r + 12);
        cue.cblockstart = readU32LE(r + 16);
        cue.cstart = int32_t(readU32LE(r + 20));
        cuelist->add(cue);
    }
    return n > 0;
}

bool TRIFFcue::setCueList(const TwavcueList& cuelist) {
    // An empty list leaves the chunk unchanged.
    if (cuelist.count() == 0)
        return false;
    std::vector<uint8_t> out;
    putU32LE(out, uint32_t(cuelist.count()));
    for (const Twavcue& c : cuelist) {
        putU32LE(out, uint32_t(c.cpid));
        putU32LE(out, c.playorderstart);
        putU32LE(out, c.dataID);
        putU32LE(out, c.cchunkstart);
        putU32LE(out, c.cblockstart);
        putU32LE(out, uint32_t(c.cstart));
    }
    // Forces the identifier, so the chunk serialises as "cue " whatever it was created as.
    setChunkID(iffId("cue "));
    replaceContents(std::move(out));
    return true;
}

std::unique_ptr<TRIFFchunk> TRIFFLIST::clone() const {
    return std::make_unique<TRIFFLIST>(*this);
}

bool TRIFFLIST::isLabelList() const {
    return dataLength() >= 4 && std::memcmp(data(), "adtl", 4) == 0;
}

bool TRIFFLIST::getCueList(TwavcueList* cuelist) const {
    // 32 bytes is the type word plus one 28-byte record.
    if (!cuelist || dataLength() < 32)
        return false;
    const uint8_t* p = data();
    const uint64_t len = dataLength();
    const uint64_t n = uint64_t(cuelist->count());
    // The first pass expects one 28-byte record per cue already in the list, in list order, and
    // fills fields 8 bytes into each, past its identifier and size; record identifiers are not
    // checked.
    for (uint64_t i = 0; i < n && 4 + 28 * (i + 1) <= len; ++i) {
        const uint8_t* r = p + 4 + 28 * i;
        Twavcue& c = cuelist->item(int(i));
        c.cpid = int32_t(readU32LE(r + 8));
        c.clength = int32_t(readU32LE(r + 12));
        c.ctype = readU32LE(r + 16);
        c.ccountry = int16_t(readU16LE(r + 20));
        c.clanguage = int16_t(readU16LE(r + 22));
        c.cdialect = int16_t(readU16LE(r + 24));
        c.ccodepage = int16_t(readU16LE(r + 26));
    }
    // Label records are taken to start right after n record slots.
    uint64_t at = 4 + 28 * n;
    for (uint64_t i = 0; i < n && at + 12 <= len; ++i) {
        const uint32_t size = readU32LE(p + at + 4);
        Twavcue& c = cuelist->item(int(i));
        c.cpid = int32_t(readU32LE(p + at + 8));
        // Text ends at the record's stated end or the data's end, whichever is first, and stops at
        // a zero or after 255 characters.
        const uint64_t textEnd = std::min<uint64_t>(len, at + 8 + uint64_t(size));
        const uint64_t textBegin = at + 12;
        size_t textLen = 0;
        while (textBegin + textLen < textEnd && textLen < 255 && p[textBegin + textLen] != 0)
            ++textLen;
        c.clabel.assign(reinterpret_cast<const char*>(p + textBegin), textLen);
        // Records advance by header plus size plus a pad byte for odd sizes: size 9 at 60 moves to
        // 78.
        at += 8 + uint64_t(size) + (size & 1);
    }
    return n > 0;
}

bool TRIFFLIST::setCueList(const TwavcueList& cuelist) {
    if (cuelist.count() == 0)
        return false;
    std::vector<uint8_t> out;
    putId(out, "adtl");
    for (const Twavcue& c : cuelist) {
        putId(out, "ltxt");
        // 20 bytes: cue id, length and type of 4 bytes each plus four 2-byte fields, giving the
        // 28-byte records that getCueList expects.
        putU32LE(out, 20);
        putU32LE(out, uint32_t(c.cpid));
        putU32LE(out, uint32_t(c.clength));
        putU32LE(out, c.ctype);
        putU16LE(out, uint16_t(c.ccountry));
        putU16LE(out, uint16_t(c.clanguage));
        putU16LE(out, uint16_t(c.cdialect));
        putU16LE(out, uint16_t(c.ccodepage));
    }
    for (const Twavcue& c : cuelist) {
        const uint32_t padded = c.paddedLabelSize();
        putId(out, "labl");
        // The stated size covers the cue id and the padded text.
        putU32LE(out, padded + 4);
        putU32LE(out, uint32_t(c.cpid));
        const size_t textLen = std::min<size_t>(c.clabel.size(), 255);
        out.insert(out.end(), c.clabel.begin(), c.clabel.begin() + long(textLen));
        // Zeros fill up to the padded size, supplying the terminating zero and even length.
        out.insert(out.end(), padded - textLen, 0);
    }
    setChunkID(iffId("LIST"));
    replaceContents(std::move(out));
    return true;
}

TRIFFcomm::TRIFFcomm() : TRIFFchunk(iffId("COMM"), 22, 0, nullptr, flipInt) {
    // Runs after the base constructor has allocated 22 zeroed bytes, so this write succeeds.
    compression(iffId("NONE"));
}
std::unique_ptr<TRIFFcomm> TRIFFcomm::create(AudioFileStream& fstream) {
    return readTyped<TRIFFcomm>(fstream, 26, flipInt);
}
std::unique_ptr<TRIFFchunk> TRIFFcomm::clone() const {
    return std::make_unique<TRIFFcomm>(*this);
}

double TRIFFcomm::samplerate() const {
    // The sample rate needs 10 bytes at offset 8.
    if (!fits(8, 10))
        return 0;
    return ExtendedToDouble(data() + 8);
}

bool TRIFFcomm::samplerate(double v) {
    if (!fits(8, 10))
        return false;
    DoubleToExtended(v, data() + 8);
    return true;
}

T_IFFID TRIFFcomm::compression() const {
    if (!fits(18, 4))
        return kSpaces;
    T_IFFID id;
    std::memcpy(id.data(), data() + 18, 4);
    return id;
}

bool TRIFFcomm::compression(T_IFFID v) {
    if (!fits(18, 4))
        return false;
    std::memcpy(data() + 18, v.data(), 4);
    return true;
}

// Size 0 allocates nothing.
TRIFFssnd::TRIFFssnd() : TRIFFchunk(iffId("SSND"), 0, 0, nullptr, flipInt) {}
std::unique_ptr<TRIFFssnd> TRIFFssnd::create(AudioFileStream& fstream) {
    return readTyped<TRIFFssnd>(fstream, 26, flipInt);
}
std::unique_ptr<TRIFFchunk> TRIFFssnd::clone() const {
    return std::make_unique<TRIFFssnd>(*this);
}

TRIFFbasc::TRIFFbasc() : TRIFFchunk(iffId("basc"), 84, 0, nullptr, flipInt) {}
std::unique_ptr<TRIFFbasc> TRIFFbasc::create(AudioFileStream& fstream) {
    return readTyped<TRIFFbasc>(fstream, 26, flipInt);
}
std::unique_ptr<TRIFFchunk> TRIFFbasc::clone() const {
    return std::make_unique<TRIFFbasc>(*this);
}

// Sign in the top bit, 15-bit exponent with bias 16383, 64-bit mantissa with its integer bit
// explicit. Example: exponent 16398 and mantissa 0xAC44 shifted left 48 give 0xAC44 × 2^(16398 −
// 16383 − 63 + 48) = 44100.
double ExtendedToDouble(const uint8_t b[10]) {
    const int exponent = ((b[0] & 0x7F) << 8) | b[1];
    uint64_t mantissa = 0;
    for (int i = 2; i < 10; ++i)
        mantissa = (mantissa << 8) | b[i];
    if (exponent == 0 && mantissa == 0)
        return 0.0;
    const double magnitude = std::ldexp(double(mantissa), exponent - 16383 - 63);
    return (b[0] & 0x80) ? -magnitude : magnitude;
}

void DoubleToExtended(double value, uint8_t b[10]) {
    std::memset(b, 0, 10);
    // Zero, infinities and NaN all produce ten zero bytes.
    if (value == 0.0 || !std::isfinite(value))
        return;
    const bool negative = value < 0;
    int e;
    const double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    // m is below 1, so m × 2^64 fits in 64 bits with its leading bit at bit 63. Example: 44100
    // gives m = 44100/65536, e = 16, exponent 16398.
    const uint64_t mantissa = uint64_t(std::ldexp(m, 64));
    const int exponent = e - 1 + 16383;
    b[0] = uint8_t((exponent >> 8) & 0x7F) | (negative ? 0x80 : 0);
    b[1] = uint8_t(exponent);
    for (int i = 0; i < 8; ++i)
        b[2 + i] = uint8_t(mantissa >> (56 - 8 * i));
}
