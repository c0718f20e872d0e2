#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>

#include "StoredReal.h"
#include "TunFields.h"
#include "Units.h"

namespace kettlewise {

// How fast a mash in the tun cools: Newton's law of cooling, measured from
// one rest. The mash's lead over the room shrinks by the factor e^(-k*t) in t
// minutes; k, per minute, is the tun's loss rate.

// The readings of one rest, in the degrees of one system, and its minutes.
struct RestCooling {
    StoredReal startTemp;  // T1, after stirring at the rest's start
    StoredReal endTemp;    // T2, at its end
    StoredReal minutes;    // t
    StoredReal roomTemp;   // Ta
};

// k = ln((T1 - Ta) / (T2 - Ta)) / t per minute, stored once at the end.
// Faults of the arithmetic propagate: Ta = T2 raises EZeroDivide, a ratio
// of 0 or below EZeroDivide or EInvalidOp, t = 0 EZeroDivide.
//   152 -> 149 degrees F in 60 minutes at 68  -> ln(84 / 81) / 60 = 0.000606...
StoredReal LossRate(const RestCooling& rest);

// Why a rest gives no loss rate.
enum class LossRefusalReason {
    MinutesNotPositive,
    EndAboveStart,
    RoomNotBelowMash,  // at or above the end reading, and so the start's too
    // The end within twice the reading error of the room: at the
    // thermometer's worst, the lead over the room could be none.
    RoomNearEnd,
    // The drop T1 - T2 no more than twice the reading error: at the
    // thermometer's worst the mash did not cool at all; too short a rest to tell.
    DropWithinReadingError,
};

// The rate and what it spans when each of the three readings is off by
// ReadingError (1 degree F, 0.5 degrees C) the way that moves it most: k
// grows with T1 and Ta and shrinks with T2.
struct LossMeasured {
    StoredReal rate;
    StoredReal lowest;   // T1 - e, T2 + e, Ta - e; above 0 once measured
    StoredReal highest;  // T1 + e, T2 - e, Ta + e
};

using LossResult = std::variant<LossMeasured, LossRefusalReason>;

// The refusals in the order they are tested:
//   t <= 0                    -> MinutesNotPositive
//   T2 > T1                   -> EndAboveStart
//   Ta >= T2                  -> RoomNotBelowMash
//   T2 - Ta <= 2e             -> RoomNearEnd
//   T1 - T2 <= 2e             -> DropWithinReadingError
// Faults of the arithmetic (EOverflow for huge readings) propagate.
LossResult MeasureLoss(const RestCooling& rest, UnitSystem units);

// What the mash reads after `minutes` from `temp` in a room at `roomTemp`:
// Ta + (T - Ta) * e^(-k*t), stored once at the end.
StoredReal TempAfterRest(StoredReal temp, StoredReal roomTemp, StoredReal rate, StoredReal minutes);

// A rate per minute as the fraction of the lead over the room lost in an
// hour, in percent: 100 * (1 - e^(-60*k)), stored. The figure a brewer can
// picture, and the one the kept days write.
//   ln(84 / 81) / 60 -> 3.5714...  (3 of 84 degrees)
StoredReal HourlyLossPercent(StoredReal rate);

// A rate as the kept days and the messages write it: HourlyLossPercent with
// two decimals, "3.57".
std::string HourlyLossText(StoredReal rate);

// The loss readings as typed, in keyboard order (kLossReadings).
using LossReadingTexts = std::array<std::string, kLossReadingCount>;

// What the loss readings give: the measurement, nothing for a refusal, and
// the result label's text either way.
struct LossOutcome {
    std::optional<LossMeasured> measured;
    std::string text;
};

// Reads the texts in keyboard order as the tun's readings are read (see
// ReadTunReading: "Enter the room temperature."), then measures:
//   "Heat loss of the tun: the mash loses 3.57% of its lead over the room an
//    hour, 1.19% to 5.96% if each reading is 1 degree F off."
// or a refusal's message. A reading too large to store raises EOverflow.
LossOutcome MeasureLossReadings(const LossReadingTexts& texts, UnitSystem units);

}  // namespace kettlewise
