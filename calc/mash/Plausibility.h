#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Mash.h"
#include "StoredReal.h"
#include "Units.h"

namespace kettlewise {

// What a calculation run that ended without a fault read and answered. The
// actions keep these as the run goes, so the notes compute nothing again.
struct RunFigures {
    // The record as the run left it. Its first rest, grain weight, grain
    // temperature, mash thickness and thermal mass are always this run's; its
    // second rest and boiling temperature are not looked at, as a run without
    // a boost does not read them: the two below say what the run knew.
    MashData mash;
    StoredReal strikeTemp;
    // The boiling setting: as the boost read it or, in a run without a boost,
    // the field's value where its text reads as a number without a fault
    // (empty reads as 0, as in the run); nothing otherwise.
    std::optional<StoredReal> boilTemp;
    // The second rest, when the run computed the boost from it.
    std::optional<StoredReal> secondRestTemp;
    // The boost's volume, when the run computed it.
    std::optional<StoredReal> boostVolume;
};

// Notes naming the inputs no water can be worked out from, one for each: a
// grain weight or mash thickness below 0, which only a paste lets in (the
// typing rule takes no minus sign). None for inputs a run can answer.
//   grain weight -10 -> "Grain Weight cannot be below 0."
std::vector<std::string> RefusedInputNotes(const MashData& mash);

// Whether the boost the run computed is an instruction that can be carried
// out: not where boiling water cannot reach the second rest (below the first
// or above the boiling temperature), nor where its volume comes out below 0.
// PlausibilityNotes then says why and what to change.
bool BoostCanWork(const RunFigures& run);

// The notes on a run: one for each input outside brewing practice, in the
// window's order of the fields, then one for each answer that cannot be
// carried out; none when nothing is off. Never fails.
//   first rest 15 F, mash thickness 15 qt/lb ->
//     "Desired First Rest Temp is outside the usual 95 to 176 degrees F."
//     "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."
//   strike temperature at or above the boiling temperature ->
//     "The strike liquor would be hotter than water can be heated at your boiling temperature."
//   second rest below the first ->
//     "The boost cannot work: the second rest is below the first. Raise Desired
//      Second Rest Temp or empty it."
//   second rest above the boiling temperature ->
//     "The boost cannot work: the second rest is above the boiling temperature.
//      Lower Desired Second Rest Temp or check Boiling Temp of Water."
//   a boost volume below 0 for neither reason (a thermal mass far below 0) ->
//     "The boost cannot work: with this Thermal Mass of Tun the mash would take
//      up no heat. Check it."
// The ranges, both ends included, are those of one table in Plausibility.cpp: rests
// 95-176 F (35-80 C), grain weight 0.5-100 lb (0.25-45 kg), grain 32-120 F
// (0-49 C), mash thickness 0.75-4 qt/lb (1.5-8.3 L/kg), thermal mass 0-2 gal
// (0-7.5 L), boiling 185-213 F (85-100.5 C). An input the run did not read gets no note.
std::vector<std::string> PlausibilityNotes(const RunFigures& run, UnitSystem units);

}  // namespace kettlewise
