// The random choices of the formula texts: an integer between two bounds, a member of an
// integer set and a random arrangement, each drawing from the run's one generator.
#include <algorithm>
#include <utility>

#include "mathtext/formula_routines.h"

namespace qx::mathtext {

namespace {

constexpr int kEmptySetValue = 1000;
constexpr int kLowestMember = -100;

}  // namespace

// Equal bounds draw nothing, so an algorithm's later draws do not depend on them.
int random_between(RandomGenerator& random, int a, int b) {
    if (a == b) return a;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    return low + random.next() % (high - low + 1);
}

int random_member(RandomGenerator& random, std::span<const bool, 201> members) {
    const int count = static_cast<int>(std::count(members.begin(), members.end(), true));
    if (count == 0) return kEmptySetValue;
    int wanted = random.next() % count;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (!members[i]) continue;
        if (wanted == 0) return kLowestMember + static_cast<int>(i);
        --wanted;
    }
    return kEmptySetValue;  // not reached: wanted is below the member count
}

// A count beyond the elements there are is cut to their number.
void random_permutation(RandomGenerator& random, std::span<std::int16_t> elements, int n) {
    n = std::min(n, static_cast<int>(elements.size()));
    if (n <= 0) return;
    for (int k = 0; k < n; ++k) elements[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(k + 1);
    for (int k = 0; k < n; ++k)
        std::swap(elements[static_cast<std::size_t>(k)],
                  elements[static_cast<std::size_t>(random_between(random, 0, n - 1))]);
}

}  // namespace qx::mathtext
