/*
 * Supplies the building blocks of a 2x sample-rate converter for mono float buffers. Sizes pass in
 * and out as byte counts of four-byte floats, and the routines that change the frame count update
 * them. Polyphase all-pass half-band filters split their input into two all-pass paths whose sum,
 * scaled by half the gain, forms the output. A decimator filters and halves in one pass, and a
 * Hermite interpolator steps through a buffer at an arbitrary rate. TReSampleMono2X picks among
 * these and biquad filters by quality, order and direction. Upsampling zero-stuffs, then fills the
 * gaps with a half-sample all-pass delay and filters; downsampling filters, then drops every
 * second sample.
 */
#include "audio/half_band_filters.h"

#include <algorithm>
#include <cmath>

#include "audio/sample_convert.h"

namespace {

// One table row: a steep flag, the nominal order, and order/2 all-pass coefficients for each of
// the two paths.
struct HalfBandRow {
    bool steep;
    int order;
    double a[6];
    double b[6];
};

// One first-order all-pass section per value; a feeds path A, b path B.
const HalfBandRow kRows[] = {
    {true, 2, {0.23647102099689224}, {0.7145421497126001}},
    {true, 4, {0.12073211751675449, 0.6632020224193995}, {0.3903621872345006, 0.890786832653497}},
    {true,
     6,
     {0.1271414136264853, 0.6528245886369117, 0.9176942834328115},
     {0.40056789819445626, 0.8204163891923343, 0.9763114515836773}},
    {true,
     8,
     {0.07711507983241622, 0.4820706250610472, 0.7968204713315797, 0.9412514277740471},
     {0.2659685265210946, 0.6651041532634957, 0.8841015085506159, 0.9820054141886075}},
    {true,
     10,
     {0.051457617441190984, 0.35978656070567017, 0.6725475931034693, 0.8590884928249939,
      0.9540209867860787},
     {0.18621906251989334, 0.529951372847964, 0.7810257527489514, 0.9141815687605308,
      0.985475023014907}},
    {true,
     12,
     {0.036681502163648017, 0.2746317593794541, 0.5610989697879195, 0.769741833862266,
      0.8922608180038789, 0.962094548378084},
     {0.13654762463195771, 0.42313861743656667, 0.6775400499741616, 0.839889624849638,
      0.9315419599631839, 0.9878163707328971}},
    {false,
     4,
     {0.07986642623635751, 0.5453536510711322},
     {0.28382934487410993, 0.8344118914807379}},
    {false,
     6,
     {0.06029739095712437, 0.4125907203610563, 0.7727156537429234},
     {0.21597144456092948, 0.6043586264658363, 0.9238861386532906}},
    {false,
     8,
     {0.03583278843106211, 0.2720401433964576, 0.5720571972357003, 0.827124761997324},
     {0.1340901419430669, 0.4243248712718685, 0.7062921421386394, 0.9415030941737551}},
    {false,
     10,
     {0.02366831419883467, 0.18989476227180174, 0.43157318062118555, 0.6632020224193995,
      0.860015542499582},
     {0.09056555904993387, 0.3078575723749043, 0.5516782402507934, 0.7652146863779808,
      0.9524772837866754}},
    {false,
     12,
     {0.01677466677723562, 0.13902148819717805, 0.3325011117394731, 0.53766105314488,
      0.7214184024215805, 0.8821858402078155},
     {0.06501319274445962, 0.23094129990840923, 0.4364942348420355, 0.6329609551399348,
      0.8037808679411123, 0.9599687404800694}},
};

// Any other order, steep or not, uses the order-2 row.
const HalfBandRow& rowFor(int order, bool steep) {
    // Matches both order and steepness; for example, order 6 with steep false finds the fourth row
    // from the end.
    for (const HalfBandRow& r : kRows)
        if (r.order == order && r.steep == steep)
            return r;
    return kRows[0];
}

// Coefficients of the seven first-order sections of TDownSampleFilter: indices 1, 3 and 5 form the
// path for even-phase inputs, and 0, 2, 4 and 6 the path for odd-phase inputs.
constexpr double kDownCoefficients[7] = {0.0457281, 0.168088, 0.332501, 0.504486,
                                         0.663202,  0.803781, 0.933856};

}  // namespace

// ---------------------------------------------------------------- buffer routines

void ZeroStuffMonoFloatBuf(const float* in, float* out, int64_t& bytes) {
    const int64_t n = bytes / 4;
    // Runs from the end so in and out can be the same buffer, because writes to 2i and 2i+1 never
    // reach an unread input. Example: bytes 12 (3 samples) becomes 6 samples, bytes 24; the buffer
    // must have room for twice the input.
    for (int64_t i = n - 1; i >= 0; --i) {
        const float v = in[i];
        out[2 * i + 1] = v;
        out[2 * i] = 0.0f;
    }
    bytes = n * 8;
}

void FracDelayInterpolateMonoFloatBuf(float* buffer, double& LastAPIn, double& LastAPOut,
                                      double& LastValForAvg, bool AvgSmoothing, int64_t& bytes) {
    // Treats the buffer as zero-stuffed pairs and fills each even slot from the odd sample through
    // a one-pole all-pass. The all-pass state and the smoothing value persist in the caller's
    // variables across buffers.
    const int64_t pairs = bytes / 8;
    double p = LastValForAvg;
    for (int64_t i = 0; i < pairs; ++i) {
        const double x = buffer[2 * i + 1];
        const double y = (x - LastAPOut) * HalfSampleDelayMul + LastAPIn;
        LastAPOut = y;
        LastAPIn = x;
        // With smoothing, both slots are rewritten as sums scaled by HalfMult: the even slot from
        // the delayed value and the previous input, the odd slot from the input and the delayed
        // value.
        if (AvgSmoothing) {
            buffer[2 * i] = float((y + p) * HalfMult);
            buffer[2 * i + 1] = float((x + y) * HalfMult);
            p = x;
        } else {
            buffer[2 * i] = float(y);
        }
    }
    if (AvgSmoothing && pairs > 0)
        LastValForAvg = p;
}

// Keeps only samples arriving in phase 1, so the output never overtakes the input and in-place use
// works. Example: 5 samples starting in phase 0 yield 2 outputs (bytes 8) and leave DownPhase at 1
// for the next buffer.
void Decimate2XMonoFloatBuf(const float* in, float* out, double& LastValForAvg, int32_t& DownPhase,
                            bool AvgSmoothing, int64_t& bytes) {
    const int64_t n = bytes / 4;
    int64_t written = 0;
    for (int64_t i = 0; i < n; ++i) {
        const double s = in[i];
        if (DownPhase == 1)
            out[written++] = float(AvgSmoothing ? (s + LastValForAvg) * HalfMult : s);
        else
            LastValForAvg = s;
        DownPhase ^= 1;
    }
    bytes = written * 4;
}

// ---------------------------------------------------------------- all-pass cascades

void TAllPassFilter::Reset(double coefficient) {
    // A zero coefficient means keep the current one, which lets the cascade clear state without
    // knowing its coefficients.
    if (coefficient != 0)
        a = coefficient;
    x0 = x1 = x2 = y0 = y1 = y2 = 0;
}

double TAllPassFilter::ProcessSample(double x) {
    x2 = x1;
    x1 = x0;
    x0 = x;
    y2 = y1;
    y1 = y0;
    // Computes y[n] = x[n-2] + a·(x[n] − y[n-2]), an all-pass in z^-2 as used in each branch of a
    // polyphase half-band filter.
    y0 = x2 + (x - y2) * a;
    return y0;
}

TAllPassFilterCascade::TAllPassFilterCascade(const double* coefficients, int count) {
    Reset(coefficients, count, false);
}

void TAllPassFilterCascade::Reset(const double* coefficients, int count, bool resetOnly) {
    if (resetOnly) {
        for (TAllPassFilter& f : allpassfilter)
            f.Reset(0);
        return;
    }
    allpassfilter.clear();
    // At most six sections are built, matching the widest table row; a negative count builds none.
    for (int i = 0; i < std::clamp(count, 0, 6); ++i)
        allpassfilter.emplace_back(coefficients[i]);
}

double TAllPassFilterCascade::ProcessSample(double x) {
    for (TAllPassFilter& f : allpassfilter)
        x = f.ProcessSample(x);
    return x;
}

THalfBandFilter::THalfBandFilter(int order, bool steep, double gain) {
    Reset(order, steep, gain, false);
}

void THalfBandFilter::Reset(int order, bool steep, double gain, bool resetOnly) {
    oldout = 0;
    // A state-only reset needs existing cascades; without them it falls through to a full rebuild
    // from the arguments.
    if (resetOnly && filter_a) {
        filter_a->Reset(nullptr, 0, true);
        filter_b->Reset(nullptr, 0, true);
        return;
    }
    fFilterOrder = uint32_t(order);
    fSteep = steep;
    // Halved because the two all-pass paths are summed and each passes the signal at unity gain.
    fGain = gain * 0.5;
    const HalfBandRow& row = rowFor(order, steep);
    // Order 2 and any unmatched order give a single section per path.
    const int sections = std::max(row.order / 2, 1);
    filter_a = std::make_unique<TAllPassFilterCascade>(row.a, sections);
    filter_b = std::make_unique<TAllPassFilterCascade>(row.b, sections);
}

double THalfBandFilter::ProcessSample(double x) {
    // Path B's output from the previous sample is used, which supplies the one-sample offset
    // between the two branches.
    const double out = (filter_a->ProcessSample(x) + oldout) * fGain;
    oldout = filter_b->ProcessSample(x);
    return out;
}

void THalfBandFilter::ProcessMonoBuffer(float* buffer, int64_t& bytes) {
    for (int64_t i = 0; i < bytes / 4; ++i)
        buffer[i] = float(ProcessSample(buffer[i]));
}

// A full reset only sets the gain and leaves the filter history as it is; a state-only reset
// clears the history and keeps the gain.
template <int N>
void THalfBandFixed<N>::Reset(double gain, bool resetOnly) {
    if (resetOnly) {
        pathA = {};
        pathB = {};
        previousInput = 0;
    } else {
        fGain = gain * 0.5;
    }
}

template <int N>
void THalfBandFixed<N>::FilterMonoFloatBuf(const float* in, float* out, int64_t bytes) {
    // N sections per path pick the steep row of order 2N: N = 1 uses the order-2 row, N = 6 the
    // order-12 row.
    const HalfBandRow& row = rowFor(2 * N, true);
    auto run = [](std::array<Section, N>& path, const double* coefficients, double x) {
        for (int k = 0; k < N; ++k) {
            Section& s = path[size_t(k)];
            const double y = s.x2 + (x - s.y2) * coefficients[k];
            s.x2 = s.x1;
            s.x1 = x;
            s.y2 = s.y1;
            s.y1 = y;
            x = y;
        }
        return x;
    };
    // Writing out[i] only after reading in[i] lets in and out be the same buffer.
    for (int64_t i = 0; i < bytes / 4; ++i) {
        const double s = in[i];
        // Path B runs on the previous input, one sample behind path A.
        const double b = run(pathB, row.b, previousInput);
        const double a = run(pathA, row.a, s);
        previousInput = s;
        out[i] = float((a + b) * fGain);
    }
}

template class THalfBandFixed<1>;
template class THalfBandFixed<6>;

// ---------------------------------------------------------------- decimator

void TDownSampleFilter::Reset(double gain, bool resetOnly) {
    // As with THalfBandFixed, only a state-only reset clears sections and phase; a full reset just
    // sets the gain.
    if (resetOnly) {
        sections = {};
        save_path_1 = 0;
        DownPhase = 0;
    } else {
        fGain = gain * 0.5;
    }
}

void TDownSampleFilter::FilterMonoFloatBuf(const float* in, float* out, int64_t& bytes) {
    auto run = [this](double x, std::initializer_list<int> path) {
        for (int k : path) {
            Section& s = sections[size_t(k)];
            // Each section computes y = a·(x − y_prev) + x_prev, a first-order all-pass run at the
            // decimated rate.
            const double y = kDownCoefficients[k] * (x - s.y) + s.x;
            s.x = x;
            s.y = y;
            x = y;
        }
        return x;
    };
    const int64_t n = bytes / 4;
    int64_t written = 0;
    // The even-phase result is stored and summed with the next odd-phase result, so each output
    // needs two inputs and its index never passes the input index. Example: 6 inputs from phase 0
    // give 3 outputs (bytes 12); an odd count carries a half-finished pair into the next call.
    for (int64_t i = 0; i < n; ++i) {
        if (DownPhase == 0) {
            save_path_1 = run(in[i], {1, 3, 5});
            DownPhase = 1;
        } else {
            const double path0 = run(in[i], {0, 2, 4, 6});
            out[written++] = float((path0 + save_path_1) * fGain);
            DownPhase = 0;
        }
    }
    bytes = written * 4;
}

// ---------------------------------------------------------------- Hermite

void THermite4Interp::ResampleMonoFloatBuf(const float* in, float* out, double SampleInc,
                                           double& FracDbl, int64_t& bytes) {
    const int64_t n = bytes / 4;
    int64_t written = 0;
    if (n <= 0) {
        bytes = 0;
        return;
    }
    // The read position starts at the stored fraction; only the fractional part is kept at the
    // end, so each call indexes its new buffer from 0.
    double pos = FracDbl;
    x_2 = in[0];
    int64_t current = 0;
    for (;;) {
        const int64_t i = int64_t(pos);
        const double f = pos - double(i);
        if (i >= n)
            break;
        // The newest sample enters as x_2, so the value between x_0 and x_1 lags the read index by
        // about two samples.
        if (i != current) {
            current = i;
            x_m1 = x_0;
            x_0 = x_1;
            x_1 = x_2;
            x_2 = in[i];
        }
        // Four-point third-order Hermite interpolation, evaluated in Horner form: f = 0 gives x_0,
        // f = 1 gives x_1.
        const double c = (x_1 - x_m1) * 0.5;
        const double v = x_0 - x_1;
        const double w = c + v;
        const double a = w + v + (x_2 - x_0) * 0.5;
        const double b_neg = w + a;
        out[written++] = float(((a * f - b_neg) * f + c) * f + x_0);
        // Example: 4 inputs, fraction 0, SampleInc 0.5 visit positions 0, 0.5, …, 3.5, giving 8
        // outputs (bytes 32) and a fraction of 0.
        pos += SampleInc;
    }
    x_m1 = x_0;
    x_0 = x_1;
    x_1 = x_2;
    FracDbl = pos - std::floor(pos);
    bytes = written * 4;
}

// ---------------------------------------------------------------- 2x stage

TReSampleMono2X::TReSampleMono2X(int32_t quality, int32_t order, int32_t direction,
                                 double filterScale) {
    Reset(quality, order, direction, filterScale, false);
}

void TReSampleMono2X::Reset(int32_t quality, int32_t order, int32_t direction, double filterScale,
                            bool resetOnly) {
    DownPhase = 0;
    LastAPIn = LastAPOut = LastValForAvg = 0;
    // Clears the phase, the all-pass state and the state of existing filters while keeping the
    // configuration; a full reset discards all filters and rebuilds only those the new settings
    // use.
    if (resetOnly) {
        if (DownSampleFilter)
            DownSampleFilter->Reset(1.0, true);
        if (HalfBand2ndOrderFilt)
            HalfBand2ndOrderFilt->Reset(1.0, true);
        if (HalfBand12thOrderFilt)
            HalfBand12thOrderFilt->Reset(1.0, true);
        for (auto* f :
             {&RBJLopassFilt1, &RBJLopassFilt2, &RBJLopassFilt3, &RBJLopassFilt4, &RBJNotchFilt})
            if (*f)
                (*f)->InitDelays();
        return;
    }
    SRCQuality = std::clamp(quality, 1, 4);
    fResampleOrder = std::max(order, 0);
    fResampleDirection = direction;
    DownSampleFilter.reset();
    HalfBand2ndOrderFilt.reset();
    HalfBand12thOrderFilt.reset();
    for (auto* f :
         {&RBJLopassFilt1, &RBJLopassFilt2, &RBJLopassFilt3, &RBJLopassFilt4, &RBJNotchFilt})
        f->reset();
    // Cutoff halves with each order: at filterScale 1, order 0 gives 12000 Hz and order 1 gives
    // 6000 Hz, with every filter designed at 48000 Hz.
    const double newFc = filterScale * 24000.0 / std::pow(2.0, fResampleOrder + 1);
    auto lowPass = [](std::unique_ptr<TRBJFilt>& slot, double fc, double q, int32_t mode) {
        slot = std::make_unique<TRBJFilt>();
        slot->SetFilter(48000, fc, q, 1.0, mode);
    };
    const bool q4 = SRCQuality == 4, q1 = SRCQuality == 1;
    if (direction < 0) {
        if (fResampleOrder == 0 || q1)
            DownSampleFilter = std::make_unique<TDownSampleFilter>(1.0);
        else if (q4)
            HalfBand2ndOrderFilt = std::make_unique<THalfBand2ndOrderFilter>(1.0);
        else
            lowPass(RBJLopassFilt1, newFc, 0.737, FILTER_MODE_LOPASS);
    } else if (fResampleOrder == 0) {
        if (q4) {
            HalfBand12thOrderFilt = std::make_unique<THalfBand12thOrderFilter>(1.0);
        } else {
            // Quality 1 uses lower cutoff scales and Q; every other quality below 4 takes the
            // second values.
            const double s4 = q1 ? 0.707 : 0.8, q4f = q1 ? 0.707 : 2.64;
            const double s1 = q1 ? 0.36103874099999994 : 0.510663;
            const double s2 = q1 ? 0.524701464 : 0.742152;
            const double s3 = q1 ? 0.605613372 : 0.856596;
            lowPass(RBJNotchFilt, 12000.0, 0.5, FILTER_MODE_NOTCH);
            lowPass(RBJLopassFilt4, newFc * s4, q4f, FILTER_MODE_LOPASS);
            lowPass(RBJLopassFilt1, newFc * s1, 0.6277, FILTER_MODE_LOPASS);
            lowPass(RBJLopassFilt2, newFc * s2, 1.2469, FILTER_MODE_LOPASS);
            lowPass(RBJLopassFilt3, newFc * s3, 3.937, FILTER_MODE_LOPASS);
        }
    } else if (q4) {
        HalfBand2ndOrderFilt = std::make_unique<THalfBand2ndOrderFilter>(1.0);
    } else {
        lowPass(RBJLopassFilt1, newFc, 0.737, FILTER_MODE_LOPASS);
    }
}

void TReSampleMono2X::ProcessMonoBuffer(float* buffer, int64_t& bytes) {
    // Direction 0 or an empty buffer leaves the data and bytes untouched.
    if (fResampleDirection == 0 || bytes <= 0)
        return;
    const bool q4 = SRCQuality == 4, q1 = SRCQuality == 1;
    if (fResampleDirection < 0) {
        AddTinyDCToFloatBuf(buffer, bytes);
        // Order 0 and quality 1 go through the polyphase decimator, which filters and halves in
        // one pass, so Decimate2X is not used on that route.
        if (fResampleOrder == 0) {
            DownSampleFilter->FilterMonoFloatBuf(buffer, buffer, bytes);
            return;
        }
        if (q1) {
            DownSampleFilter->FilterMonoFloatBuf(buffer, buffer, bytes);
            return;
        }
        if (q4)
            HalfBand2ndOrderFilt->FilterMonoFloatBuf(buffer, buffer, bytes);
        else
            RBJLopassFilt1->FilterMonoFloatBuf(buffer, buffer, bytes);
        Decimate2XMonoFloatBuf(buffer, buffer, LastValForAvg, DownPhase, true, bytes);
        return;
    }
    // Upsampling doubles bytes, so the buffer must hold twice the input; the half-sample fill runs
    // without smoothing only for order 0 at quality 4.
    ZeroStuffMonoFloatBuf(buffer, buffer, bytes);
    AddTinyDCToFloatBuf(buffer, bytes);
    FracDelayInterpolateMonoFloatBuf(buffer, LastAPIn, LastAPOut, LastValForAvg,
                                     !(fResampleOrder == 0 && q4), bytes);
    // Only orders 0 and 1 are filtered after the fill; a higher order leaves the interpolated
    // buffer as it is.
    if (fResampleOrder == 0) {
        if (q4) {
            HalfBand12thOrderFilt->FilterMonoFloatBuf(buffer, buffer, bytes);
        } else {
            for (auto* f : {&RBJNotchFilt, &RBJLopassFilt4, &RBJLopassFilt1, &RBJLopassFilt2,
                            &RBJLopassFilt3})
                (*f)->FilterMonoFloatBuf(buffer, buffer, bytes);
        }
    } else if (fResampleOrder == 1) {
        if (q4)
            HalfBand2ndOrderFilt->FilterMonoFloatBuf(buffer, buffer, bytes);
        else
            RBJLopassFilt1->FilterMonoFloatBuf(buffer, buffer, bytes);
    }
}
