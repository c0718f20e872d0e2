/*
 * Walks a mash schedule rest by rest and works out the water each one needs. One running state of
 * heat capacity, water and temperature starts at the strike; each addition enlarges it and each
 * timed rest may cool it, so the rests must be taken in order. The walk stops at the first rest
 * that the water cannot reach, and only a complete walk yields the totals and the check against
 * the tun's capacity.
 */
#include "MashSteps.h"

#include "HeatLoss.h"
#include "TrappingExtended.h"

namespace kettlewise {

namespace {

const TrappingExtended& DisplacementOf(UnitSystem units) {
    // 0.32 qt/lb, the homebrewing rule of 0.08 gallons of mash volume per
    // pound of grain; metric: 0.32 x 0.946352946 L/qt / 0.45359237 kg/lb
    // (0.667632356161546...).
    static const TrappingExtended kDisplacements[] = {
        TrappingExtended(ExtendedFromBits(false, 0xA3D70A3D70A3D70A, -2)),
        TrappingExtended(ExtendedFromBits(false, 0xAAE9F43F771BB498, -1)),
    };
    return kDisplacements[UnitSystemIndex(units)];
}

// The mash between two rests, in the system's water measure.
struct MashState {
    // Grain, tun and water together; the water below counts only the strike and the additions.
    StoredReal heatCapacity;
    StoredReal water;
    StoredReal temp;
};

// Serves one Run, which fills the state before the other methods use it. The schedule is held by
// reference and must outlive the worker.
class StepWorker {
public:
    StepWorker(const MashSchedule& schedule, UnitSystem units)
        : schedule_(schedule), units_(units) {}

    MashSteps Run() {
        MashSteps steps;
        const StoredReal heatCapacity = MashWaterEquivalent(schedule_.strike, units_);
        // A heat capacity of 0 or below would make the additions 0 or negative, so the lines stay
        // empty.
        if (heatCapacity.Load() <= 0) {
            steps.takesNoHeat = true;
            return steps;
        }
        state_ = {heatCapacity, StrikeWater(schedule_.strike), schedule_.strike.FirstRestTemp};
        StoredReal waterSoFar = state_.water;
        for (std::size_t rest = 0; rest < kRestCount; ++rest) {
            const std::optional<StoredReal>& reading = schedule_.readings[rest];
            steps.lines[rest] = Rest(rest);
            // The lines after this one, its rest end and the water totals stay empty.
            if (std::holds_alternative<StepUnreachable>(steps.lines[rest])) {
                return steps;
            }
            steps.restEnds[rest] = CoolOver(rest);
            // Moves on only where a reading was corrected. With readings at rests 1 and 3, the
            // additions for rests 4 and 5 count only in the total at the end.
            if (reading && TargetOf(rest)) {
                waterSoFar = state_.water;
            }
        }
        steps.water = Water(waterSoFar);
        return steps;
    }

private:
    std::optional<StoredReal> TargetOf(std::size_t rest) const {
        if (rest == 0) {
            return schedule_.strike.FirstRestTemp;
        }
        return schedule_.laterRests[rest - 1];
    }

    StepLine Rest(std::size_t rest) {
        const std::optional<StoredReal> target = TargetOf(rest);
        const std::optional<StoredReal>& reading = schedule_.readings[rest];
        // A rest without a target leaves the state alone, so the next one starts from the rest
        // before.
        if (!target) {
            return reading ? StepLine(StepWithoutTarget{}) : StepLine();
        }
        StepLine line;
        // The strike itself brings the mash to rest 1, so no step is due there.
        if (rest > 0) {
            line = StepTo(state_.temp, *target);
        }
        if (!reading || std::holds_alternative<StepUnreachable>(line)) {
            return line;
        }
        // The planned water is already in the state, so this correction heats the larger mash.
        // From 140 to a target of 152 with a reading of 149, the line shows only the water from
        // 149 to 152.
        return StepTo(*reading, *target);
    }

    // The end of a planned rest, reached, when it cools; the state follows.
    std::optional<StoredReal> CoolOver(std::size_t rest) {
        const std::optional<StoredReal>& minutes = schedule_.minutes[rest];
        if (!minutes || !schedule_.lossRate || !TargetOf(rest)) {
            return std::nullopt;
        }
        state_.temp =
            TempAfterRest(state_.temp, schedule_.strike.GrainTemp, *schedule_.lossRate, *minutes);
        return state_.temp;
    }

    // From the mash at `from` to `target`; the state follows.
    StepLine StepTo(StoredReal from, StoredReal target) {
        // Must come first: further down, equal temperatures would count as cooling and call for
        // cold water.
        if (target.Load() == from.Load()) {
            state_.temp = target;
            return StepNothingToAdd{};
        }
        const bool warming = target.Load() > from.Load();
        const StepWater water = warming ? StepWater::Infusion : StepWater::Cold;
        const StoredReal waterTemp = warming ? schedule_.infusionTemp : schedule_.coldWaterTemp;
        // Strict on both sides, so InfusionWater never divides by 0 and its two differences share
        // a sign, which keeps the addition positive.
        const bool reachable =
            warming ? waterTemp.Load() > target.Load() : waterTemp.Load() < target.Load();
        if (!reachable) {
            return StepUnreachable{water};
        }
        // With a heat capacity of 62 quarts, going from 140 to 150 with water at 212 takes 62 * 10
        // / 62 = 10 quarts. The state grows to 72 quarts and the line reports 2.5 gallons.
        const StoredReal added = InfusionWater(state_.heatCapacity, from, target, waterTemp);
        state_.heatCapacity = Store(Add(Load(state_.heatCapacity), Load(added)));
        state_.water = Store(Add(Load(state_.water), Load(added)));
        state_.temp = target;
        return StepAddition{water, WaterVolume(added, units_)};
    }

    TunWater Water(StoredReal waterSoFar) const {
        const TrappingExtended grain =
            Multiply(DisplacementOf(units_), Load(schedule_.strike.GrainWeight));
        // Grain and water are summed in the water measure before the conversion: 10 pounds
        // displace 3.2 quarts, which with 36.8 quarts of water make 40 quarts, or 10 gallons.
        const StoredReal mashVolume = WaterVolume(Store(Add(Load(state_.water), grain)), units_);
        const std::optional<StoredReal>& capacity = schedule_.tunCapacity;
        // A missing capacity, or one of 0 or below, counts as fitting, and so does a tun filled
        // exactly to its capacity.
        const bool fits =
            !capacity || capacity->Load() <= 0 || mashVolume.Load() <= capacity->Load();
        return {WaterVolume(waterSoFar, units_), WaterVolume(state_.water, units_), mashVolume,
                fits};
    }

    const MashSchedule& schedule_;
    UnitSystem units_;
    MashState state_;
};

}  // namespace

const Extended& GrainDisplacement(UnitSystem units) {
    return DisplacementOf(units).Value();
}

MashSteps WorkOutSteps(const MashSchedule& schedule, UnitSystem units) {
    return StepWorker(schedule, units).Run();
}

}  // namespace kettlewise
