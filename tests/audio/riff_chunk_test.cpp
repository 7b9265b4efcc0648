/*
 * Checks the RIFF chunk classes against temporary files and in-memory contents. Writing pads
 * odd-sized chunks and extends a file only when allowed, and reading a header loads no more than
 * the file holds. The COMM and fmt accessors respect the chunk's length and byte order. Cue and
 * label lists survive being written and read back, even when a count or a record size inside the
 * data overruns it.
 */
#include "audio/riff_chunk.h"

#include <gtest/gtest.h>

#include <cstring>

#include "audio/audio_file_stream.h"
#include "audio_test_support.h"

using audiotest::readBytes;
using audiotest::TempDir;

TEST(RiffChunk, OddSizedChunkIsPaddedOnDisk) {
    TempDir dir;
    const auto path = dir / "c.bin";
    auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Create);
    const char contents[5] = {'a', 'b', 'c', 'd', 'e'};
    // Five bytes of contents make an odd-sized chunk.
    TRIFFchunk c(iffId("test"), 5, 0, contents, directInt);
    EXPECT_TRUE(c.WriteToFile(stream.get(), true));
    stream.reset();
    const auto bytes = readBytes(path);
    // 8 bytes of header, 5 of contents and one pad byte.
    ASSERT_EQ(bytes.size(), 14u);
    EXPECT_EQ(audiotest::fourcc(bytes, 0), "test");
    EXPECT_EQ(audiotest::le32(bytes, 4), 5u);
    EXPECT_EQ(bytes[13], 0);
}

TEST(RiffChunk, GrowsTheFileOnlyWhenAllowed) {
    TempDir dir;
    const auto path = dir / "c.bin";
    auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Create);
    TRIFFchunk c(iffId("test"), 4, 100, nullptr, directInt);
    // Without leave to grow the file, writing is refused and the empty file stays empty.
    EXPECT_FALSE(c.WriteToFile(stream.get(), false));
    EXPECT_EQ(stream->size(), 0);
    EXPECT_TRUE(c.WriteToFile(stream.get(), true));
    // With 100 as the third argument, the chunk ends at byte 112 = 100 + 8 + 4.
    EXPECT_EQ(stream->size(), 112);
}

TEST(RiffChunk, ReadsAHeaderOnlyWhenEightBytesRemain) {
    TempDir dir;
    const auto path = dir / "c.bin";
    // A header claiming 0x7FFFFFFF bytes, followed by only 2 bytes of data.
    audiotest::writeBytes(path, {'d', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0x7F, 1, 2});
    auto stream = AudioFileStream::open(path, AudioFileStream::Mode::Read);
    auto c = TRIFFchunk::create(*stream, true, directInt);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->chunkSize(), 0x7FFFFFFFu);
    EXPECT_EQ(c->data(), nullptr);  // far larger than the file: not loaded
    // Loading what there is costs only what the file holds.
    EXPECT_TRUE(c->ReadFromFile(*stream));
    EXPECT_EQ(c->dataLength(), 2u);
    stream->seek(4);
    // From offset 4 only 6 bytes remain, short of an 8-byte header, so no chunk is made.
    EXPECT_FALSE(TRIFFchunk::create(*stream, false, directInt));
}

TEST(RiffChunk, CommSampleRateIsEightyBitExtended) {
    TRIFFcomm comm;
    const uint8_t rate44k[10] = {0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0};
    // The rate field is 10 bytes starting at byte 8 of the contents.
    std::memcpy(comm.data() + 8, rate44k, 10);
    EXPECT_EQ(comm.samplerate(), 44100.0);
    EXPECT_TRUE(comm.samplerate(32000));
    const uint8_t rate32k[10] = {0x40, 0x0D, 0xFA, 0x00, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(comm.data() + 8, rate32k, 10));
    EXPECT_EQ(comm.compression(), iffId("NONE"));
    // Big endian numbers.
    comm.channels(2);
    EXPECT_EQ(comm.data()[0], 0);
    EXPECT_EQ(comm.data()[1], 2);
    // Too short for the field: 0 and the setter refuses.
    TRIFFcomm shortComm(iffId("COMM"), 6, 0, nullptr, flipInt);
    EXPECT_EQ(shortComm.bitdepth(), 0);
    EXPECT_FALSE(shortComm.bitdepth(16));
    EXPECT_EQ(shortComm.compression(), iffId("    "));
}

TEST(RiffChunk, ShortFormatChunkIgnoresFieldsBeyondItsEnd) {
    TRIFFfmt full;
    full.pbitdepth(24);
    EXPECT_EQ(full.pbitdepth(), 24);
    // In a 14-byte fmt the field pbitdepth uses lies past the end, so the setter neither stores a
    // value nor lengthens the chunk.
    TRIFFfmt shortFmt(iffId("fmt "), 14, 0, nullptr, directInt);
    shortFmt.pbitdepth(24);
    EXPECT_EQ(shortFmt.pbitdepth(), 0);
    EXPECT_EQ(shortFmt.dataLength(), 14u);
}

TEST(RiffChunk, CueAndLabelListsRoundTrip) {
    TwavcueList cues;
    Twavcue a, b;
    a.cpid = 1;
    a.cstart = 300;
    a.clength = 10;
    a.clabel = "A";
    b.cpid = 2;
    b.cstart = 100;
    b.clabel = "BC";
    cues.add(a);
    cues.add(b);

    TRIFFLIST list(iffId("LIST"), 0, 0, nullptr, directInt);
    ASSERT_TRUE(list.setCueList(cues));
    // 4 for the list type, 56 fixed, then per label 12 plus the text padded to even: "A" takes 2
    // and "BC" takes 4.
    EXPECT_EQ(list.chunkSize(), 4u + 56u + (12u + 2u) + (12u + 4u));
    TRIFFcue cue(iffId("cue "), 0, 0, nullptr, directInt);
    ASSERT_TRUE(cue.setCueList(cues));
    // A 4-byte count plus two 24-byte records.
    EXPECT_EQ(cue.chunkSize(), 52u);

    TwavcueList back;
    ASSERT_TRUE(cue.getCueList(&back));
    // Reading the LIST into a list already filled from the cue chunk still leaves two entries
    // carrying the labels and length.
    ASSERT_TRUE(list.getCueList(&back));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.item(0).cstart, 300);
    EXPECT_EQ(back.item(0).clength, 10);
    EXPECT_EQ(back.item(0).clabel, "A");
    EXPECT_EQ(back.item(1).clabel, "BC");
    EXPECT_EQ(back.item(1).ctype, iffId("rgn ")[0] | ('g' << 8) | ('n' << 16) | (' ' << 24));

    // Sorting by start puts b (100) ahead of a (300).
    back.orderByCueStart();
    EXPECT_EQ(back.item(0).cstart, 100);
}

TEST(RiffChunk, LabelTextIsPaddedToEvenLength) {
    Twavcue c;
    c.clabel = "ABCD";
    // Length plus a terminating zero, rounded up to even: 4 + 1 = 5 becomes 6, and 5 + 1 = 6
    // stays.
    EXPECT_EQ(c.paddedLabelSize(), 6u);
    c.clabel = "ABCDE";
    EXPECT_EQ(c.paddedLabelSize(), 6u);
}

TEST(RiffChunk, HostileCueCountReadsOnlyWhatIsThere) {
    // A count of 0xFFFFFFFF, followed by room for exactly one 24-byte record, so only that record
    // is read.
    uint8_t contents[28] = {0xFF, 0xFF, 0xFF, 0xFF};
    contents[4 + 20] = 7;  // cstart of the one whole record
    TRIFFcue cue(iffId("cue "), sizeof contents, 0, contents, directInt);
    TwavcueList list;
    EXPECT_TRUE(cue.getCueList(&list));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0).cstart, 7);

    // A label record whose size runs past the contents.
    TwavcueList one;
    one.add(Twavcue{});
    // After the list type and 28 zero bytes, a labl record at byte 32 claims 0xFFFF bytes, but
    // only its 4-byte id and 3 text bytes follow; the label keeps the 3 that are there.
    std::vector<uint8_t> adtl(4 + 28 + 12 + 3, 0);
    std::memcpy(adtl.data(), "adtl", 4);
    std::memcpy(adtl.data() + 32, "labl", 4);
    adtl[36] = 0xFF;
    adtl[37] = 0xFF;
    adtl[44] = 'x';
    adtl[45] = 'y';
    adtl[46] = 'z';
    TRIFFLIST list2(iffId("LIST"), uint32_t(adtl.size()), 0, adtl.data(), directInt);
    EXPECT_TRUE(list2.getCueList(&one));
    EXPECT_EQ(one.item(0).clabel, "xyz");
}

TEST(RiffChunk, CompareLevels) {
    const uint8_t x[2] = {1, 2}, y[2] = {1, 3};
    TRIFFchunk a(iffId("data"), 2, 10, x, directInt), b(iffId("data"), 2, 20, x, directInt),
        c(iffId("data"), 2, 10, y, directInt);
    // a and b differ only in the third constructor argument, and a and c only in contents. Levels
    // 2 and 3 ignore that argument, level 3 checks contents, and levels 0 and 4 take the argument
    // into account.
    EXPECT_FALSE(a.compare(b, 0));
    EXPECT_TRUE(a.compare(b, 2));
    EXPECT_TRUE(a.compare(b, 3));
    EXPECT_FALSE(a.compare(b, 4));
    EXPECT_FALSE(a.compare(c, 3));
}
