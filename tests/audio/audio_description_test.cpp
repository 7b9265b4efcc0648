/*
 * Tests the WAV and AIFF description classes on files assembled byte by byte with RiffBuilder and
 * written into a temporary folder. Each test writes a file, opens it with create or ReadAudioFile,
 * then checks frame counts, sample reads as 16-bit or float, chunk layout after writeAllChunks,
 * and edits such as inserting, deleting and converting channels. Edits rewrite the file on disk,
 * so many tests open the file again to check what was stored. AIFF reads are compared with
 * libsndfile, and a set of malformed files checks that reads stay bounded and edits on failed
 * reads return without crashing.
 */
#include "audio/audio_description.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstring>

#include "audio/audio_file_stream.h"
#include "audio_test_support.h"
#include "riff_builder.h"

using audiotest::readBytes;
using audiotest::RiffBuilder;
using audiotest::TempDir;
using audiotest::writeBytes;

namespace {

// A 16-bit WAV whose frame f holds (f, -f) in stereo or f in mono.
std::vector<uint8_t> rampWav(
    int channels, int frames,
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& before = {},
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& after = {}) {
    RiffBuilder b;
    // The format chunk always comes first, then the optional chunks before the samples, the data
    // chunk, and the chunks after it.
    b.chunk("fmt ", RiffBuilder::fmt(1, channels, 44100, 16));
    for (const auto& [name, contents] : before)
        b.chunk(name, contents);
    std::vector<int16_t> samples;
    for (int f = 0; f < frames; ++f) {
        // Frame values above 32,767 wrap when narrowed to 16 bits; only the 88,200-frame loop goes
        // that far.
        samples.push_back(int16_t(f));
        if (channels == 2)
            samples.push_back(int16_t(-f));
    }
    b.chunk("data", RiffBuilder::shorts(samples));
    for (const auto& [name, contents] : after)
        b.chunk(name, contents);
    return b.finish();
}

std::vector<int16_t> readShorts(TAUDdescription& d) {
    std::vector<uint8_t> data;
    // A range from 0 to -1 asks for every frame; size comes back as a byte count, and a failed
    // read gives an empty vector.
    int64_t from = 0, to = -1, size = 0;
    int ch = 0;
    if (!d.getAudioData16bit(from, to, data, size, ch))
        return {};
    std::vector<int16_t> out(size_t(size / 2));
    std::memcpy(out.data(), data.data(), size_t(size));
    return out;
}

// Every sample as a float, from the first frame to the last.
bool readFloats(TAUDdescription& d, std::vector<float>& samples) {
    int64_t from = 0, to = -1, size = 0;
    int ch = 0;
    return d.getAudioData(from, to, samples, size, ch);
}

}  // namespace

TEST(AudioDescription, NewFileIsFortyFourBytesAndReadsBack) {
    TempDir dir;
    const auto path = dir / "new.wav";
    auto created = TWAVdescription::create(path, 1, 2, 44100, 16, true);
    ASSERT_TRUE(created);
    // 44 bytes is the 12-byte RIFF header, the 24-byte format chunk and an empty data chunk's
    // 8-byte header.
    EXPECT_EQ(readBytes(path).size(), 44u);
    auto d = std::make_unique<TWAVdescription>();
    EXPECT_EQ(d->ReadAudioFile(path), 2);
    EXPECT_TRUE(d->audioDefined());
    EXPECT_EQ(d->totalFrames(), 0);
    EXPECT_EQ(d->audioDuration(), 0.0);
    // Block align is 2 channels × 2 bytes = 4, and bytes per second is 44,100 × 4 = 176,400.
    EXPECT_EQ(d->fmt_Chunk->pblockalign(), 4);
    EXPECT_EQ(d->fmt_Chunk->pbytespersecond(), 176400u);
}

TEST(AudioDescription, FormTypeIsNotChecked) {
    TempDir dir;
    auto bytes = rampWav(1, 10);
    // Bytes 8 to 11 hold the form type after "RIFF" and the size; replacing them must not stop the
    // file from reading.
    std::memcpy(bytes.data() + 8, "XXXX", 4);
    writeBytes(dir / "odd.wav", bytes);
    auto d = TWAVdescription::create(dir / "odd.wav");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->audioDefined());
    EXPECT_EQ(d->totalFrames(), 10);
}

TEST(AudioDescription, RelativeFrames) {
    TempDir dir;
    writeBytes(dir / "r.wav", rampWav(1, 100));
    auto d = TWAVdescription::create(dir / "r.wav");
    ASSERT_TRUE(d);
    // Out-of-range frames clamp to the last frame (150 gives 99), -1 means the last frame, and the
    // argument is updated to the value returned.
    const struct { int64_t in, out; } cases[] = {{150, 99}, {-1, 99}, {-250, 50}, {0, 0}, {42, 42}};
    for (const auto& c : cases) {
        int64_t f = c.in;
        EXPECT_EQ(d->relativeFrame(f), c.out) << c.in;
        EXPECT_EQ(f, c.out);
    }
}

TEST(AudioDescription, AcidTempoFromBeatsAndLength) {
    TempDir dir;
    RiffBuilder acid;
    acid.bytes.clear();
    acid.u32(0x0C).u16(60).u16(0x8000).u32(0).u32(4).u16(4).u16(4);
    const float tempo = 99.0f;
    uint8_t t[4];
    std::memcpy(t, &tempo, 4);
    acid.raw({t[0], t[1], t[2], t[3]});
    // The chunk stores a tempo of 99, but 88,200 frames at 44,100 Hz is 2 seconds, and 4 beats in
    // 2 seconds gives 60 × 4 / 2 = 120.
    writeBytes(dir / "loop.wav", rampWav(1, 88200, {}, {{"acid", acid.bytes}}));
    auto d = TWAVdescription::create(dir / "loop.wav");
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->getAcidLoopTempo(), 120.0);
}

TEST(AudioDescription, ExtensibleHeaderGivesDataTypeMinusTwoAndStillReads) {
    TempDir dir;
    // 40-byte extensible format block, float sub-format.
    auto fmt = RiffBuilder::fmt(0xFFFE, 1, 48000, 32);
    RiffBuilder ext;
    ext.bytes.clear();
    // The extension is 22 bytes long, so the format chunk grows from 16 to 16 + 2 + 22 = 40 bytes.
    ext.u16(22).u16(32).u32(4);
    ext.raw({3, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    fmt.insert(fmt.end(), ext.bytes.begin(), ext.bytes.end());
    const float samples[] = {0.25f, -0.5f};
    std::vector<uint8_t> data(8);
    std::memcpy(data.data(), samples, 8);
    RiffBuilder b;
    b.chunk("fmt ", fmt).chunk("data", data);
    writeBytes(dir / "ext.wav", b.finish());
    auto d = TWAVdescription::create(dir / "ext.wav");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->dataType(), -2);
    EXPECT_EQ(d->fmt_Chunk->chunkSize(), 40u);
    std::vector<float> lr;
    ASSERT_TRUE(readFloats(*d, lr));
    EXPECT_EQ(lr, (std::vector<float>{0.25f, -0.5f}));
}

TEST(AudioDescription, DataLargerThanTheFileReadsWhatIsThere) {
    TempDir dir;
    RiffBuilder b;
    b.chunk("fmt ", RiffBuilder::fmt(1, 1, 44100, 16));
    // The data chunk claims 1000 bytes but holds 6; the frame count follows the claim (1000 / 2 =
    // 500), while a read returns only the 3 samples present.
    b.chunk("data", RiffBuilder::shorts({1, 2, 3}), 1000);
    writeBytes(dir / "short.wav", b.finish());
    auto d = TWAVdescription::create(dir / "short.wav");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->totalFrames(), 500);  // follows the declared size
    EXPECT_EQ(readShorts(*d), (std::vector<int16_t>{1, 2, 3}));
}

TEST(AudioDescription, RewriteKeepsForeignChunksAndAppendsCues) {
    TempDir dir;
    const std::vector<uint8_t> foreign = {'o', 'p', 'a', 'q', 'u', 'e', 0, 1, 2};
    writeBytes(dir / "c.wav", rampWav(2, 100, {}, {{"zzzz", foreign}}));
    auto d = TWAVdescription::create(dir / "c.wav");
    ASSERT_TRUE(d);
    d->addCue(10, 0, 0x206E6772, "first");
    d->addCue(50, 20, 0x206E6772, "second");
    // Cue ids are given in order, so the second cue added gets id 2.
    EXPECT_EQ(d->cuelist.item(1).cpid, 2);
    EXPECT_GE(d->writeAllChunks(true), 4);

    const auto bytes = readBytes(dir / "c.wav");
    // fmt at 12, data at 36 (400 bytes), zzzz (9 + pad), then cue and LIST.
    EXPECT_EQ(audiotest::fourcc(bytes, 444), "zzzz");
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 452, bytes.begin() + 461), foreign);
    EXPECT_EQ(audiotest::fourcc(bytes, 462), "cue ");
    EXPECT_EQ(audiotest::le32(bytes, 466), 52u);
    EXPECT_EQ(audiotest::fourcc(bytes, 522), "LIST");
    // The RIFF size at offset 4 must cover the whole file after the first 8 bytes.
    EXPECT_EQ(audiotest::le32(bytes, 4), bytes.size() - 8);

    auto again = TWAVdescription::create(dir / "c.wav");
    ASSERT_TRUE(again);
    ASSERT_EQ(again->cuelist.count(), 2);
    EXPECT_EQ(again->cuelist.item(1).cstart, 50);
    EXPECT_EQ(again->cuelist.item(1).clength, 20);
    EXPECT_EQ(again->cuelist.item(1).clabel, "second");
    EXPECT_EQ(readShorts(*again).size(), 200u);
}

// A label list stored in front of the samples that grows when cue points are
// added must not move the sample chunk's header away from its samples.
TEST(AudioDescription, GrowingChunkBeforeTheSamplesKeepsTheSamples) {
    TempDir dir;
    TwavcueList one;
    Twavcue c;
    c.cpid = 1;
    c.clabel = "x";
    one.add(c);
    TRIFFcue cue(iffId("cue "), 0, 0, nullptr, directInt);
    cue.setCueList(one);
    TRIFFLIST list(iffId("LIST"), 0, 0, nullptr, directInt);
    list.setCueList(one);
    const std::vector<uint8_t> cueBytes(cue.data(), cue.data() + cue.chunkSize());
    const std::vector<uint8_t> listBytes(list.data(), list.data() + list.chunkSize());
    // The cue and LIST chunks are placed before the data chunk, so they are the ones that grow
    // when cues are added.
    writeBytes(dir / "front.wav", rampWav(1, 1000, {{"cue ", cueBytes}, {"LIST", listBytes}}));

    auto d = TWAVdescription::create(dir / "front.wav");
    ASSERT_TRUE(d);
    ASSERT_EQ(d->cuelist.count(), 1);
    const auto before = readShorts(*d);
    for (int i = 0; i < 5; ++i)
        d->addCue(100 * i, 10, 0x206E6772, "a longer label " + std::to_string(i));
    ASSERT_GE(d->writeAllChunks(true), 3);

    auto again = TWAVdescription::create(dir / "front.wav");
    ASSERT_TRUE(again);
    EXPECT_EQ(readShorts(*again), before);
    EXPECT_EQ(again->cuelist.count(), 6);
    EXPECT_EQ(again->cuelist.item(5).clabel, "a longer label 4");
    const auto bytes = readBytes(dir / "front.wav");
    EXPECT_EQ(audiotest::le32(bytes, 4), bytes.size() - 8);
}

TEST(AudioDescription, InsertDeleteAndSilence) {
    TempDir dir;
    writeBytes(dir / "e.wav", rampWav(2, 100));
    auto d = TWAVdescription::create(dir / "e.wav");
    ASSERT_TRUE(d);
    // Inserting at -1 places the frames before the last one: 10 stereo 16-bit frames add 40 bytes,
    // and the old last frame moves from 99 to 109.
    EXPECT_EQ(d->insertFrames(-1, 10), 10);
    EXPECT_EQ(readBytes(dir / "e.wav").size(), 44u + 400u + 40u);
    auto s = readShorts(*d);
    ASSERT_EQ(s.size(), 220u);
    EXPECT_EQ(s[2 * 98], 98);
    EXPECT_EQ(s[2 * 99], 0);    // silence before the last frame
    EXPECT_EQ(s[2 * 109], 99);  // the last frame keeps its value
    EXPECT_EQ(s[2 * 109 + 1], -99);

    // Only 10 frames remain from frame 100 onward, so the delete removes 10, not 50.
    EXPECT_EQ(d->deleteFrames(100, 50), 10);
    EXPECT_EQ(d->totalFrames(), 100);
    EXPECT_EQ(readBytes(dir / "e.wav").size(), 444u);

    auto n = TWAVdescription::create(dir / "n.wav", 1, 2, 44100, 16, true);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->addSilence(88200), 88200);
    // 88,200 stereo 16-bit frames are 352,800 bytes, plus the 44-byte header.
    EXPECT_EQ(readBytes(dir / "n.wav").size(), 352844u);
    // No scratch file left behind.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
        files += e.is_regular_file();
    // Only e.wav and n.wav may remain; a scratch file left over would raise the count.
    EXPECT_EQ(files, 2);
}

// An edit rewrites the file through a scratch file; the user's file keeps
// its mode and its link, and a read-only file is left alone.
TEST(AudioDescription, EditsKeepTheFilesModeAndLink) {
    namespace fs = std::filesystem;
    TempDir dir;
    fs::create_directories(dir / "takes");
    writeBytes(dir / "takes" / "take.wav", rampWav(1, 100));
    fs::permissions(dir / "takes" / "take.wav", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(dir / "takes" / "take.wav", dir / "link.wav");
    auto d = TWAVdescription::create(dir / "link.wav");
    ASSERT_TRUE(d);
    // The insert goes through the link, and the target grows to 110 mono frames, 44 + 220 bytes.
    EXPECT_EQ(d->insertFrames(-1, 10), 10);
    EXPECT_TRUE(fs::is_symlink(dir / "link.wav"));
    EXPECT_EQ(readBytes(dir / "takes" / "take.wav").size(), 44u + 220u);
    EXPECT_EQ(fs::status(dir / "takes" / "take.wav").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);

    writeBytes(dir / "locked.wav", rampWav(1, 100));
    fs::permissions(dir / "locked.wav", fs::perms::owner_read);
    auto locked = TWAVdescription::create(dir / "locked.wav");
    ASSERT_TRUE(locked);
    // A file the owner cannot write must give a negative result and keep its bytes.
    EXPECT_LT(locked->insertFrames(-1, 10), 0);
    EXPECT_EQ(readBytes(dir / "locked.wav"), rampWav(1, 100));
    int files = 0;
    for (auto& e : fs::directory_iterator(dir.path()))
        files += e.is_regular_file() && !e.is_symlink();
    EXPECT_EQ(files, 1);  // locked.wav; no scratch file
}

TEST(AudioDescription, ChannelConversionOfSixteenBitFiles) {
    TempDir dir;
    RiffBuilder b;
    b.chunk("fmt ", RiffBuilder::fmt(1, 2, 44100, 16));
    b.chunk("data", RiffBuilder::shorts({32767, 32767, -32768, -32768, 100, 300}));
    b.chunk("note", {'k', 'e', 'e', 'p'});
    writeBytes(dir / "s.wav", b.finish());
    auto d = TWAVdescription::create(dir / "s.wav");
    ASSERT_TRUE(d);
    // An already stereo file is refused with -2.
    EXPECT_EQ(d->convertToStereo16Bit(1, 1), -2);
    // Each pair is summed at half gain: (32767 + 32767) / 2 = 32767, the two -32768 samples come
    // out as -32767, and (100 + 300) / 2 = 200.
    ASSERT_EQ(d->convertToMono16Bit(0.5, 0.5), 0);
    auto mono = TWAVdescription::create(dir / "s.wav");
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(readShorts(*mono), (std::vector<int16_t>{32767, -32767, 200}));
    // The unrelated "note" chunk survives the rewrite.
    EXPECT_TRUE(mono->findChunk(iffId("note")));
    ASSERT_EQ(mono->convertToStereo16Bit(1.0, -0.5), 0);
    auto stereo = TWAVdescription::create(dir / "s.wav");
    // Gains 1.0 and -0.5 give 32767 and -16383.5 → -16384 for the first frame, and 200 and -100
    // for the last.
    EXPECT_EQ(readShorts(*stereo), (std::vector<int16_t>{32767, -16384, -32767, 16384, 200, -100}));
    // 3 stereo frames make 12 bytes of data, and the kept note chunk adds 8 + 4 bytes.
    EXPECT_EQ(readBytes(dir / "s.wav").size(), 44u + 12u + 12u);
}

TEST(AudioDescription, CopyOverFramesReplacesAndMixes) {
    TempDir dir;
    writeBytes(dir / "src.wav", rampWav(1, 10));
    RiffBuilder b;
    b.chunk("fmt ", RiffBuilder::fmt(1, 2, 44100, 16));
    b.chunk("data", RiffBuilder::shorts({30000, 5, 30000, 5}));
    writeBytes(dir / "dst.wav", b.finish());
    auto src = TWAVdescription::create(dir / "src.wav");
    auto dst = TWAVdescription::create(dir / "dst.wav");
    ASSERT_TRUE(src && dst);
    // Mono into the right channel only, from frame 1, growing the file.
    EXPECT_EQ(dst->copyoverframes(2, 4, 1, 1, -1, -1, src.get()), 1);
    // The mono source values 2, 3 and 4 land in the right channel of frames 1 to 3; the file
    // grows, and the new left samples are silent.
    EXPECT_EQ(readShorts(*dst), (std::vector<int16_t>{30000, 5, 30000, 2, 0, 3, 0, 4}));
    // Mixing clips at ±32,767.
    EXPECT_EQ(dst->copyoverframes(0, 0, 0, 2, 10000.0, 1.0, src.get()), 1);  // adds 0
    EXPECT_EQ(dst->copyoverframes(9, 9, 0, 0, 1000.0, 1.0, src.get()), 1);
    // A mix that goes past the top of the range leaves 32,767 in the first sample.
    EXPECT_EQ(readShorts(*dst)[0], 32767);
    EXPECT_EQ(dst->copyoverframes(0, 20, 0, 0, -1, -1, src.get()), -2);  // source too short
}

TEST(AudioDescription, ThirtyTwoBitIntegerReadsAsFloat) {
    TempDir dir;
    RiffBuilder b;
    b.chunk("fmt ", RiffBuilder::fmt(1, 1, 44100, 32));
    // As signed 32-bit integers these are 2^30 and -2^30, which divided by 2^31 give 0.5 and -0.5.
    b.chunk("data", {0, 0, 0, 0x40, 0, 0, 0, 0xC0});
    writeBytes(dir / "i32.wav", b.finish());
    auto d = TWAVdescription::create(dir / "i32.wav");
    std::vector<float> lr;
    ASSERT_TRUE(readFloats(*d, lr));
    EXPECT_EQ(lr, (std::vector<float>{0.5f, -0.5f}));
}

TEST(AudioDescription, AiffReadsBigEndianSamples) {
    TempDir dir;
    RiffBuilder b(true, "FORM", "AIFF");
    RiffBuilder comm(true);
    comm.bytes.clear();
    comm.u16(2).u32(2).u16(16).raw({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
    b.chunk("COMM", comm.bytes);
    RiffBuilder ssnd(true);
    ssnd.bytes.clear();
    // The SSND chunk starts with an offset of 0 and a block size of 0, then big-endian samples:
    // 0xFFFF reads as -1 and 0x8000 as -32768.
    ssnd.u32(0).u32(0).u16(1).u16(0xFFFF).u16(0x1234).u16(0x8000);
    b.chunk("SSND", ssnd.bytes);
    writeBytes(dir / "a.aiff", b.finish());
    auto d = TAIFdescription::create(dir / "a.aiff");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->sampleRate(), 44100);
    EXPECT_TRUE(d->bigEndian());
    EXPECT_EQ(d->totalFrames(), 2);
    EXPECT_EQ(readShorts(*d), (std::vector<int16_t>{1, -1, 0x1234, -32768}));
}

// The case that showed it: the SSND chunk's offset field was ignored, so a
// file whose samples start after some bytes read wrong throughout. The
// samples must be those libsndfile reads.
TEST(AudioDescription, AiffSamplesStartAtTheSsndOffset) {
    TempDir dir;
    for (const uint32_t offset : {0u, 4u, 6u}) {
        SCOPED_TRACE(offset);
        RiffBuilder b(true, "FORM", "AIFF");
        RiffBuilder comm(true);
        comm.bytes.clear();
        comm.u16(2).u32(3).u16(16).raw({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
        b.chunk("COMM", comm.bytes);
        RiffBuilder ssnd(true);
        ssnd.bytes.clear();
        // The offset field says how many filler bytes come before the samples; each filler byte is
        // 0x7F.
        ssnd.u32(offset).u32(0);
        for (uint32_t i = 0; i < offset; ++i)
            ssnd.raw({0x7F});  // not samples
        // The last pair is 300 and 0xFED4, which reads as -300.
        ssnd.u16(1).u16(0xFFFF).u16(0x1234).u16(0x8000).u16(300).u16(0xFED4);
        b.chunk("SSND", ssnd.bytes);
        const auto path = dir / ("offset" + std::to_string(offset) + ".aiff");
        writeBytes(path, b.finish());

        auto d = TAIFdescription::create(path);
        ASSERT_TRUE(d);
        // The data byte count covers the 6 samples only, not the 8-byte offset and block fields or
        // the filler.
        EXPECT_EQ(d->dataBytes(), 12);
        const std::vector<int16_t> ours = readShorts(*d);
        SF_INFO info{};
        SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
        ASSERT_TRUE(f) << sf_strerror(nullptr);
        // libsndfile reads the same file independently, and both results must match sample for
        // sample.
        std::vector<int16_t> theirs(size_t(info.frames * info.channels));
        EXPECT_EQ(sf_read_short(f, theirs.data(), sf_count_t(theirs.size())),
                  sf_count_t(theirs.size()));
        sf_close(f);
        EXPECT_EQ(ours, theirs);
        EXPECT_EQ(ours, (std::vector<int16_t>{1, -1, 0x1234, -32768, 300, -300}));
    }
}

// Hostile files: a clear code or a refusal, never a crash or a huge allocation.
TEST(AudioDescription, HostileFilesAreRefusedCleanly) {
    TempDir dir;
    auto fmtOk = RiffBuilder::fmt(1, 2, 44100, 16);
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    cases.push_back({"empty", {}});
    cases.push_back({"three bytes", {'R', 'I', 'F'}});
    cases.push_back({"not riff", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 0, 0, 0, 0}});
    {
        RiffBuilder b;
        b.chunk("fmt ", fmtOk).chunk("LIST", {1, 2}, 0xFFFFFFF0u);
        cases.push_back({"chunk size past the end", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", fmtOk).chunk("data", {1, 2, 3, 4}, 0xFFFFFFFFu);
        cases.push_back({"data larger than the file", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", RiffBuilder::fmt(1, 0, 44100, 16, 0)).chunk("data", {1, 2, 3, 4});
        cases.push_back({"zero channels", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", RiffBuilder::fmt(1, 2, 44100, 16, 1)).chunk("data", {1, 2, 3, 4, 5});
        cases.push_back({"block align that does not fit", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", {1, 0}).chunk("data", {1, 2, 3, 4});
        cases.push_back({"two-byte format", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", RiffBuilder::fmt(1, 2, 0, 12)).chunk("data", {1, 2, 3, 4});
        cases.push_back({"zero rate, 12 bits", b.finish()});
    }
    {
        RiffBuilder b;
        b.chunk("fmt ", fmtOk);
        auto bytes = b.finish();
        // A RIFF size of 0xFFFFFFFF with no data chunk checks that the declared size does not
        // drive the amount read or allocated.
        bytes[4] = bytes[5] = bytes[6] = bytes[7] = 0xFF;
        cases.push_back({"no data chunk, huge RIFF size", bytes});
    }
    for (const auto& [name, bytes] : cases) {
        const auto path = dir / "hostile.wav";
        writeBytes(path, bytes);
        auto d = std::make_unique<TWAVdescription>();
        const int r = d->ReadAudioFile(path);
        std::vector<float> lr;
        const bool got = readFloats(*d, lr);
        // A negative open result must also make reading fail.
        if (r < 0) {
            EXPECT_FALSE(got) << name;
        }
        // At 4 bytes per float, the samples returned can never exceed the bytes that were in the
        // file.
        EXPECT_LE(lr.size() * 4, bytes.size()) << name;
        EXPECT_GE(d->totalFrames(), 0) << name;
        EXPECT_GE(d->audioDuration(), 0.0) << name;
        // Edits on a failed or half-read description must return without crashing; their results
        // are not checked.
        d->insertFrames(0, 1);
        d->convertToMono16Bit(1, 0);
    }
    auto d = std::make_unique<TWAVdescription>();
    // A file that does not exist gives -3.
    EXPECT_EQ(d->ReadAudioFile(dir / "missing.wav"), -3);
}
