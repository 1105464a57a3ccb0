/*
 * Implements the Random generator. The constructor fills four words of state from the seed with
 * successive splitmix64 steps. next advances that state and returns a scrambled word. Every other
 * draw (unit, between, uniform, chance, normal, weighted) is built on next, so the values depend
 * only on the seed and the order of calls. forStream hashes seed and stream separately and folds
 * them into one seed, so each stream can be rebuilt on its own.
 */
#include "tools/random.h"

#include <cmath>
#include <numbers>
#include <numeric>

namespace generator {
namespace {

quint64 splitmix64(quint64& x) {
    quint64 z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

quint64 rotl(quint64 x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(quint64 seed) {
    quint64 x = seed;
    // All four elements take successive outputs from the one running x, rather than each taking
    // the seed itself.
    for (quint64& s : state_) s = splitmix64(x);
}

Random Random::forStream(quint64 seed, quint64 stream) {
    quint64 x = seed ^ 0x5851F42D4C957F2DULL;
    const quint64 a = splitmix64(x);
    quint64 y = stream + 0x2545F4914F6CDD1DULL;
    const quint64 b = splitmix64(y);
    return Random(a ^ rotl(b, 17));
}

quint64 Random::next() {
    const quint64 result = rotl(state_[1] * 5, 7) * 9;
    // t is read from the old state_[1] because state_[1] is overwritten below.
    const quint64 t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

double Random::unit() {
    // The shift keeps the top 53 bits, and the factor is 2^-53, so results lie in [0, 1) in steps
    // of 2^-53.
    return double(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::between(int low, int high) {
    if (high <= low) return low;
    // The span is computed in 64 bits so that high - low + 1 cannot overflow int. For example,
    // between(1, 6) adds 1 to next() % 6, giving 1..6.
    return low + int(next() % quint64(qint64(high) - low + 1));
}

double Random::uniform(double low, double high) {
    return low + (high - low) * unit();
}

bool Random::chance(double probability) {
    return unit() < probability;
}

double Random::normal() {
    // Box–Muller; 1 - unit() is never 0.
    const double u = 1.0 - unit();
    const double v = unit();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * v);
}

std::size_t Random::weighted(const std::vector<double>& weights) {
    const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
    double r = unit() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        // Example: weights {1, 3}, total 4, r = 2.5. It is not below 1, so r becomes 1.5, which is
        // below 3, and the result is index 1.
        if (r < weights[i]) return i;
        r -= weights[i];
    }
    return weights.size() - 1;
}

}  // namespace generator
