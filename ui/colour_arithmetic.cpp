/*
 * Implements the per-channel colour maths on colours whose low three bytes are red, green and
 * blue. Most functions hand a channel lambda to perChannel, which calls it once per channel getter
 * and packs the results into bytes 0 to 2, so those results carry a zero fourth byte.
 * overlayColors and multiplyColors copy the bottom colour's fourth byte back afterwards. DimColor,
 * AutoDimColor and gradientSteps all reduce to the weighted BlendColors.
 */
#include "ui/colour_arithmetic.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kBlack = 0;

using Channel = uint8_t (*)(TColor);
constexpr Channel kChannels[3] = {ColorR, ColorG, ColorB};

// Builds a colour channel by channel from f(channel index, getter).
template <typename F>
TColor perChannel(F f) {
    TColor out = 0;
    for (int i = 0; i < 3; ++i) {
        out |= TColor(f(kChannels[i]) & 0xFF) << (8 * i);
    }
    return out;
}

}  // namespace

uint32_t BGRAtoRGBA(uint32_t bgra) {
    // Swaps bytes 0 and 2 and keeps bytes 1 and 3: 0x11223344 becomes 0x11443322.
    return (bgra & 0xFF00FF00u) | ((bgra & 0xFF) << 16) | ((bgra >> 16) & 0xFF);
}

TColor RGBtoRGB(TColorRecBGR rgb) {
    return RGBColor(rgb.r, rgb.g, rgb.b);
}

TColor BlendColors(TColor colA, TColor colB, float fa, float fb) {
    // The weights are not normalised and only the top is clamped: channels 100 and 200 at 0.5 each
    // give 150, while weights summing above one saturate at 255.
    return perChannel([&](Channel ch) {
        // nearbyint rounds halves to even in the default rounding mode.
        double v = std::nearbyint(double(ch(colA)) * double(fa) + double(ch(colB)) * double(fb));
        return uint32_t(std::min(255.0, v));
    });
}

TColor BlendColors(TColor colA, TColor colB) {
    // Each channel is halved before adding, so odd bits are lost: 255 and 255 give 254.
    return perChannel([&](Channel ch) { return uint32_t((ch(colA) >> 1) + (ch(colB) >> 1)); });
}

TColor overlayColors(TColor clrTop, TColor clrBot, uint8_t alphaTop) {
    const uint32_t a = alphaTop;
    TColor rgb = perChannel([&](Channel ch) {
        uint32_t T = uint32_t(ch(clrTop)) * 256, B = uint32_t(ch(clrBot)) * 256;
        // Channels are scaled by 256; a bottom channel of 128 or more takes the screen-like
        // branch, a darker one the doubled multiply branch.
        uint32_t o = ch(clrBot) >= 128
                         ? uint32_t((uint64_t(T) * 2 * (65280 - B)) >> 16) + 2 * B - 65280
                         : uint32_t((uint64_t(T) * 2 * B) >> 16);
        // Mixes the scaled bottom with the overlay by alphaTop out of 255; the shift by 16 removes
        // both the 256 scale and the alpha factor.
        return (B * (255 - a) + o * a) >> 16;
    });
    return rgb | (clrBot & 0xFF000000u);
}

TColor multiplyColors(TColor clrTop, TColor clrBot, uint8_t alphaTop) {
    const uint32_t a = alphaTop;
    TColor rgb = perChannel([&](Channel ch) {
        uint32_t t = ch(clrTop), b = ch(clrBot);
        uint32_t m = (b * t) >> 8;
        return (b * (255 - a) + m * a) >> 8;
    });
    return rgb | (clrBot & 0xFF000000u);
}

TColor desaturateColor(TColor clr) {
    uint8_t lo = std::min({ColorR(clr), ColorG(clr), ColorB(clr)});
    uint8_t hi = std::max({ColorR(clr), ColorG(clr), ColorB(clr)});
    // Grey at the midpoint of the smallest and largest channel: (200, 100, 0) becomes grey 100.
    uint8_t l = uint8_t((lo + hi) >> 1);
    return RGBColor(l, l, l);
}

TColor desaturateColor(TColor clr, uint8_t amount) {
    TColor d = desaturateColor(clr);
    return perChannel([&](Channel ch) {
        // amount weights the grey and 255 - amount the original, over 256, so 255 gives nearly the
        // grey.
        return (uint32_t(ch(d)) * amount + uint32_t(ch(clr)) * (255 - amount)) >> 8;
    });
}

TColor DimColor(TColor colA, float ratio) {
    float r = std::clamp(ratio, 0.0f, 2.0f);
    // Below 1 mixes toward black, above 1 toward white: channel 200 at 0.5 gives 100, at 1.5 gives
    // 227.5, rounded to 228.
    if (r > 1) {
        float f = r - 1;
        return BlendColors(colA, kWhite, 1 - f, f);
    }
    return BlendColors(colA, kBlack, r, 1 - r);
}

TColor AutoDimColor(TColor c2, float ratio) {
    float r = std::clamp(ratio, 0.0f, 2.0f);
    int avg = (ColorR(c2) + ColorG(c2) + ColorB(c2)) / 3;
    bool light = avg >= 128;
    if ((light && r > 1) || (!light && r < 1)) {
        // Mirrors the ratio around 1 so a light colour is only darkened and a dark one only
        // lightened: 1.3 on a light colour becomes 0.7.
        r = 2 - r;
    }
    return DimColor(c2, r);
}

std::vector<TColor> gradientSteps(TColor colA, TColor colB, int n) {
    std::vector<TColor> out;
    if (n <= 0) {
        return out;
    }
    out.reserve(n);
    // n = 3 gives weights 0, 0.5 and 1.
    float step = n > 1 ? float(1.0 / (n - 1)) : 0.0f;
    float f = n > 1 ? 0.0f : 0.5f;
    for (int i = 0; i < n; ++i) {
        out.push_back(BlendColors(colA, colB, 1 - f, f));
        f = float(double(f) + double(step));
    }
    return out;
}

double fitRect(JvPoint dimensions, JvPoint bounds) {
    if (dimensions.x < 1 || dimensions.y < 1 || bounds.x < 1 || bounds.y < 1) {
        return 0;
    }
    // The scale that fits dimensions inside bounds, keeping the aspect, set by the tighter side:
    // 200 x 100 into 100 x 100 gives 0.5.
    double dimAspect = double(dimensions.x) / dimensions.y;
    double boundAspect = double(bounds.x) / bounds.y;
    return dimAspect > boundAspect ? double(bounds.x) / dimensions.x
                                   : double(bounds.y) / dimensions.y;
}

StretchSlices horizontalStretchSlices(int srcWidth, int srcHeight, JvRect destRect,
                                      int middlePixels) {
    StretchSlices s;
    // The odd pixel left beside the middle goes to the right cap: width 21 with a middle of 4
    // gives caps of 8 and 9.
    int c = (srcWidth - middlePixels) / 2;
    s.srcLeft = {0, 0, c, srcHeight};
    s.srcMiddle = {c, 0, c + middlePixels, srcHeight};
    s.srcRight = {c + middlePixels, 0, srcWidth, srcHeight};
    int rightCap = s.srcRight.width();
    s.dstLeft = {destRect.left, destRect.top, destRect.left + c, destRect.bottom};
    s.dstRight = {destRect.right - rightCap, destRect.top, destRect.right, destRect.bottom};
    // A destination narrower than both caps keeps the caps and drops the middle.
    s.dstMiddle = {s.dstLeft.right, destRect.top, std::max(s.dstLeft.right, s.dstRight.left),
                   destRect.bottom};
    return s;
}
