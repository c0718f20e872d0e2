#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "StoredReal.h"
#include "TunFields.h"
#include "Units.h"

namespace kettlewise {

// Measuring the tun from one brew day: the heat balance of the strike formula
// solved for the tun's thermal mass. What the brewer sees is in the text
// table, calc/texts/en.json (the TunDialog form and the Tun.* texts).

// The readings as typed, indexed by FieldIndex.
using TunReadingTexts = std::array<std::string, kTunReadingCount>;

// The readings as numbers, in the units of one system: pounds, degrees F and
// US gallons, or kilograms, degrees C and litres.
struct TunReading {
    StoredReal GrainWeight;
    StoredReal GrainTemp;
    StoredReal TunTemp;  // before mashing in
    StoredReal StrikeVolume;
    StoredReal StrikeTemp;
    StoredReal MashTemp;  // about five minutes after mashing in
};

// Gallons (litres) of water that take up the heat the tun took, with the
// system's water measure u and grain heat capacity c of the strike formula:
//   V = (u*g*(Ts - Tm) - c*W*(Tm - Tg)) / (u*(Tm - Tt)), stored once at the end.
// With u = 1 the multiplications by u are exact. Tm = Tt raises EZeroDivide
// (EInvalidOp when the numerator is 0 as well); a result too large to store
// raises EOverflow.
//   W 10, Tg 68, Tt 68, g 3.13, Ts 172.83, Tm 152 (US)  -> 0.30116... gallons
//   W 5, Tg 18, Tt 18, g 15, Ts 75.99, Tm 66 (metric)   -> 1.1398... litres
StoredReal TunThermalMass(const TunReading& reading, UnitSystem units);

// How far a brewer's thermometer may be off: 1 degree F, or 0.5 degrees C.
StoredReal ReadingError(UnitSystem units);

// Why a brew day gives no thermal mass, each with a message of its own.
enum class TunRefusalReason {
    Missing,        // an empty reading other than the tun temperature
    Unreadable,     // text that is not a number
    NotPositive,    // grain weight or strike volume 0 or less
    Contradicting,  // the mash not between grain and strike temperature
    MashAtTunTemp,
    MashNearTunTemp,              // within ReadingError of each other: the spread is unbounded
    NothingLeftTunAtGrainTemp,    // below 0, the tun temperature left empty
    NothingLeftTunAtEnteredTemp,  // below 0 at the tun temperature entered
};

inline constexpr std::size_t kTunRefusalCount =
    static_cast<std::size_t>(TunRefusalReason::NothingLeftTunAtEnteredTemp) + 1;

// What the result spans when the mash reading is off by ReadingError either way.
struct TunSpread {
    StoredReal lowest;  // not below 0: no tun takes up less heat than none
    StoredReal highest;
    // The most this brew's strike temperature (first rest at the mash
    // temperature, thickness u*g/W) moves between the result and either end.
    StoredReal strikeTempShift;
};

struct TunMeasured {
    StoredReal thermalMass;
    TunSpread spread;
};

struct TunRefusal {
    TunRefusalReason reason;
    std::string message;  // shown in place of the result
};

using TunResult = std::variant<TunMeasured, TunRefusal>;

// Reads the texts in keyboard order and measures the tun. An empty tun
// temperature is the grain's (the strike formula's assumption); any other
// empty reading, and any text ReadNumber's grammar rejects, is refused naming
// the first such reading:
//   "Enter the mash temperature."
//   "Check the grain weight: 'abc' is not a valid number."
// The refusals in the order they are tested, after the readings:
//   W <= 0 or g <= 0                                -> NotPositive
//   Tm outside [min(Tg, Ts), max(Tg, Ts)]           -> Contradicting
//   Tm = Tt                                         -> MashAtTunTemp
//   Tt within Tm -/+ ReadingError (each stored)     -> MashNearTunTemp
//   result below 0                                  -> NothingLeftTunAt...Temp
// Faults are not refusals: a reading too large to store and a result or
// intermediate too large raise EOverflow, as in the calculator.
TunResult MeasureTun(const TunReadingTexts& texts, UnitSystem units);

// One reading as a number, or the refusal naming it: Missing for an empty
// text, Unreadable for one that is not a number (a lone "." too, which no
// thermometer or scale shows). A number too large to store raises EOverflow.
std::variant<StoredReal, TunRefusal> ReadTunReading(std::string_view text, TunField field);

// The NotPositive refusal of a reading.
TunRefusal NotPositiveRefusal(TunField field);

// True for a measured result: the one a brewer may use.
bool IsMeasured(const TunResult& result);

// What the result label shows: a refusal's message, or the result and its spread:
//   "Thermal mass of the tun: 0.30 gallons of water. 0.26 to 0.35 gallons if the
//    mash reading is 1 degree F off; for this brew that moves the strike
//    temperature by up to 1.26 degrees F."
std::string TunResultText(const TunResult& result, UnitSystem units);

// A thermal mass as the Thermal Mass of Tun field holds it: FormatResult
// without its padding.
//   0.30116 -> "0.30"   1.13984 -> "1.14"   172.832 -> "172.83"   0 -> "0.00"
std::string ThermalMassText(StoredReal value);

}  // namespace kettlewise
