#include "Mash.h"

#include "TrappingExtended.h"

namespace kettlewise {

namespace {

// The constants of one unit system, as the formulas use them.
struct FormulaConstants {
    TrappingExtended waterPerVolumeUnit;
    TrappingExtended grainHeatCapacity;
};

// 0.19 qt/lb x 0.946352946 L/qt / 0.45359237 kg/lb, exact, rounded once to
// extended (0.396406711470918...).
Extended MetricGrainHeatCapacity() {
    return ExtendedFromBits(false, 0xCAF5D20B5D70E675, -2);
}

const FormulaConstants& ConstantsOf(UnitSystem units) {
    // US: 4.0 in single precision, and 0.19 the extended value nearest to it
    // (significand C28F5C28F5C28F5C, binary exponent -3). Metric: a litre of
    // water is a litre, and 1 is exact.
    static const FormulaConstants kConstants[] = {
        {TrappingExtended(Extended(4.0f)),
         TrappingExtended(ExtendedFromBits(false, 0xC28F5C28F5C28F5C, -3))},
        {TrappingExtended(Extended(1)), TrappingExtended(MetricGrainHeatCapacity())},
    };
    return kConstants[UnitSystemIndex(units)];
}

// In single precision, like 4.0: the numerator of 1 / r. Made when first
// needed rather than as the program starts, where the page would wait for it.
const TrappingExtended& One() {
    static const TrappingExtended kOne{Extended(1.0f)};
    return kOne;
}

}  // namespace

const Extended& GrainHeatCapacity(UnitSystem units) {
    return ConstantsOf(units).grainHeatCapacity.Value();
}

const Extended& WaterPerVolumeUnit(UnitSystem units) {
    return ConstantsOf(units).waterPerVolumeUnit.Value();
}

StoredReal WaterVolume(StoredReal water, UnitSystem units) {
    return Store(Divide(Load(water), ConstantsOf(units).waterPerVolumeUnit));
}

StoredReal StrikeWater(MashData mash) {
    return Store(Multiply(Load(mash.MashThickness), Load(mash.GrainWeight)));
}

StoredReal StrikeVolume(MashData mash, UnitSystem units) {
    return WaterVolume(StrikeWater(mash), units);
}

StoredReal StrikeTemp(MashData mash, UnitSystem units) {
    const FormulaConstants& constants = ConstantsOf(units);
    const TrappingExtended firstRest = Load(mash.FirstRestTemp);
    const TrappingExtended rise = Subtract(firstRest, Load(mash.GrainTemp));
    const TrappingExtended tunWater =
        Multiply(Load(mash.VesselFactor), constants.waterPerVolumeUnit);
    const TrappingExtended heatPerWeight =
        Add(Divide(tunWater, Load(mash.GrainWeight)), constants.grainHeatCapacity);
    const TrappingExtended weightPerWater = Divide(One(), Load(mash.MashThickness));
    const TrappingExtended lift = Multiply(Multiply(weightPerWater, heatPerWeight), rise);
    return Store(Add(firstRest, lift));
}

StoredReal MashWaterEquivalent(MashData mash, UnitSystem units) {
    const FormulaConstants& constants = ConstantsOf(units);
    const TrappingExtended weight = Load(mash.GrainWeight);
    const StoredReal water = StrikeWater(mash);
    const StoredReal heatPerWeight =
        Store(Add(Divide(Multiply(Load(mash.VesselFactor), constants.waterPerVolumeUnit), weight),
                  constants.grainHeatCapacity));
    return Store(Add(Load(water), Multiply(Load(heatPerWeight), weight)));
}

StoredReal InfusionWater(StoredReal mashWater, StoredReal from, StoredReal to,
                         StoredReal waterTemp) {
    const TrappingExtended target = Load(to);
    const StoredReal heatNeeded = Store(Multiply(Load(mashWater), Subtract(target, Load(from))));
    const StoredReal heatPerWater = Store(Subtract(Load(waterTemp), target));
    return Store(Divide(Load(heatNeeded), Load(heatPerWater)));
}

StoredReal BoostWater(MashData mash, UnitSystem units) {
    return InfusionWater(MashWaterEquivalent(mash, units), mash.MashTemp, mash.SecondRestTemp,
                         mash.BoilTemp);
}

StoredReal BoostQuarts(MashData mash) {
    return BoostWater(mash, UnitSystem::Us);
}

StoredReal BoostVolume(MashData mash, UnitSystem units) {
    return WaterVolume(BoostWater(mash, units), units);
}

}  // namespace kettlewise
