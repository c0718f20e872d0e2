#include "Mash.h"

#include <cstddef>

namespace kettlewise {

namespace {

// The constants of one unit system, as the formulas use them.
struct FormulaConstants {
    Extended waterPerVolumeUnit;
    Extended grainHeatCapacity;
};

// 0.19 qt/lb x 0.946352946 L/qt / 0.45359237 kg/lb, exact, rounded once: the
// extended value with significand CAF5D20B5D70E675 and binary exponent -2
// (0.396406711470918...).
Extended MetricGrainHeatCapacity() {
    using boost::multiprecision::cpp_rational;
    const cpp_rational quarts(19, 100);
    const cpp_rational litresPerQuart(946'352'946, 1'000'000'000);
    const cpp_rational kilogramsPerPound(45'359'237, 100'000'000);
    return NearestExtended(quarts * litresPerQuart / kilogramsPerPound);
}

const FormulaConstants& ConstantsOf(UnitSystem units) {
    // US: 4.0 in single precision, and 0.19 the extended value nearest to it
    // (significand C28F5C28F5C28F5C, binary exponent -3). Metric: a litre of
    // water is a litre, and 1 is exact.
    static const FormulaConstants kConstants[] = {
        {Extended(4.0f), ExtendedFromBits(false, 0xC28F5C28F5C28F5C, -3)},
        {Extended(1), MetricGrainHeatCapacity()},
    };
    return kConstants[static_cast<std::size_t>(units)];
}

// In single precision, like 4.0: the numerator of 1 / r.
const Extended kOne{1.0f};

StoredReal Store(const Extended& value) {
    return StoredReal::Store(value);
}

StoredReal WaterToVolume(StoredReal water, const FormulaConstants& constants) {
    return Store(Divide(water.Load(), constants.waterPerVolumeUnit));
}

}  // namespace

const Extended& GrainHeatCapacity(UnitSystem units) {
    return ConstantsOf(units).grainHeatCapacity;
}

StoredReal StrikeVolume(MashData mash, UnitSystem units) {
    const StoredReal water = Store(Multiply(mash.MashThickness.Load(), mash.GrainWeight.Load()));
    return WaterToVolume(water, ConstantsOf(units));
}

StoredReal StrikeTemp(MashData mash, UnitSystem units) {
    const FormulaConstants& constants = ConstantsOf(units);
    const Extended firstRest = mash.FirstRestTemp.Load();
    const Extended rise = Subtract(firstRest, mash.GrainTemp.Load());
    const Extended tunWater = Multiply(mash.VesselFactor.Load(), constants.waterPerVolumeUnit);
    const Extended heatPerWeight =
        Add(Divide(tunWater, mash.GrainWeight.Load()), constants.grainHeatCapacity);
    const Extended weightPerWater = Divide(kOne, mash.MashThickness.Load());
    const Extended lift = Multiply(Multiply(weightPerWater, heatPerWeight), rise);
    return Store(Add(firstRest, lift));
}

StoredReal BoostQuarts(MashData mash, UnitSystem units) {
    const FormulaConstants& constants = ConstantsOf(units);
    const Extended weight = mash.GrainWeight.Load();
    const StoredReal water = Store(Multiply(mash.MashThickness.Load(), weight));
    const StoredReal heatPerWeight =
        Store(Add(Divide(Multiply(mash.VesselFactor.Load(), constants.waterPerVolumeUnit), weight),
                  constants.grainHeatCapacity));
    const StoredReal mashWater = Store(Add(water.Load(), Multiply(heatPerWeight.Load(), weight)));
    const Extended secondRest = mash.SecondRestTemp.Load();
    const StoredReal heatNeeded =
        Store(Multiply(mashWater.Load(), Subtract(secondRest, mash.MashTemp.Load())));
    const StoredReal heatPerWater = Store(Subtract(mash.BoilTemp.Load(), secondRest));
    return Store(Divide(heatNeeded.Load(), heatPerWater.Load()));
}

StoredReal BoostVolume(MashData mash, UnitSystem units) {
    return WaterToVolume(BoostQuarts(mash, units), ConstantsOf(units));
}

}  // namespace kettlewise
