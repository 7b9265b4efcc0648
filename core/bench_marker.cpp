/*
 * Implements the timer: the constructor clamps the report size to at least 1, keeps at most 255
 * bytes of the header, clears every statistic, and falls back to the empty millisecond report when
 * no callback is given. `signIn` stores the clock reading. `signOut` measures the gap and updates
 * the cycle and overall figures. Every `samplesPerReport` samples it hands the object to the
 * callback, then clears the cycle figures but keeps the overall ones.
 */
#include "core/bench_marker.h"

#include <algorithm>
#include <climits>

#include "core/text_routines.h"

TBenchMarker::TBenchMarker(Callback cb, int32_t samples, std::string header)
    : samplesPerReport(std::max(samples, 1)), reportHeader(std::move(header).substr(0, 255)) {
    reset(true);
    // The lambda captures `this`; copying is deleted, so the captured pointer stays with this
    // object.
    callback = cb ? std::move(cb) : [this](TBenchMarker& s) { callbackReportMilliseconds(s); };
}

uint64_t TBenchMarker::currentNanoSeconds() {
    return static_cast<uint64_t>(getCurrentNanoSeconds());
}

uint64_t TBenchMarker::currentMicroSeconds() {
    return currentNanoSeconds() / 1000;
}

void TBenchMarker::reset(bool complete) {
    combinedDuration = 0;
    lastDuration = 0;
    // Starting at INT32_MAX lets the first sample's `std::min` replace it.
    loDuration = INT32_MAX;
    hiDuration = 0;
    avDuration = 0;
    totalSamples = 0;
    if (complete) {
        overallSamples = 0;
        overallDuration = 0;
        avOverallDuration = 0;
    }
}

void TBenchMarker::signIn() {
    prevTime = currentNanoSeconds();
}

void TBenchMarker::signOut() {
    // A difference of the low 32 bits: one piece of work stays below ~2.1 s.
    const auto d = static_cast<int32_t>(static_cast<uint32_t>(currentNanoSeconds()) -
                                        static_cast<uint32_t>(prevTime));
    ++totalSamples;
    ++overallSamples;
    lastDuration = d;
    overallDuration += d;
    loDuration = std::min(loDuration, d);
    hiDuration = std::max(hiDuration, d);
    combinedDuration += d;
    // `totalSamples` was just incremented, so it is at least 1. For example, samples of 100 and
    // 300 give a combined 400 and an average of 200.
    avDuration = static_cast<uint32_t>(combinedDuration / totalSamples);
    avOverallDuration = static_cast<uint32_t>(overallDuration / overallSamples);
    // With 10 per report, the callback runs after samples 10, 20 and so on; `reset(false)` leaves
    // the overall sums intact.
    if (totalSamples % samplesPerReport == 0) {
        if (callback)
            callback(*this);
        reset(false);
    }
}

void TBenchMarker::callbackReportMicroseconds(TBenchMarker&) {}

void TBenchMarker::callbackReportMilliseconds(TBenchMarker&) {}
