#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Mash.h"
#include "MashFields.h"
#include "Units.h"

namespace kettlewise {

struct FieldText {
    Field field;
    std::string_view text;
};

// A mash as a brewer types it and the sentences one calculation writes for it.
struct BrewingExample {
    UnitSystem units;
    // The seven inputs, in the order a calculation reads them.
    std::array<FieldText, 7> inputs;
    std::string_view strike;
    std::string_view boost;
};

// kWorkedExample and kMetricWorkedExample, from examples.json, which the page's
// tests type too.
#include "WorkedExamples.inc"

// A brewer's seven inputs as typed, by default for a single infusion at sea level.
struct MashTexts {
    std::string grainWeight, thickness, vesselFactor, grainTemp, firstRest;
    std::string secondRest = "0";
    std::string boilTemp = "212";
};

// The texts read as a calculation reads its fields, into the calculation's
// record, MashTemp at the first rest.
MashData MashOf(const MashTexts& texts);
MashData MashOf(const BrewingExample& example);

}  // namespace kettlewise
