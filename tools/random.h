#pragma once

#include <QtGlobal>
#include <cstddef>
#include <iterator>
#include <vector>

namespace generator {

// A small pseudo-random generator of our own (xoshiro256**, seeded through
// splitmix64), so that a seed gives the same data on every machine and with every
// standard library: the distributions of <random> are not the same everywhere.
class Random {
public:
    explicit Random(quint64 seed);

    // An independent sequence for one item of a run (a patient code, say): the same
    // seed and stream always give the same sequence, whatever was drawn before.
    static Random forStream(quint64 seed, quint64 stream);

    quint64 next();
    double unit();                   // [0, 1)
    int between(int low, int high);  // low..high, both included
    double uniform(double low, double high);
    bool chance(double probability);
    double normal();  // mean 0, standard deviation 1
    double normal(double mean, double deviation) { return mean + deviation * normal(); }

    // An index into a list of `count` items, each as likely as the others.
    std::size_t index(std::size_t count) { return std::size_t(next() % count); }
    template <typename List>
    const auto& pick(const List& list) {
        return list[index(std::size(list))];
    }
    // An index chosen in proportion to the weights.
    std::size_t weighted(const std::vector<double>& weights);

private:
    quint64 state_[4];
};

}  // namespace generator
