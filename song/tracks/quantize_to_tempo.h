// Re-timing a melody or soloist track from the feel it was played with
// (lateness behind the beat, position of the off-beat eighths, at a tempo)
// to a desired feel. The measured and desired values live in NewVar.Q2T;
// callers set it up here, change the desired values and run the pass.
#pragma once

#include <cstdint>
#include <string>

// Measures the track into Q2T. With autoDetect, IsDouble and Straight start
// from the arguments and the measurement may change them.
void Q2TCalculateData(uint8_t aTrackNum, uint8_t aIsDouble, bool aStraight,
                      bool AutoDetectStraightandIsDouble);
// Measures, then describes the measurement (at most 255 characters).
std::string Q2TString(uint8_t aTrackNum, uint8_t aIsDouble, bool AutoDetectStraightandIsDouble);
// Q2T for a quantize at the song tempo that changes nothing until the
// caller sets the desired values; TheString gets the statistics, cut to
// max_len characters.
void xQ2TSetup(uint8_t aTrackNum, std::string& TheString, int32_t max_len, bool aStraight,
               bool AutoDetectStraightandIsDouble);
// The pass over events StartCount .. EndCount - 1 (EndCount 0: to the end),
// NumTimes times (0 counts as 1).
void xQuantizeToTempo(uint8_t aTrackNUM, uint8_t NumTimes, uint16_t StartCount, uint16_t EndCount,
                      bool ToStraight, bool CalcStatistics);
void Q2TQuantizeStraightToSwing(uint8_t aTrackNum);
void Q2TQuantizeSwingToStraight(uint8_t aTrackNum);

// Re-times a range of a generated soloist phrase from the feel stored with
// its riff to the song's feel.
struct ST2QuantizeRequest {
    uint8_t track = 6;
    int16_t oldTempo = 120;
    bool oldStraight = false;
    int16_t cur8ths = 60;
    int16_t curLateness = 0;
    uint8_t beatVelocity = 0;
    uint8_t offBeatVelocity = 0;
    int16_t beatDuration = 0;
    int16_t offBeatDuration = 0;
    int16_t legatoBoost = 0;
    int16_t increaseLateness = 0;
    int16_t instrumentTimbreIncreaseLateness = 0;
    int16_t increase8ths = 0;
    int16_t newTempo = 120;
    bool newStraight = false;
    uint8_t isDouble = 1;
    uint16_t startCount = 0;
    uint16_t endCount = 0;
    bool soloistMode = true;
};
void ST2_Q2TQuantizeOldToNew(const ST2QuantizeRequest& r);
// The current soloist riff file keeps its own feel.
bool ThisST2HardWiredToQuantizeBasedOnItsOwnSetttings();

// Half time: halves a tempo above 120, or doubles one below 190.
void ChangeTempoReduced(bool IsReduced);
void Q2TQuantizeReduced(uint8_t aTrackNum, bool IsReduced, bool MessWithTempo);

// After the user changed a value of the quantize dialog: the track MELX is
// measured again with the current feel, the legato change follows the
// tempos, the desired feel follows the desired spacing (unless the change
// came from the feel itself, FeelOrigin), and the desired lateness and
// spacing become the table values of the new tempo and feel. The statistics
// are cut to max_len characters.
void Q2TCalculateDesiredLatenessandDesired8ths(bool FeelOrigin, bool QuantizeModeIsMEL,
                                               std::string& TheStatsString, int32_t max_len);
