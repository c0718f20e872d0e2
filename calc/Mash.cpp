/*
 * Computes the strike water's volume and temperature and the boiling water for a second rest.
 * Figures are loaded into trapping extended precision, where a zero divisor raises a fault, and
 * rounded back by Store. Where Store is called is part of the result: merging or splitting steps
 * can change the last digits.
 */
#include "Mash.h"

#include "TrappingExtended.h"

namespace kettlewise {

namespace {

// Constants as the original program held them: 4.0 and 1.0 single precision,
// 0.19 the extended value nearest to it.
const TrappingExtended kQuartsPerGallon{Extended(4.0f)};
const TrappingExtended kOne{Extended(1.0f)};
const TrappingExtended kGrainHeatCapacity{ExtendedFromBits(false, 0xC28F5C28F5C28F5C, -3)};

}  // namespace

StoredReal QuartsToGallons(StoredReal quarts) {
    return Store(Divide(Load(quarts), kQuartsPerGallon));
}

// 1.25 quarts per pound and 10 pounds make 12.5 quarts, or 3.125 gallons.
StoredReal StrikeVolume(MashData mash) {
    const StoredReal quarts = Store(Multiply(Load(mash.MashThickness), Load(mash.GrainWeight)));
    return QuartsToGallons(quarts);
}

StoredReal StrikeTemp(MashData mash) {
    const TrappingExtended firstRest = Load(mash.FirstRestTemp);
    const TrappingExtended rise = Subtract(firstRest, Load(mash.GrainTemp));
    const TrappingExtended tunQuarts = Multiply(Load(mash.VesselFactor), kQuartsPerGallon);
    // Weight is divided by before thickness; ZeroDivisorHint relies on this order.
    const TrappingExtended heatPerPound =
        Add(Divide(tunQuarts, Load(mash.GrainWeight)), kGrainHeatCapacity);
    const TrappingExtended poundsPerQuart = Divide(kOne, Load(mash.MashThickness));
    const TrappingExtended lift = Multiply(Multiply(poundsPerQuart, heatPerPound), rise);
    return Store(Add(firstRest, lift));
}

StoredReal BoostQuarts(MashData mash) {
    const TrappingExtended weight = Load(mash.GrainWeight);
    const StoredReal waterQuarts = Store(Multiply(Load(mash.MashThickness), weight));
    const StoredReal heatPerPound = Store(Add(
        Divide(Multiply(Load(mash.VesselFactor), kQuartsPerGallon), weight), kGrainHeatCapacity));
    const StoredReal mashQuarts =
        Store(Add(Load(waterQuarts), Multiply(Load(heatPerPound), weight)));
    const TrappingExtended secondRest = Load(mash.SecondRestTemp);
    const StoredReal heatNeeded =
        Store(Multiply(Load(mashQuarts), Subtract(secondRest, Load(mash.MashTemp))));
    const StoredReal heatPerQuart = Store(Subtract(Load(mash.BoilTemp), secondRest));
    return Store(Divide(Load(heatNeeded), Load(heatPerQuart)));
}

}  // namespace kettlewise
