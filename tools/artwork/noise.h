// Deterministic integer hashing, value noise and a seeded generator.
//
// Artwork must come out byte for byte the same on every run and machine, so
// all procedural textures use integer arithmetic only.
#pragma once

#include <cstdint>

namespace tw::art {

// A well-mixed 32-bit hash of a lattice point and a seed.
uint32_t Hash2(int32_t x, int32_t y, uint32_t seed);

// Smooth value noise, 0..255. Coordinates are in 1/256 of a lattice cell.
int ValueNoise1(int32_t x256, uint32_t seed);
int ValueNoise2(int32_t x256, int32_t y256, uint32_t seed);

// Splitmix64: a small seeded generator for layouts and game rules.
class Prng {
public:
    explicit Prng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    // Uniform in 0..n-1 (n > 0; 0 for n <= 0).
    int Below(int n);
    // Uniform in lo..hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

private:
    uint64_t state_;
};

}  // namespace tw::art
