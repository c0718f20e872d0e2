#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <variant>

#include "Mash.h"
#include "StoredReal.h"
#include "Units.h"

namespace kettlewise {

// The strike's rest and up to four more.
inline constexpr std::size_t kRestCount = 5;

// A brew day's rests as typed, in the units of one system.
struct MashSchedule {
    // The calculator's record: the first rest (the strike's target), grain
    // weight, mash thickness and thermal mass are read.
    MashData strike;
    // Rests 2 to 5; nothing for a rest not planned.
    std::array<std::optional<StoredReal>, kRestCount - 1> laterRests;
    // What the thermometer read after stirring at rests 1 to 5; nothing where
    // the rest's target is taken as reached.
    std::array<std::optional<StoredReal>, kRestCount> readings;
    // How long rests 1 to 5 last, in minutes; nothing where not given.
    std::array<std::optional<StoredReal>, kRestCount> minutes;
    // The tun's loss rate per minute (HeatLoss.h) the brewer has kept;
    // nothing for none. With it and a rest's minutes, the rest ends cooler,
    // towards the grain temperature (the room's, as a rule).
    std::optional<StoredReal> lossRate;
    // The water that warms (Boiling Temp of Water unless the brewer keeps a
    // kettle at another temperature) and the water that cools.
    StoredReal infusionTemp;
    StoredReal coldWaterTemp;
    // The tun's volume in gallons (litres); nothing, or 0, for not kept.
    std::optional<StoredReal> tunCapacity;
};

enum class StepWater { Infusion, Cold };

// Add this much of that water, in gallons (litres), always above 0.
struct StepAddition {
    StepWater water;
    StoredReal volume;
};
// The mash is at the rest's target already.
struct StepNothingToAdd {};
// The water cannot bring the mash to the target: warming water no hotter
// than the target, or cooling water no colder.
struct StepUnreachable {
    StepWater water;
};
// A reading at a rest that has no target.
struct StepWithoutTarget {};

// What one rest's line says; std::monostate for no line (a rest not planned,
// rest 1 without a reading, every rest after an unreachable one).
using StepLine = std::variant<std::monostate, StepAddition, StepNothingToAdd, StepUnreachable,
                              StepWithoutTarget>;

// The water in the tun, not counting the tun and the grain, in gallons (litres).
struct TunWater {
    // After the last rest with a reading put right, or the strike liquor alone.
    StoredReal soFar;
    StoredReal atEnd;
    // The water at the end and the grain's displacement together, against the
    // tun's capacity.
    StoredReal mashVolumeAtEnd;
    bool fitsTun;
};

struct MashSteps {
    std::array<StepLine, kRestCount> lines;
    // What the mash reads at the end of each planned rest with minutes,
    // given a loss rate; nothing elsewhere.
    std::array<std::optional<StoredReal>, kRestCount> restEnds;
    // Nothing when a rest cannot be reached or the mash takes up no heat.
    std::optional<TunWater> water;
    // The mash's heat capacity r*W + c*W + u*V comes out at 0 or below (a
    // thermal mass far below 0): no step can be worked out.
    bool takesNoHeat = false;
};

// The grain's displacement per unit of grain weight, in the water measure:
// 0.32 quarts per pound (0.08 gallons), or its exact metric equivalent in
// litres per kilogram, each rounded to extended once.
const Extended& GrainDisplacement(UnitSystem units);

// Works out each rest in turn from the state the one before left: the mash's
// heat capacity C (MashWaterEquivalent after the strike) grows by every
// addition q = InfusionWater(C, from, target, water temperature), stored.
// A rest above the mash's temperature is reached with the infusion water, one
// below it with cold water. A rest with a reading first gets the water its
// target needs from the rest before (the brewer added it: the reading came
// after), then its line says what to add from the reading to the target.
// Rest 2 without a reading at rest 1 is the designed boost digit for digit.
// A rest with minutes, given a loss rate, then cools by TempAfterRest with
// the grain temperature as the room's, and the next rest starts from there
// rather than from its target: its water is worked out from the predicted
// end. A reading typed at the next rest still puts the mash right from what
// the thermometer said.
// Faults of the arithmetic (EOverflow for huge inputs) propagate.
MashSteps WorkOutSteps(const MashSchedule& schedule, UnitSystem units);

}  // namespace kettlewise
