// An audio file described by its chunk list. Only the small chunks are held in
// memory; the samples stay in the file, where they are read and written at
// offsets computed from the sample chunk's position. Every operation opens and
// closes its own streams; results are small integer codes (a count, 0 or 1 on
// success, negative on failure) and nothing is shown to the user.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "audio/riff_chunk.h"

class AudioFileStream;

// One segment of a multi-stretch: frames, time and pitch ratios.
#pragma pack(push, 1)
struct TStretchInfo {
    uint32_t frameCount;
    float timeRatio;
    float pitchRatio;
};
#pragma pack(pop)
static_assert(sizeof(TStretchInfo) == 12);
using TStretchInfoArray = std::vector<TStretchInfo>;

// WAVEFORMATEX as stored in files (18 bytes).
#pragma pack(push, 1)
struct WAVEFORMATEX {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

class TAUDdescription {
  public:
    virtual ~TAUDdescription();
    TAUDdescription(const TAUDdescription&) = delete;
    TAUDdescription& operator=(const TAUDdescription&) = delete;

    // ---- chunk list ----
    int chunks() const { return int(chunklist.size()); }
    TRIFFchunk* chunk(int index) const;
    void addChunk(std::unique_ptr<TRIFFchunk> c) { chunklist.push_back(std::move(c)); }
    TRIFFchunk* findChunk(T_IFFID chunkID) const;
    // 1 when there were chunks, else 0.
    virtual int clear();
    // Sum of 8 + padded size; −1 for an empty list.
    int64_t sizeofAllChunks() const;
    // A copy of clone after the last chunk; null when an equal chunk (at
    // dupeLevel, see TRIFFchunk::compare) is already there.
    TRIFFchunk* appendChunk(const TRIFFchunk* clone, int dupeLevel = 0);
    // Lays the chunks out in list order from offset 12 and returns how many
    // moved. Chunks whose contents live only on disk (the samples) never
    // move: the in-memory chunks in front of one that would are moved behind
    // the last chunk and their old place is filled with a "JUNK" chunk.
    int repositionChunks();

    // ---- reading and writing ----
    // The chunk count; −1 missing file, −2 wrong header, −3 no audio chunks.
    virtual int ReadAudioFile(const std::filesystem::path& filename);
    // −2 for a null stream, −1 for an empty list; else the chunks written.
    virtual int writeAllChunks(AudioFileStream* fstream, bool addNullBytes);
    int writeAllChunks(const std::filesystem::path& filepath, bool addNullBytes);
    int writeAllChunks(bool addNullBytes);
    virtual bool audioDefined() const { return false; }

    // ---- frames ----
    virtual int64_t totalFrames() const = 0;
    virtual void totalFrames(int64_t value) = 0;
    virtual int64_t bytesOfFrames(int64_t frames) const = 0;
    // Limits a frame to the file (negative counts from the end); 0 when empty.
    int64_t relativeFrame(int64_t& frame) const;
    int64_t byteOfFrame(int64_t& frame) const;
    virtual int64_t absByteOfFrame(int64_t& frame) const { return byteOfFrame(frame); }
    int64_t bytesPerFrame() const { return bytesOfFrames(1); }
    int64_t bytesPerSample() const;
    virtual double audioDuration() const { return 0; }

    // ---- editing (through a scratch file) ----
    virtual int deleteFrames(int64_t frameFrom, int64_t frameTotal);
    virtual int insertFrames(int64_t frameFrom, int64_t frameTotal);
    int addSilence(int64_t minFrames);
    bool GenerateScrapName(bool reuseExisting);
    // Rewrite a 16-bit file in place as mono (first × mixLeft + second ×
    // mixRight) or as stereo from mono; 0 on success.
    int convertToMono16Bit(double mixLeft, double mixRight);
    int convertToStereo16Bit(double mixLeft, double mixRight);
    // Appends the other description's extra chunks; the count appended.
    int addMetaData(const TAUDdescription& srcdesc);

    // ---- format ----
    // Each out-parameter may be null; nothing is written without audio.
    virtual bool audioSpecifications(int* dataType, int* channels, int* bitdepth, int* sampleRate,
                                     bool* bigEndian) const;
    int dataType() const;
    int channels() const;
    int bitDepth() const;
    int sampleRate() const;
    bool bigEndian() const;
    virtual bool setSampleRate(int newSampleRate) = 0;
    virtual TRIFFchunk* fundamentalFormatChunk() const { return nullptr; }
    virtual TRIFFchunk* fundamentalDataChunk() const { return nullptr; }
    virtual uint32_t mainSizeInclude() const { return 0; }
    // Bytes of sample data that the sample chunk declares.
    virtual int64_t dataBytes() const = 0;
    virtual void setDataBytes(int64_t bytes) = 0;
    static bool pathIsWAV(const std::filesystem::path& filepath);
    static bool pathIsAIF(const std::filesystem::path& filepath);

    // ---- sample access (blocks are owned by the caller) ----
    // Frames frameFrom..frameTo (adjusted as relativeFrame; frameTo is also
    // limited to the frames the file really holds) after insertBlankFrames
    // silent frames. dataSize excludes the blank frames.
    bool getRawAudioData(int64_t& frameFrom, int64_t& frameTo, std::vector<uint8_t>& data,
                         int64_t& dataSize, int& dataType, int& channels, int& bitdepth,
                         bool& isBigEndian, int64_t insertBlankFrames = 0);
    // 16-bit files only; little-endian samples.
    bool getAudioData16bit(int64_t& frameFrom, int64_t& frameTo, std::vector<uint8_t>& data,
                           int64_t& dataSize, int& channels, int64_t insertBlankFrames = 0);
    // Interleaved floats; dataSize = channels × 4 × frames.
    bool getAudioData(int64_t& frameFrom, int64_t& frameTo, std::vector<float>& dataLR,
                      int64_t& dataSize, int& channels);
    // Split per channel (right empty for mono); dataSize stays interleaved.
    bool getAudioData(int64_t& frameFrom, int64_t& frameTo, std::vector<float>& dataL,
                      std::vector<float>& dataR, int64_t& dataSize, int& channels);

    char headerID[4] = {' ', ' ', ' ', ' '};
    uint32_t mainSize = 0;
    char headerID2[4] = {' ', ' ', ' ', ' '};
    std::vector<std::unique_ptr<TRIFFchunk>> chunklist;
    std::filesystem::path scrapname;
    TFuncIntCallback byteOrder = directInt;
    std::filesystem::path filename;

  protected:
    TAUDdescription();
    // The header walk shared by the WAV and AIFF readers.
    int ReadFile(const std::filesystem::path& path, const char* expectedHeader,
                 TFuncIntCallback order);
    // ReadFile, then loads every chunk but the samples and binds them; -3 without audio.
    int readAudioChunks(const std::filesystem::path& path, const char* expectedHeader,
                        TFuncIntCallback order, T_IFFID samplesChunkID);
    // Rewrites the file through the scratch file with `mid` bytes replacing
    // the bytes [cutFrom, cutTo) of the file, then re-reads it.
    int rewriteThroughScratch(int64_t cutFrom, int64_t cutTo, int64_t insertZeros,
                              int64_t newDataBytes, int64_t newFrames);
    // The channel conversions: `remix` turns every 16-bit frame read from the
    // samples into the new sample bytes, written back with a `newChannels` header.
    using FrameRemix =
        std::function<std::vector<uint8_t>(const std::vector<uint8_t>& block, int64_t frames)>;
    int rewriteFrames16Bit(int newChannels, const FrameRemix& remix);
    // Binds the typed references after a read; returns whether audio is there.
    virtual bool bindChunks() = 0;
    virtual void resetReferences() = 0;
    // After a channel conversion: the format and size fields of the header.
    virtual void setChannelLayout(int channels, int64_t frames) = 0;
};

class TWAVdescription : public TAUDdescription {
  public:
    // The file read; null when it has no chunks.
    static std::unique_ptr<TWAVdescription> create(const std::filesystem::path& filename);
    // A new empty WAV not bound to a file: "fmt " at 12 and an empty "data" at 36.
    static std::unique_ptr<TWAVdescription> create(int datatype, int channels, int samplerate,
                                                   int bitdepth);
    // The same, written as a 44-byte file; null when the file cannot be made.
    static std::unique_ptr<TWAVdescription> create(const std::filesystem::path& filename,
                                                   int datatype, int channels, int samplerate,
                                                   int bitdepth, bool eraseExistingFile);
    TWAVdescription();

    int clear() override;
    int ReadAudioFile(const std::filesystem::path& filename) override;
    int writeAllChunks(AudioFileStream* fstream, bool addNullBytes) override;
    using TAUDdescription::writeAllChunks;
    bool audioDefined() const override { return fmt_Chunk && dataChunk; }
    int64_t totalFrames() const override;
    void totalFrames(int64_t) override {}
    int64_t bytesOfFrames(int64_t frames) const override;
    int64_t absByteOfFrame(int64_t& frame) const override;
    double audioDuration() const override;
    bool audioSpecifications(int* dataType, int* channels, int* bitdepth, int* sampleRate,
                             bool* bigEndian) const override;
    bool setSampleRate(int newSampleRate) override;
    TRIFFchunk* fundamentalFormatChunk() const override { return fmt_Chunk; }
    TRIFFchunk* fundamentalDataChunk() const override { return dataChunk; }
    int64_t dataBytes() const override;
    void setDataBytes(int64_t bytes) override;
    uint32_t mainSizeInclude() const override { return 4; }

    bool getWFX(WAVEFORMATEX& wfx) const;
    static bool getWFX(const std::filesystem::path& path, WAVEFORMATEX& wfx);
    bool wFormatExtensibleIsPCM() const;
    // −2 without audio, −1 without "acid"; else the loop's tempo.
    double getAcidLoopTempo() const;

    void clearCues();
    void addCues(const TwavcueList& list, bool clearExisting);
    void addCue(int32_t cstart, int32_t clength, uint32_t ctype, const std::string& clabel);

    // ---- file-to-file utilities (wav_utilities.cpp) ----
    // 1 when a stereo WAV was split into two mono WAVs of the same format, else 0.
    static int stereoWavTo2MonoWav(const std::filesystem::path& src,
                                   const std::filesystem::path& dstl,
                                   const std::filesystem::path& dstr);
    // 1 when two mono WAVs of one format were joined (to the shorter length).
    static int monoWavsToStereoWav(const std::filesystem::path& srcl,
                                   const std::filesystem::path& srcr,
                                   const std::filesystem::path& dst);
    // Rewrites a WAV or AIFF as 16-bit, 24-bit or 32-bit float at a new rate
    // (0 keeps the input's), optionally normalised to normalizeToDB.
    static bool wavChangeFormat(const std::filesystem::path& src, const std::filesystem::path& dst,
                                int newBitDepth, int newSampleRate, bool highResampleQuality,
                                bool normalize, double normalizeToDB);
    // 0, −43 when src is missing, −2 when the change fails; channels are kept.
    static int ensureWavFormat(const std::filesystem::path& src, const std::filesystem::path& dst,
                               int oChannels, int oBitDepth, int oSampleRate);
    static bool fileIsDefinitelyUncompressedWAV(const std::filesystem::path& filepath);
    // Interleaved floats as 16-bit, 24-bit or 32-bit float; the caller's
    // buffer is converted in place.
    static bool floatDataToWavFile(float* ifdata, const std::filesystem::path& outfilepath,
                                   int64_t frames, int channels, int samplerate, int bitdepth);
    static bool floatDataToWavFile(const float* ifdataL, const float* ifdataR,
                                   const std::filesystem::path& outfilepath, int64_t frames,
                                   int samplerate, int bitdepth);
    // A 16-bit WAV from headerless interleaved samples (from frameOffset on);
    // true once the samples are in the file.
    static bool raw16bitDataToWAV(const std::filesystem::path& inpath,
                                  const std::filesystem::path& outpath, int channels,
                                  int samplerate, int64_t frameOffset);
    static bool raw16bitDataToWAV(const int16_t* indata, const std::filesystem::path& outpath,
                                  int64_t frames, int channels, int samplerate,
                                  int64_t frameOffset);
    // 0; −1 when the file cannot be read, −2 when it cannot be written.
    static int AddCuesToWavFile(const std::filesystem::path& fname, const TwavcueList& cuelist,
                                bool clearExisting);
    // Stretches consecutive segments, each by its own ratios, with crossfaded joins.
    static bool wavFileMultiStretch(const std::filesystem::path& src,
                                    const std::filesystem::path& dst,
                                    const TStretchInfoArray& stretchInfo,
                                    const std::function<void(double)>& callbackProgress);

    // Copies frames of another 16-bit WAV into this one (replace or mix).
    int copyoverframes(int64_t srcFrameFrom, int64_t srcFrameTo, int64_t dstFrameAt,
                       int channelSelect, double overdub, double underdub,
                       TWAVdescription* wavdesc);

    TRIFFfmt* fmt_Chunk = nullptr;
    TRIFFchunk* dataChunk = nullptr;
    TRIFFacid* acidChunk = nullptr;
    TRIFFcue* cue_Chunk = nullptr;
    TRIFFLIST* listChunk = nullptr;
    TwavcueList cuelist;

  protected:
    bool bindChunks() override;
    void resetReferences() override;
    void setChannelLayout(int channels, int64_t frames) override;
};

class TAIFdescription : public TAUDdescription {
  public:
    static std::unique_ptr<TAIFdescription> create(const std::filesystem::path& filename);
    // A new empty AIFF: "COMM" at 12 and an empty "SSND" at 42.
    static std::unique_ptr<TAIFdescription> create(int datatype, int channels, int samplerate,
                                                   int bitdepth);
    static std::unique_ptr<TAIFdescription> create(const std::filesystem::path& filename,
                                                   int datatype, int channels, int samplerate,
                                                   int bitdepth, bool eraseExistingFile);
    TAIFdescription();

    int ReadAudioFile(const std::filesystem::path& filename) override;
    bool audioDefined() const override { return commChunk && ssndChunk; }
    int64_t totalFrames() const override;
    void totalFrames(int64_t value) override;
    int64_t bytesOfFrames(int64_t frames) const override;
    int64_t absByteOfFrame(int64_t& frame) const override;
    double audioDuration() const override;
    bool audioSpecifications(int* dataType, int* channels, int* bitdepth, int* sampleRate,
                             bool* bigEndian) const override;
    bool setSampleRate(int newSampleRate) override;
    TRIFFchunk* fundamentalFormatChunk() const override { return commChunk; }
    TRIFFchunk* fundamentalDataChunk() const override { return ssndChunk; }
    int64_t dataBytes() const override;
    void setDataBytes(int64_t bytes) override;
    // The FORM size covers the form type too, as the AIFF format defines it.
    uint32_t mainSizeInclude() const override { return 4; }
    // −2 without audio, −1 without "basc", 0 for zero beats.
    double getAppleLoopTempo() const;

    TRIFFcomm* commChunk = nullptr;
    TRIFFchunk* ssndChunk = nullptr;
    TRIFFbasc* bascChunk = nullptr;
    // Bytes between the SSND chunk's offset and block-size fields and its
    // first sample frame, as the file gives them (0 in files we write).
    uint32_t ssndOffset = 0;

  protected:
    bool bindChunks() override;
    void resetReferences() override;
    void setChannelLayout(int channels, int64_t frames) override;
};
