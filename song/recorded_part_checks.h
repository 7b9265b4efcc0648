// The installation checks of the recorded-part libraries behind the Verify
// command: every LiveLayers part has its ST2 phrase file and its audio
// folder (and its .xt2 file where it needs one), and no converted WAV file is
// older than the WMA file it came from. Lines go to the report slCheckBt0.
#pragma once

#include <cstdint>
#include <string>

class TStringList8;

// The report the Verify command saves; the checks only append to it.
extern TStringList8* slCheckBt0;

// The size of the ST2 header read here.
inline constexpr int32_t kST2HeaderSize = 11112;

// The stretch type of the part's ST2 header, or -1 when the file is missing,
// empty or shorter than the header.
int32_t GetBt0TypeFromST2(const std::string& st2Name, bool errorIfXt2Missing);
// The WAV/WMA date check over a library folder; returns 0.
int32_t CheckBt0(const std::string& startingPath, int32_t& problemCount, bool isWAV);
// The installation check of all LiveLayers parts; returns true.
bool CheckBt0St2(int32_t& problemCount);
// Days by which file1 was written after file2 (halves to even); 0 when
// either is missing.
int32_t DaysNewer(const std::string& file1, const std::string& file2);
