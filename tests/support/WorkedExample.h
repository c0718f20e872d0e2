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

// 10 lb of grain at 68 F and 1.25 qt/lb to a first rest of 152 F, then a boost
// to 158 F; the settings are a fresh window's, a tun of 0.30 gal and water
// boiling at 212 F.
inline constexpr BrewingExample kWorkedExample = {
    UnitSystem::Us,
    {{{Field::FirstRestEditBox, "152"},
      {Field::GrainWeightEditBox, "10"},
      {Field::GrainTempEditBox, "68"},
      {Field::MashThicknessEditBox, "1.25"},
      {Field::VesselFactorEditBox, "0.30"},
      {Field::SecondRestTempEditBox, "158"},
      {Field::BoilTempEditBox, "212"}}},
    "Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F.",
    "Temperature Boost:  Add  0.43 gallons of boiling water",
};

// The same mash converted to metric units to more digits than a brewer would
// type; water boils at a fresh metric profile's 100 C.
inline constexpr BrewingExample kMetricWorkedExample = {
    UnitSystem::Metric,
    {{{Field::FirstRestEditBox, "66.6667"},
      {Field::GrainWeightEditBox, "4.5359237"},
      {Field::GrainTempEditBox, "20"},
      {Field::MashThicknessEditBox, "2.60793889"},
      {Field::VesselFactorEditBox, "1.1356235352"},
      {Field::SecondRestTempEditBox, "70"},
      {Field::BoilTempEditBox, "100"}}},
    "Strike Liquor: Add grain to 11.83 litres at 78.24 degrees C.",
    "Temperature Boost:  Add  1.64 litres of boiling water",
};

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
