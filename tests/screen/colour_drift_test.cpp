#include "screen/colour_drift.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "screen/cximage.h"

namespace tw {
namespace {

// A textured patch of brown levels like the frame's wood (blue 12..65, green
// 25..107, red 44..158), drawn from `seed`.
void Wood(uint32_t seed, CxImage& picture) {
    picture.Create(11, 11, 24, CxImage::kTypeNone);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> level(0, 100);
    for (int32_t y = 0; y < 11; ++y) {
        uint8_t* row = picture.Rows(y);
        for (int32_t x = 0; x < 11; ++x) {
            const int l = level(random);
            row[3 * x] = static_cast<uint8_t>(12 + l * 53 / 100);
            row[3 * x + 1] = static_cast<uint8_t>(25 + l * 82 / 100);
            row[3 * x + 2] = static_cast<uint8_t>(44 + l * 114 / 100);
        }
    }
}

// The picture as a screen with the drift shows it: 255 (v / 255)^gamma +
// shift per channel, rounded and clamped.
void Copy(const CxImage& from, CxImage& to) {
    to.Create(static_cast<uint32_t>(from.Width()), static_cast<uint32_t>(from.Height()), 24, CxImage::kTypeNone);
    for (int32_t y = 0; y < from.Height(); ++y) std::copy(from.Rows(y), from.Rows(y) + 3 * from.Width(), to.Rows(y));
}

void Drifted(const CxImage& page, int shift, double gamma, CxImage& shown) {
    Copy(page, shown);
    for (int32_t y = 0; y < shown.Height(); ++y) {
        uint8_t* row = shown.Rows(y);
        for (int32_t i = 0; i < 3 * shown.Width(); ++i) {
            const auto v = static_cast<int>(std::lround(255.0 * std::pow(row[i] / 255.0, gamma))) + shift;
            row[i] = static_cast<uint8_t>(std::clamp(v, 0, 255));
        }
    }
}

int LargestMiss(const CxImage& a, const CxImage& b) {
    int most = 0;
    for (int32_t y = 0; y < a.Height(); ++y) {
        for (int32_t i = 0; i < 3 * a.Width(); ++i) most = std::max(most, std::abs(a.Rows(y)[i] - b.Rows(y)[i]));
    }
    return most;
}

struct DriftCase {
    int shift;
    double gamma;
};

// Estimated on the wood a template shows, the drift undone leaves every
// pixel of another patch of the same levels within a level of the page's:
// what the tolerances of the reading can take.
TEST(ColourDrift, EstimatedOnTheAnchorAndUndoneToWithinALevel) {
    const DriftCase cases[] = {{8, 1.0}, {-8, 1.0}, {0, 0.9}, {0, 1.1}, {4, 0.95}, {-3, 1.05}};
    CxImage templ;
    Wood(1, templ);
    CxImage other;
    Wood(2, other);
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.shift) + " " + std::to_string(c.gamma));
        CxImage seen;
        Drifted(templ, c.shift, c.gamma, seen);
        const ColourDrift drift = ColourDrift::Estimate(RowsOf(seen), templ, false);
        ASSERT_FALSE(drift.IsIdentity());
        CxImage shown;
        Drifted(other, c.shift, c.gamma, shown);
        EXPECT_GT(LargestMiss(shown, other), 4);
        drift.Apply(shown);
        EXPECT_LE(LargestMiss(shown, other), 1);
    }
}

// Smoothed (resampled from another scale) only the channels' shifts are
// fitted, from their means.
TEST(ColourDrift, OnASmoothedPictureTheShiftOfTheMeans) {
    CxImage templ;
    Wood(3, templ);
    CxImage other;
    Wood(4, other);
    CxImage seen;
    Drifted(other, -8, 1.0, seen);
    const ColourDrift drift = ColourDrift::Estimate(RowsOf(seen), templ, true);
    ASSERT_FALSE(drift.IsIdentity());
    for (int v = 20; v < 200; v += 30) {
        EXPECT_NEAR(drift.Undo(0, static_cast<uint8_t>(v)), v + 8, 2) << v;
        EXPECT_NEAR(drift.Undo(2, static_cast<uint8_t>(v)), v + 8, 2) << v;
    }
}

// No drift, a drift hidden in noise, or pixels of something else: nothing
// is undone (and no pass over the pixels is made).
TEST(ColourDrift, NoneWhereThePixelsShowNone) {
    CxImage templ;
    Wood(5, templ);
    EXPECT_TRUE(ColourDrift::Estimate(RowsOf(templ), templ, false).IsIdentity());
    CxImage noisy;
    Copy(templ, noisy);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-3, 3);
    for (int32_t y = 0; y < noisy.Height(); ++y) {
        for (int32_t i = 0; i < 33; ++i) noisy.Rows(y)[i] = static_cast<uint8_t>(noisy.Rows(y)[i] + noise(random));
    }
    EXPECT_TRUE(ColourDrift::Estimate(RowsOf(noisy), templ, false).IsIdentity());
    CxImage white;
    Copy(templ, white);
    for (int32_t y = 0; y < white.Height(); ++y) std::fill(white.Rows(y), white.Rows(y) + 33, uint8_t{230});
    EXPECT_TRUE(ColourDrift::Estimate(RowsOf(white), templ, false).IsIdentity());
    EXPECT_TRUE(ColourDrift::Estimate(PixelRows{}, templ, false).IsIdentity());
}

// A drift found in two steps (the second on pixels the first corrected)
// undoes as the whole drift does.
TEST(ColourDrift, TwoStepsUndoAsOne) {
    CxImage templ;
    Wood(6, templ);
    CxImage shown;
    Drifted(templ, 8, 1.0, shown);
    CxImage half;
    Drifted(templ, 4, 1.0, half);
    const ColourDrift first = ColourDrift::Estimate(RowsOf(shown), half, false);
    const ColourDrift second = ColourDrift::Estimate(RowsOf(half), templ, false);
    CxImage undone;
    Copy(shown, undone);
    first.Then(second).Apply(undone);
    EXPECT_LE(LargestMiss(undone, templ), 1);
}

}  // namespace
}  // namespace tw
