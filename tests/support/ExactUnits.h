#pragma once

#include "ReferenceNumbers.h"

namespace kettlewise {

// The exact factors between US and metric units, by the definitions of the
// pound and the US gallon.
inline const Rational kLitresPerQuart(946'352'946, 1'000'000'000);
inline const Rational kLitresPerGallon = 4 * kLitresPerQuart;
inline const Rational kKilogramsPerPound(45'359'237, 100'000'000);

inline Rational Celsius(const Rational& fahrenheit) {
    return (fahrenheit - 32) * 5 / 9;
}

inline Rational Fahrenheit(const Rational& celsius) {
    return celsius * 9 / 5 + 32;
}

// The stored real nearest to an exact value, by way of extended.
inline StoredReal Stored(const Rational& exact) {
    return StoredReal::Store(NearestExtended(exact));
}

}  // namespace kettlewise
