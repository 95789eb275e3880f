#include "geo/Rounding.h"

#include <cmath>
#include <limits>

namespace orvane::geo {

long long RoundHalfEven(long double value)
{
    constexpr long double kLimit = static_cast<long double>(std::numeric_limits<long long>::max());
    if (!(std::fabs(value) < kLimit))
        return 0;
    const long double below = std::floor(value);
    // Exact, except for tiny negative values, where it rounds up towards 1
    // and the result is 0 all the same.
    const long double fraction = value - below;
    long long whole = static_cast<long long>(below);
    if (fraction > 0.5L || (fraction == 0.5L && whole % 2 != 0))
        ++whole;
    return whole;
}

}  // namespace orvane::geo
