#pragma once

#include "StoredReal.h"
#include "Units.h"

namespace kettlewise {

// The eight mash quantities in the record's order, which is not the order a
// calculation run fills them in (that follows the fields it reads), in the
// units of one system: degrees F, pounds, quarts per pound and US gallons of
// water equivalent, or degrees C, kilograms, litres per kilogram and litres.
struct MashData {
    StoredReal GrainTemp;
    StoredReal GrainWeight;
    StoredReal FirstRestTemp;
    StoredReal MashThickness;
    StoredReal VesselFactor;
    StoredReal SecondRestTemp;
    StoredReal MashTemp;
    StoredReal BoilTemp;
};

// The formulas are the same in both systems, with the same order of operations
// and the same stores. A system brings its grain heat capacity c and the water
// measure per volume unit u: 4 quarts per US gallon, 1 litre per litre. The
// tun's V counts u times in the water measure, and a volume of water is
// divided by u to give the result unit; with u = 1 both steps are exact.

// Water per unit of grain weight that heats like the grain: 0.19 quarts per
// pound, or its exact metric equivalent in litres per kilogram, each rounded to
// extended once.
const Extended& GrainHeatCapacity(UnitSystem units);

// The water measure per volume unit u: 4 (quarts per gallon) or 1 (litre per litre).
const Extended& WaterPerVolumeUnit(UnitSystem units);

// A volume of water in the system's water measure, in gallons (litres):
// store(water / u).
StoredReal WaterVolume(StoredReal water, UnitSystem units);

// Strike water in the system's water measure (quarts, litres): store(r * W).
StoredReal StrikeWater(MashData mash);

// Strike water in gallons (litres): store(store(r * W) / u).
StoredReal StrikeVolume(MashData mash, UnitSystem units = UnitSystem::Us);

// Degrees to heat the strike water to: T1 + (T1 - Tg) * (c + u*V/W) / r,
// stored once at the end. W = 0 or r = 0 raise EZeroDivide (EInvalidOp for
// 0 / 0 when V = 0 too).
StoredReal StrikeTemp(MashData mash, UnitSystem units = UnitSystem::Us);

// The mash's heat capacity as water, in the system's water measure: r*W +
// c*W + u*V, storing r*W, c + u*V/W and the sum. W = 0 raises EZeroDivide (or
// EInvalidOp when V = 0 too).
StoredReal MashWaterEquivalent(MashData mash, UnitSystem units = UnitSystem::Us);

// The water at `waterTemp`, in the measure of `mashWater`, that takes the mash
// from `from` to `to`: mashWater * (to - from) / (waterTemp - to), storing the
// two terms of the quotient and the quotient. Positive both ways: hotter water
// to warm, colder water to cool, for a mashWater above 0. waterTemp = to raises EZeroDivide (or
// EInvalidOp when from = to too).
StoredReal InfusionWater(StoredReal mashWater, StoredReal from, StoredReal to,
                         StoredReal waterTemp);

// The boiling water, in the system's water measure (quarts, litres), that
// lifts the mash from Tm to T2: (T2 - Tm) * (r*W + c*W + u*V) / (Tb - T2), as
// InfusionWater(MashWaterEquivalent, Tm, T2, Tb). W = 0 or Tb = T2 raise
// EZeroDivide (or EInvalidOp for 0 / 0).
StoredReal BoostWater(MashData mash, UnitSystem units = UnitSystem::Us);

// BoostWater in US units: quarts.
StoredReal BoostQuarts(MashData mash);

// The boost in gallons (litres): store(BoostWater / u).
StoredReal BoostVolume(MashData mash, UnitSystem units = UnitSystem::Us);

}  // namespace kettlewise
