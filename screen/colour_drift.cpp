#include "screen/colour_drift.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "screen/cximage.h"

namespace tw {
namespace {

// Below this range of levels in a channel the gamma is not told apart from
// the shift.
constexpr double kGammaRange = 32;
constexpr double kGammaLow = 0.8;
constexpr double kGammaHigh = 1.25;
constexpr double kGammaStep = 0.005;
// The fit's root-mean-square miss above which the pixels are not the
// template's element under a drift.
constexpr double kMaxMiss = 4.0;
constexpr int kMinPairs = 12;
constexpr double kSlightShift = 2.0;
// How much closer than the pixels as shown a fitted drift must bring them.
constexpr double kClearGain = 1.5;
constexpr double kSlightGamma = 0.02;

double Curve(double v, double gamma) { return 255.0 * std::pow(v / 255.0, gamma); }

struct Fit {
    double gamma = 1.0;
    double shift[3] = {0, 0, 0};
    bool ok = false;
};

// One gamma for the three channels (a display's or a colour profile's
// curve), a shift for each: the wood of the frame spans a narrow range of
// levels in each channel, where a gamma and a shift of one channel are hard
// to tell apart, but a wide one over the three.
Fit FitDrift(const std::vector<std::pair<double, double>> (&pairs)[3]) {
    Fit best;
    double low = 255;
    double high = 0;
    for (const auto& channel : pairs) {
        if (static_cast<int>(channel.size()) < kMinPairs) return best;
        for (const auto& [t, c] : channel) {
            low = std::min(low, t);
            high = std::max(high, t);
        }
    }
    const bool gammaToo = high - low >= kGammaRange;
    double bestMiss = 1e300;
    std::size_t count = 0;
    for (const auto& channel : pairs) count += channel.size();
    const double from = gammaToo ? kGammaLow : 1.0;
    const double to = gammaToo ? kGammaHigh : 1.0;
    for (double g = from; g <= to + 1e-9; g += kGammaStep) {
        Fit trial{g, {0, 0, 0}, true};
        double miss = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            double sum = 0;
            for (const auto& [t, c] : pairs[i]) sum += c - Curve(t, g);
            trial.shift[i] = sum / static_cast<double>(pairs[i].size());
            for (const auto& [t, c] : pairs[i]) {
                const double d = c - Curve(t, g) - trial.shift[i];
                miss += d * d;
            }
        }
        if (miss < bestMiss) {
            bestMiss = miss;
            best = trial;
        }
    }
    const double rms = std::sqrt(bestMiss / static_cast<double>(count));
    // A drift the pixels do not clearly show (noise, smoothing) is none.
    double missAsShown = 0;
    for (const auto& channel : pairs) {
        for (const auto& [t, c] : channel) missAsShown += (c - t) * (c - t);
    }
    if (std::sqrt(missAsShown / static_cast<double>(count)) < rms + kClearGain) best = Fit{1.0, {0, 0, 0}, true};
    for (const double shift : best.shift) {
        if (std::abs(shift) > 2.0 * kMaxColourShift) best.ok = false;
    }
    if (rms > kMaxMiss) best.ok = false;
    return best;
}

}  // namespace

ColourDrift ColourDrift::Estimate(const PixelRows& seen, const CxImage& templ, bool smoothed) {
    ColourDrift drift;
    const PixelRows t = RowsOf(templ);
    if (t.Empty() || seen.Empty() || seen.Width() != t.Width() || seen.Height() != t.Height()) return drift;
    // The means of 3 x 3 blocks are compared, not single pixels: a picture
    // resampled from another display scale is smoothed by up to a pixel, and
    // a block mean keeps through that what a pixel of a textured template
    // does not.
    auto blockMean = [](const PixelRows& rows, int32_t x, int32_t y, int channel) {
        int sum = 0;
        for (int32_t dy = -1; dy <= 1; ++dy) {
            const uint8_t* row = rows.Row(y + dy);
            for (int32_t dx = -1; dx <= 1; ++dx) sum += row[3 * static_cast<std::size_t>(x + dx) + channel];
        }
        return sum / 9.0;
    };
    std::vector<std::pair<double, double>> pairs[3];
    for (int32_t y = 1; y + 1 < t.Height(); ++y) {
        for (int32_t x = 1; x + 1 < t.Width(); ++x) {
            for (int i = 0; i < 3; ++i) {
                const double c = blockMean(seen, x, y, i);
                // A clamped level tells only that the drift went past the end.
                if (c < 1.0 || c > 254.0) continue;
                pairs[i].emplace_back(blockMean(t, x, y, i), c);
            }
        }
    }
    Fit fit;
    if (!smoothed) {
        fit = FitDrift(pairs);
    } else {
        // Drawn at another scale the page's texture is not the template's
        // pixel for pixel, only on average: the shift of each channel's mean
        // is all that tells.
        fit.ok = true;
        for (std::size_t i = 0; i < 3; ++i) {
            double sum = 0;
            for (const auto& [page, c] : pairs[i]) sum += c - page;
            fit.shift[i] = pairs[i].empty() ? 0.0 : sum / static_cast<double>(pairs[i].size());
            if (static_cast<int>(pairs[i].size()) < kMinPairs || std::abs(fit.shift[i]) > 2.0 * kMaxColourShift) {
                fit.ok = false;
            }
        }
    }
    if (!fit.ok) return drift;
    bool slight = std::abs(fit.gamma - 1.0) < kSlightGamma;
    for (const double shift : fit.shift) slight = slight && std::abs(shift) < kSlightShift;
    // What smoothing and rounding leave on a page without drift is not
    // undone: nothing then costs a pass over the pixels.
    if (slight) return drift;
    for (int i = 0; i < 3; ++i) {
        auto& undo = drift.undo_[static_cast<std::size_t>(i)];
        for (int v = 0; v < 256; ++v) {
            const double level = std::clamp((v - fit.shift[i]) / 255.0, 0.0, 1.0);
            const auto u = static_cast<int>(std::lround(255.0 * std::pow(level, 1.0 / fit.gamma)));
            undo[static_cast<std::size_t>(v)] = static_cast<uint8_t>(std::clamp(u, 0, 255));
            if (undo[static_cast<std::size_t>(v)] != v) drift.identity_ = false;
        }
        // The ends stand for the page's ends: black and white beyond the
        // shift are clamped on the screen, and most of them are plain black
        // or white on the page.
        undo[0] = 0;
        undo[255] = 255;
    }
    return drift;
}

ColourDrift ColourDrift::Then(const ColourDrift& more) const {
    if (more.identity_) return *this;
    if (identity_) return more;
    ColourDrift both;
    both.identity_ = true;
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t v = 0; v < 256; ++v) {
            both.undo_[i][v] = more.undo_[i][undo_[i][v]];
            if (both.undo_[i][v] != v) both.identity_ = false;
        }
    }
    return both;
}

void ColourDrift::Apply(CxImage& picture) const {
    if (identity_ || picture.BitsPerPixel() != 24 || picture.HasPalette()) return;
    const std::size_t bytes = 3 * static_cast<std::size_t>(picture.Width());
    const uint8_t* b = undo_[0].data();
    const uint8_t* g = undo_[1].data();
    const uint8_t* r = undo_[2].data();
    for (int32_t y = 0; y < picture.Height(); ++y) {
        uint8_t* row = picture.Rows(y);
        for (std::size_t i = 0; i < bytes; i += 3) {
            row[i] = b[row[i]];
            row[i + 1] = g[row[i + 1]];
            row[i + 2] = r[row[i + 2]];
        }
    }
}

}  // namespace tw
