#pragma once
// Rounding of a computed value to a whole number.

namespace orvane::geo {

// Nearest whole number, halves to the even neighbour (291.5 -> 292, 2.5 -> 2).
// Independent of the floating-point rounding mode in force. A value that is
// not a number, or beyond the range of long long, gives 0.
long long RoundHalfEven(long double value);

}  // namespace orvane::geo
