#include "Mash.h"

namespace kettlewise {

namespace {

// Constants as the original program held them: 4.0 and 1.0 single precision,
// 0.19 the extended value nearest to it.
const Extended kQuartsPerGallon{4.0f};
const Extended kOne{1.0f};
const Extended kGrainHeatCapacity = ExtendedFromBits(false, 0xC28F5C28F5C28F5C, -3);

StoredReal Store(const Extended& value) {
    return StoredReal::Store(value);
}

}  // namespace

StoredReal QuartsToGallons(StoredReal quarts) {
    return Store(Divide(quarts.Load(), kQuartsPerGallon));
}

StoredReal StrikeVolume(MashData mash) {
    const StoredReal quarts = Store(Multiply(mash.MashThickness.Load(), mash.GrainWeight.Load()));
    return QuartsToGallons(quarts);
}

StoredReal StrikeTemp(MashData mash) {
    const Extended firstRest = mash.FirstRestTemp.Load();
    const Extended rise = Subtract(firstRest, mash.GrainTemp.Load());
    const Extended tunQuarts = Multiply(mash.VesselFactor.Load(), kQuartsPerGallon);
    const Extended heatPerPound =
        Add(Divide(tunQuarts, mash.GrainWeight.Load()), kGrainHeatCapacity);
    const Extended poundsPerQuart = Divide(kOne, mash.MashThickness.Load());
    const Extended lift = Multiply(Multiply(poundsPerQuart, heatPerPound), rise);
    return Store(Add(firstRest, lift));
}

StoredReal BoostQuarts(MashData mash) {
    const Extended weight = mash.GrainWeight.Load();
    const StoredReal waterQuarts = Store(Multiply(mash.MashThickness.Load(), weight));
    const StoredReal heatPerPound = Store(Add(
        Divide(Multiply(mash.VesselFactor.Load(), kQuartsPerGallon), weight), kGrainHeatCapacity));
    const StoredReal mashQuarts =
        Store(Add(waterQuarts.Load(), Multiply(heatPerPound.Load(), weight)));
    const Extended secondRest = mash.SecondRestTemp.Load();
    const StoredReal heatNeeded =
        Store(Multiply(mashQuarts.Load(), Subtract(secondRest, mash.MashTemp.Load())));
    const StoredReal heatPerQuart = Store(Subtract(mash.BoilTemp.Load(), secondRest));
    return Store(Divide(heatNeeded.Load(), heatPerQuart.Load()));
}

}  // namespace kettlewise
