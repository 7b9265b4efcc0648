// Chunks of RIFF/WAVE (little endian) and AIFF (big endian) files: a
// four-character identifier, a 32-bit size and the contents, padded to even
// length. The typed chunk classes interpret the contents of the chunks the
// program understands; contents that are too short for a field read as 0 and
// ignore writes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioFileStream;

using T_IFFID = std::array<char, 4>;
constexpr T_IFFID iffId(const char (&s)[5]) {
    return {s[0], s[1], s[2], s[3]};
}

// Byte-order functions: numbers as stored in the file <-> machine order.
using TFuncIntCallback = uint32_t (*)(uint32_t);
uint32_t directInt(uint32_t v);
uint32_t flipInt(uint32_t v);

class TRIFFchunk {
  public:
    // Identifier four spaces, size 0, position 0, no contents, `directInt`.
    TRIFFchunk();
    // Copies header values and, when present and the size is not 0, contents.
    TRIFFchunk(const TRIFFchunk& clone);
    // Owned contents of chunkSize bytes, copied from `contents` when given.
    TRIFFchunk(T_IFFID chunkID, uint32_t chunkSize, int64_t position, const void* contents,
               TFuncIntCallback byteOrder);
    TRIFFchunk& operator=(const TRIFFchunk&) = delete;
    virtual ~TRIFFchunk() = default;

    // Reads a chunk header at the stream's position (the typed class that
    // matches the identifier). Null when fewer than 8 bytes remain. With
    // storeData the contents are read when the whole chunk lies in the stream.
    // The stream is left at the chunk's position.
    static std::unique_ptr<TRIFFchunk> create(AudioFileStream& fstream, bool storeData,
                                              TFuncIntCallback byteOrder);
    virtual std::unique_ptr<TRIFFchunk> clone() const;

    // Header always; contents when loaded. A chunk that ends beyond the stream
    // is written only when addNullBytes allows the file to grow with zeros.
    virtual bool WriteToFile(AudioFileStream* fstream, bool addNullBytes);
    // Loads the contents that the file holds (at most the chunk size); false
    // when there are none.
    virtual bool ReadFromFile(AudioFileStream& fstream);

    T_IFFID chunkID() const { return mchunkID; }
    void setChunkID(T_IFFID id) { mchunkID = id; }
    uint32_t chunkSize() const { return mchunkSize; }
    void setChunkSize(uint32_t size) { mchunkSize = size; }
    uint64_t paddedChunkSize() const { return uint64_t(mchunkSize) + (mchunkSize & 1); }
    uint64_t totalSize() const { return uint64_t(mchunkSize) + 8; }
    int64_t positionAfter() const { return position + int64_t(totalSize()); }
    TFuncIntCallback byteOrder() const { return morder; }

    // Contents in memory, null when not loaded. The block may be shorter than
    // the chunk size when the file ended inside the chunk.
    const uint8_t* data() const { return mloaded ? mcontents.data() : nullptr; }
    uint8_t* data() { return mloaded ? mcontents.data() : nullptr; }
    size_t dataLength() const { return mloaded ? mcontents.size() : 0; }

    // Agreement up to a level: 1 identifiers, 2 sizes, 3 contents, 4 positions.
    bool compare(const TRIFFchunk& other, int level) const;
    void clearData();

    int64_t position = 0;

  protected:
    bool fits(size_t offset, size_t width) const { return offset + width <= dataLength(); }
    bool bigEndian() const { return morder == flipInt; }
    uint16_t getU16(size_t offset) const;
    uint32_t getU32(size_t offset) const;
    float getF32(size_t offset) const;
    bool setU16(size_t offset, uint16_t v);
    bool setU32(size_t offset, uint32_t v);
    bool setF32(size_t offset, float v);
    void replaceContents(std::vector<uint8_t> contents);

  private:
    T_IFFID mchunkID;
    uint32_t mchunkSize = 0;
    std::vector<uint8_t> mcontents;
    bool mloaded = false;
    TFuncIntCallback morder = directInt;
};

// One cue point (or region) of a WAV file.
struct Twavcue {
    int32_t cpid = 0;
    uint32_t playorderstart = 0;
    uint32_t dataID = 0;
    uint32_t cchunkstart = 0;
    uint32_t cblockstart = 0;
    int32_t cstart = 0;           // first frame of the point or region
    int32_t clength = 0;          // region length in frames
    uint32_t ctype = 0x206E6772;  // "rgn "
    int16_t ccountry = 0;
    int16_t clanguage = 0;
    int16_t cdialect = 0;
    int16_t ccodepage = 0;
    std::string clabel;  // at most 255 characters

    // Label bytes in a "labl" record: text, a zero, padded to even length.
    uint32_t paddedLabelSize() const;
};

class TwavcueList {
  public:
    int count() const { return int(items.size()); }
    Twavcue& item(int index) { return items[size_t(index)]; }
    const Twavcue& item(int index) const { return items[size_t(index)]; }
    void add(const Twavcue& cue) { items.push_back(cue); }
    void clear() { items.clear(); }
    // Ascending by cstart; equal starts keep their order.
    void orderByCueStart();
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

  private:
    std::vector<Twavcue> items;
};

// "fmt ": the WAVE format block; longer forms keep their extra bytes.
class TRIFFfmt : public TRIFFchunk {
  public:
    TRIFFfmt();
    using TRIFFchunk::TRIFFchunk;
    static std::unique_ptr<TRIFFfmt> create(AudioFileStream& fstream);
    std::unique_ptr<TRIFFchunk> clone() const override;
    uint16_t pdatatype() const { return getU16(0); }
    void pdatatype(uint16_t v) { setU16(0, v); }
    uint16_t pchannels() const { return getU16(2); }
    void pchannels(uint16_t v) { setU16(2, v); }
    uint32_t psamplerate() const { return getU32(4); }
    void psamplerate(uint32_t v) { setU32(4, v); }
    uint32_t pbytespersecond() const { return getU32(8); }
    void pbytespersecond(uint32_t v) { setU32(8, v); }
    uint16_t pblockalign() const { return getU16(12); }
    void pblockalign(uint16_t v) { setU16(12, v); }
    uint16_t pbitdepth() const { return getU16(14); }
    void pbitdepth(uint16_t v) { setU16(14, v); }
};

// "acid": loop information.
class TRIFFacid : public TRIFFchunk {
  public:
    TRIFFacid();
    using TRIFFchunk::TRIFFchunk;
    static std::unique_ptr<TRIFFacid> create(AudioFileStream& fstream);
    std::unique_ptr<TRIFFchunk> clone() const override;
    uint32_t pbitmask() const { return getU32(0); }
    void pbitmask(uint32_t v) { setU32(0, v); }
    uint16_t prootNote() const { return getU16(4); }
    void prootNote(uint16_t v) { setU16(4, v); }
    uint16_t punknownShort() const { return getU16(6); }
    void punknownShort(uint16_t v) { setU16(6, v); }
    float punknownFloat() const { return getF32(8); }
    void punknownFloat(float v) { setF32(8, v); }
    uint32_t pnumBeats() const { return getU32(12); }
    void pnumBeats(uint32_t v) { setU32(12, v); }
    int16_t psigNumerator() const { return int16_t(getU16(16)); }
    void psigNumerator(int16_t v) { setU16(16, uint16_t(v)); }
    int16_t psigDenominator() const { return int16_t(getU16(18)); }
    void psigDenominator(int16_t v) { setU16(18, uint16_t(v)); }
    float ptempo() const { return getF32(20); }
    void ptempo(float v) { setF32(20, v); }
};

// "cue ": the cue points.
class TRIFFcue : public TRIFFchunk {
  public:
    using TRIFFchunk::TRIFFchunk;
    std::unique_ptr<TRIFFchunk> clone() const override;
    bool getCueList(TwavcueList* cuelist) const;
    bool setCueList(const TwavcueList& cuelist);
};

// "LIST" of type "adtl": region lengths, purposes and labels of the cue points.
class TRIFFLIST : public TRIFFchunk {
  public:
    using TRIFFchunk::TRIFFchunk;
    std::unique_ptr<TRIFFchunk> clone() const override;
    bool isLabelList() const;
    // Completes the points already in the list, in list order.
    bool getCueList(TwavcueList* cuelist) const;
    bool setCueList(const TwavcueList& cuelist);
};

// "COMM": the AIFF common chunk (big endian).
class TRIFFcomm : public TRIFFchunk {
  public:
    TRIFFcomm();
    using TRIFFchunk::TRIFFchunk;
    static std::unique_ptr<TRIFFcomm> create(AudioFileStream& fstream);
    std::unique_ptr<TRIFFchunk> clone() const override;
    uint16_t channels() const { return getU16(0); }
    bool channels(uint16_t v) { return setU16(0, v); }
    uint32_t frames() const { return getU32(2); }
    bool frames(uint32_t v) { return setU32(2, v); }
    uint16_t bitdepth() const { return getU16(6); }
    bool bitdepth(uint16_t v) { return setU16(6, v); }
    // Stored as an 80-bit IEEE extended number.
    double samplerate() const;
    bool samplerate(double v);
    T_IFFID compression() const;
    bool compression(T_IFFID v);
};

// "SSND": AIFF samples (never loaded); frames start 8 bytes into the contents.
class TRIFFssnd : public TRIFFchunk {
  public:
    TRIFFssnd();
    using TRIFFchunk::TRIFFchunk;
    static std::unique_ptr<TRIFFssnd> create(AudioFileStream& fstream);
    std::unique_ptr<TRIFFchunk> clone() const override;
};

// "basc": Apple loop information (big endian).
class TRIFFbasc : public TRIFFchunk {
  public:
    TRIFFbasc();
    using TRIFFchunk::TRIFFchunk;
    static std::unique_ptr<TRIFFbasc> create(AudioFileStream& fstream);
    std::unique_ptr<TRIFFchunk> clone() const override;
    uint32_t version() const { return getU32(0); }
    bool version(uint32_t v) { return setU32(0, v); }
    uint32_t numBeats() const { return getU32(4); }
    bool numBeats(uint32_t v) { return setU32(4, v); }
    uint16_t rootNote() const { return getU16(8); }
    bool rootNote(uint16_t v) { return setU16(8, v); }
    uint16_t scaleType() const { return getU16(10); }
    bool scaleType(uint16_t v) { return setU16(10, v); }
    uint16_t sigNumerator() const { return getU16(12); }
    bool sigNumerator(uint16_t v) { return setU16(12, v); }
    uint16_t sigDenominator() const { return getU16(14); }
    bool sigDenominator(uint16_t v) { return setU16(14, v); }
    uint16_t loopType() const { return getU16(16); }
    bool loopType(uint16_t v) { return setU16(16, v); }
};

// 80-bit IEEE extended (big endian, as in AIFF) to and from double.
double ExtendedToDouble(const uint8_t bytes[10]);
void DoubleToExtended(double value, uint8_t bytes[10]);
