#pragma once

#include "StoredReal.h"

namespace kettlewise {

// The eight mash quantities in the record's order, which is not the order a
// calculation run fills them in (that follows the fields it reads).
// Units: degrees F, pounds, quarts per pound, US gallons of water equivalent.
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

// store(quarts / 4): the one conversion to gallons, with the single-precision
// quarts-per-gallon constant.
StoredReal QuartsToGallons(StoredReal quarts);

// Gallons of strike water: store(store(r * W) / 4).
StoredReal StrikeVolume(MashData mash);

// Degrees F to heat the strike water to: T1 + (T1 - Tg) * (0.19 + 4V/W) / r,
// stored once at the end. W = 0 or r = 0 raise EZeroDivide (EInvalidOp for
// 0 / 0 when V = 0 too).
StoredReal StrikeTemp(MashData mash);

// Quarts of boiling water that lift the mash from Tm to T2 (callers convert
// to gallons with QuartsToGallons):
// (T2 - Tm) * (r*W + 0.19*W + 4V) / (Tb - T2), with the stores of the
// original program. W = 0 or Tb = T2 raise EZeroDivide (or EInvalidOp for 0 / 0).
StoredReal BoostQuarts(MashData mash);

}  // namespace kettlewise
