// The byte layout of song files (.SG? and .MG?), shared by the song reader
// and writer and by the side-song loader: the version byte, the packed
// settings area with its end marker, the melody and soloist events, the
// record stream of lyrics and data chunks, and the 4-byte trailer. Offsets in
// namespace `linear` index the unpacked settings area.
#pragma once

#include <cstdint>

namespace songfile {

// The version every save writes.
constexpr uint8_t kWrittenVersion = 73;
// Versions 48..79 have a packed settings area; all others are the old
// 768-byte record.
constexpr bool IsSettingsAreaVersion(uint8_t v) {
    return v >= 48 && v <= 79;
}
// Versions that carry the 4-byte trailer.
constexpr bool HasTrailer(uint8_t v) {
    return v >= 67 && v <= 79;
}
// The extended settings ("bells and whistles") are read for these.
constexpr bool HasExtendedSettings(uint8_t v) {
    return v >= 49 && v <= 78;
}

constexpr int32_t kRawArraySize = 10006;
constexpr int32_t kLinearArraySize = 30006;
// Bytes of the unpacked settings area a save fills.
constexpr int32_t kLinearUsed = 21646;
// A packed settings area of this size or more is cut to kCutSettingsArea
// when read, so a save never writes one larger than kMaxSettingsArea.
constexpr int32_t kSettingsAreaLimit = 10000;
constexpr int32_t kCutSettingsArea = 9990;
constexpr int32_t kMaxSettingsArea = kSettingsAreaLimit - 1;
// The decoder stops past these.
constexpr int32_t kDecodeLinearLimit = 30000;
constexpr int32_t kDecodeRawLimit = 10000;

// The end marker of the packed area: A0 B0 C1 (version 69 and below: A0 B0 C0).
constexpr uint8_t kMarker0 = 0xA0;
constexpr uint8_t kMarker1 = 0xB0;
constexpr uint8_t kMarkerNew = 0xC1;
constexpr uint8_t kMarkerOld = 0xC0;
constexpr uint8_t EndMarkerLastByte(uint8_t version) {
    return version > 69 ? kMarkerNew : kMarkerOld;
}

// Events.
constexpr int32_t kEventSize = 12;
constexpr int32_t kEndEventStamp = 0xFFFFF;
// A song track holds at most this many pages of its page size.
constexpr int32_t kTrackPages = 13;
constexpr int32_t kTrailerSize = 4;

// The record stream after the events.
constexpr int32_t kRecordSize = 14;
constexpr uint8_t kLyricRecord = 241;
constexpr uint8_t kChunkRecord = 242;
constexpr uint8_t kLyricEvent = 0;
constexpr uint8_t kLyricTextPiece = 2;
constexpr uint8_t kLyricLastPiece = 3;
// A longer chunk length is taken as this.
constexpr int64_t kChunkLengthCut = 9999001;
// More than this many bytes of records: at most kRecordCountCap records.
constexpr int64_t kManyRecordBytes = 900000;
constexpr int64_t kRecordCountCap = 65000;

// The 768 bytes of the old fixed record that are read.
constexpr int32_t kOldRecordRead = 768;

namespace linear {
constexpr int32_t kVersion = 0;
constexpr int32_t kTitleLength = 1;
constexpr int32_t kTitle = 2;  // 60 characters
constexpr int32_t kTitleMax = 60;
constexpr int32_t kStyleNum = 62;
constexpr int32_t kKeyNum = 63;
constexpr int32_t kTempo = 64;
constexpr int32_t kPartMarker = 65;  // + bar 1..255
// + 4 * (bar - 1) + beat, bars 1..255, beats 1..4
constexpr int32_t kChordType = 320;
constexpr int32_t kCombinedRoot = 1340;  // root + 18 * slash
constexpr int32_t kLoopFlag = 2361;
constexpr int32_t kChorusBegin = 2362;
constexpr int32_t kChorusEnd = 2363;
constexpr int32_t kChoruses = 2364;
constexpr int32_t kVaryMiddle = 2365;
constexpr int32_t kTagExists = 2366;
constexpr int32_t kTagJump = 2367;
constexpr int32_t kTagBegin = 2368;
constexpr int32_t kTagEnd = 2369;
constexpr int32_t kElevens = 2370;   // 4 bytes of 11, not read back
constexpr int32_t kBarStyle = 2374;  // + bar 0..255
constexpr int32_t kBarMeter = 2630;
constexpr int32_t kBarPatch0 = 2886;   // not read back
constexpr int32_t kBarPatch1 = 3142;   // not read back
constexpr int32_t kBarTempo = 3398;    // + 2 * bar, uint16
constexpr int32_t kLyricLines = 3910;  // + 79 * line, lines 0..64
constexpr int32_t kLyricLineSize = 79;
constexpr int32_t kLyricLineMax = 78;
constexpr int32_t kLyricAreaSize = 66 * kLyricLineSize;  // zeroed before the lines
constexpr int32_t kStyleNameMark = 9045;                 // 66: a style name follows
constexpr uint8_t kStyleNameMarkValue = 66;
constexpr int32_t kStyleName = 9046;  // length + 12 characters
constexpr int32_t kStyleNameMax = 12;
constexpr int32_t kMelodyCount = 9327;   // uint16
constexpr int32_t kSavedPatches = 9329;  // 10 bytes
constexpr int32_t kPushes = 9339;        // 256 bars x 4 beats
constexpr int32_t kRests = 10363;
constexpr int32_t kAllowPushesMiddle = 11387;
constexpr int32_t kAllowRestsMiddle = 11388;
constexpr int32_t kAllowRestsLast = 11389;
constexpr int32_t kNoEndingBars = 11390;
constexpr int32_t kNoEmbellish = 11391;
constexpr int32_t kMelodyHarmony = 11392;
constexpr int32_t kThruHarmony = 11393;
constexpr int32_t kRestsFirstChorus = 11394;
constexpr int32_t kTextsMark = 11395;  // 225: the lead-sheet texts follow
constexpr uint8_t kTextsMarkValue = 225;
constexpr int32_t kStyle1 = 11396;  // 36 bytes each
constexpr int32_t kStyle2 = 11432;
constexpr int32_t kComposer1 = 11468;
constexpr int32_t kComposer2 = 11504;
constexpr int32_t kSongCR = 11540;   // 56 bytes
constexpr int32_t kOldEnd = 11596;   // A0 B0 C0 E2
constexpr int32_t kV7Moved = 11599;  // E2: the V7 block is at kV7MarkNew
constexpr uint8_t kV7MovedValue = 0xE2;
constexpr int32_t kV7MarkNew = 11645;
constexpr int32_t kV7MarkOld = 11600;
constexpr uint8_t kV7MarkValue = 119;
constexpr int32_t kV7Size = 10000;
constexpr int32_t kSongYesInV7 = 5149;  // 54 bytes of V7
constexpr int32_t kSongYesSize = 54;

constexpr int32_t ChordIndex(int32_t bar, int32_t beat) {
    return kChordType + 4 * (bar - 1) + beat;
}
constexpr int32_t RootIndex(int32_t bar, int32_t beat) {
    return kCombinedRoot + 4 * (bar - 1) + beat;
}
}  // namespace linear

}  // namespace songfile
