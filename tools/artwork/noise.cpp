/*
 * Hash2 gives each lattice point a fixed value, and the noise functions blend neighbouring points
 * with a smoothed weight. These keep no state, whereas Prng advances its own 64-bit state, so its
 * results depend on the calls made before.
 */
#include "tools/artwork/noise.h"

namespace tw::art {
namespace {

// 3t^2 - 2t^3 on 0..256, result 0..256.
int SmoothStep256(int t) { return t * t * (768 - 2 * t) / 65536; }

// Rounds down for negatives too, where plain division rounds towards zero: -1 gives -1 and -257
// gives -2. This keeps the fraction within a cell at 0..255.
int FloorDiv256(int32_t v) { return v >= 0 ? v / 256 : -((-v + 255) / 256); }

int Lattice(int32_t x, int32_t y, uint32_t seed) { return static_cast<int>(Hash2(x, y, seed) & 0xFF); }

}  // namespace

uint32_t Hash2(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    // Shifts and multiplications carry high bits down into the low ones, which Lattice keeps.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

int ValueNoise1(int32_t x256, uint32_t seed) {
    const int32_t cell = FloorDiv256(x256);
    const int t = SmoothStep256(x256 - cell * 256);
    const int a = Lattice(cell, 0, seed), b = Lattice(cell + 1, 0, seed);
    // With corners 100 and 200, a weight of 128 gives 150.
    return a + (b - a) * t / 256;
}

int ValueNoise2(int32_t x256, int32_t y256, uint32_t seed) {
    const int32_t cx = FloorDiv256(x256), cy = FloorDiv256(y256);
    const int tx = SmoothStep256(x256 - cx * 256), ty = SmoothStep256(y256 - cy * 256);
    const int a = Lattice(cx, cy, seed), b = Lattice(cx + 1, cy, seed);
    const int c = Lattice(cx, cy + 1, seed), d = Lattice(cx + 1, cy + 1, seed);
    // Blends along x on both edges of the cell, then along y between them.
    const int top = a + (b - a) * tx / 256;
    const int bottom = c + (d - c) * tx / 256;
    return top + (bottom - top) * ty / 256;
}

uint64_t Prng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Prng::Below(int n) {
    // Avoids a division by zero and leaves the state untouched.
    if (n <= 0) return 0;
    return static_cast<int>(Next() % static_cast<uint64_t>(n));
}

}  // namespace tw::art
