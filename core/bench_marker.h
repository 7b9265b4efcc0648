// Timing of a repeated piece of work: `signIn` and `signOut` bracket it, and
// after every `samplesPerReport` samples the statistics go to the callback
// and a new cycle starts. Its class functions are the program's nanosecond
// and microsecond clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TBenchMarker {
  public:
    using Callback = std::function<void(TBenchMarker& sender)>;

    // Without a callback the (empty) millisecond report is used.
    TBenchMarker(Callback callback, int32_t samplesPerReport, std::string reportHeader);
    virtual ~TBenchMarker() = default;
    TBenchMarker(const TBenchMarker&) = delete;
    TBenchMarker& operator=(const TBenchMarker&) = delete;

    static uint64_t currentNanoSeconds();
    static uint64_t currentMicroSeconds();

    void reset(bool complete);
    void signIn();
    void signOut();
    void callbackReportMicroseconds(TBenchMarker& sender);
    void callbackReportMilliseconds(TBenchMarker& sender);

    uint64_t prevTime = 0;
    int64_t overallDuration = 0;
    int32_t samplesPerReport = 1;
    Callback callback;
    std::string reportHeader;
    int64_t combinedDuration = 0;
    int32_t lastDuration = 0;
    uint32_t avDuration = 0;
    uint32_t avOverallDuration = 0;
    int32_t loDuration = 0;
    int32_t hiDuration = 0;
    int32_t overallSamples = 0;
    int32_t totalSamples = 0;
};
