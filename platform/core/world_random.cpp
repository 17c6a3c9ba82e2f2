/*
 * Advances one 64-bit state and scrambles it into each number, so a seed fixes the whole sequence.
 */
#include "platform/core/world.h"

namespace eng {

void World::randomize(uint64_t seed) { rng_ = seed; }

uint64_t World::random_u64() {
    // splitmix64: small, fast and the same everywhere.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeping 53 bits makes the conversion to double exact, so the fraction stays below 1.
double World::random(double n) { return static_cast<double>(random_u64() >> 11) * 0x1.0p-53 * n; }

int64_t World::irandom(int64_t n) {
    // Returns before drawing, so the sequence does not advance.
    if (n <= 0) return 0;
    return static_cast<int64_t>(random_u64() % static_cast<uint64_t>(n + 1));
}

} // namespace eng
