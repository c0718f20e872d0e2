#pragma once

#include <optional>
#include <string>

#include "StoredReal.h"
#include "TrappingExtended.h"
#include "Units.h"

namespace kettlewise {

// Where water boils at the brewer's kettle: the air pressure, from a
// barometer or from the altitude by the standard atmosphere, and the boiling
// temperature at that pressure by the Antoine equation with NIST's constants
// for water.

// What a boiling point is worked out from. The pressure includes the
// weather, so it wins when both are typed.
enum class BoilingSource { Altitude, AirPressure };

// A typed altitude in feet (US) or metres, or an air pressure in inches of
// mercury (US) or hectopascals.
struct BoilingReading {
    BoilingSource source;
    StoredReal value;
};

// The altitude in metres (feet x 0.3048, exact factor) and the pressure in
// pascals (inHg x 3386.389, hPa x 100), each product rounded once.
TrappingExtended AltitudeInMetres(StoredReal altitude, UnitSystem units);
TrappingExtended PressureInPascals(StoredReal pressure, UnitSystem units);

// The standard atmosphere: 101325 x (1 - 2.25577e-5 x h)^5.25588 pascals at
// h metres. From 44331 m up the base is below 0 and Power raises EInvalidOp.
//   0 m -> 101325 Pa   1609 m -> 83431.1 Pa
TrappingExtended StandardPressure(const TrappingExtended& metres);

// Antoine: log10(p / bar) = A - B / (T + C), A = 5.08354, B = 1663.125,
// C = -45.622, T in kelvin; solved for T. Nothing where p is 0 or below or
// so high that A - log10(p / bar) is 0 or below.
//   101325 Pa -> 373.149 K   84550 Pa -> 368.156 K
std::optional<TrappingExtended> AntoineBoilingKelvin(const TrappingExtended& pascals);

// The fit is NIST's for 344 to 373 K; answered up to 375 K, so that sea
// level (373.15 K), a high-pressure day and the Dead Sea are, and refused
// outside.
inline constexpr int kLowestBoilingKelvin = 344;
inline constexpr int kHighestBoilingKelvin = 375;

// The boiling temperature in the system's degrees (F or C), stored; nothing
// where the reading gives no pressure or a temperature outside
// kLowestBoilingKelvin to kHighestBoilingKelvin.
std::optional<StoredReal> BoilingPointOf(const BoilingReading& reading, UnitSystem units);

// The decimals a reading is shown with: an altitude in whole feet or
// metres, a pressure in 0.01 inHg or 0.1 hPa.
int ShownDecimals(BoilingSource source, UnitSystem units);

// The readings of one source that BoilingPointOf answers, in the reading's
// unit, each end rounded inwards to ShownDecimals: every value shown between
// them is answered.
//   altitude: -557 to 8659 m, -1829 to 28409 ft
//   air pressure: 323.4 to 1082.0 hPa, 9.55 to 31.95 inHg
struct BoilingRange {
    StoredReal lowest;
    StoredReal highest;
};
BoilingRange AnsweredRange(BoilingSource source, UnitSystem units);

// What Boiling Temp of Water is given: the temperature rounded to 0.1 degree.
//   94.64 -> "94.6"   210.18 -> "210.2"   100 -> "100.0"
std::string BoilingTempText(StoredReal temperature);

}  // namespace kettlewise
