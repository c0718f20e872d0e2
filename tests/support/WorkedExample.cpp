/*
 * Turns typed brewing inputs into the calculation's record, with one table pairing each form field
 * with its text and its number, so both overloads follow the same mapping.
 */
#include "WorkedExample.h"

#include "NumericText.h"

namespace kettlewise {

namespace {

struct Quantity {
    Field field;
    std::string MashTexts::*text;
    StoredReal MashData::*value;
};

// An input whose field has no row here is skipped, and its text keeps the MashTexts default.
constexpr Quantity kQuantities[] = {
    {Field::FirstRestEditBox, &MashTexts::firstRest, &MashData::FirstRestTemp},
    {Field::GrainWeightEditBox, &MashTexts::grainWeight, &MashData::GrainWeight},
    {Field::GrainTempEditBox, &MashTexts::grainTemp, &MashData::GrainTemp},
    {Field::MashThicknessEditBox, &MashTexts::thickness, &MashData::MashThickness},
    {Field::VesselFactorEditBox, &MashTexts::vesselFactor, &MashData::VesselFactor},
    {Field::SecondRestTempEditBox, &MashTexts::secondRest, &MashData::SecondRestTemp},
    {Field::BoilTempEditBox, &MashTexts::boilTemp, &MashData::BoilTemp},
};

}  // namespace

MashData MashOf(const MashTexts& texts) {
    MashData mash;
    for (const Quantity& quantity : kQuantities) {
        mash.*quantity.value = ReadNumber(texts.*quantity.text);
    }
    // Must follow the loop, which fills FirstRestTemp; the worked example's "152" ends up in both
    // members.
    mash.MashTemp = mash.FirstRestTemp;
    return mash;
}

MashData MashOf(const BrewingExample& example) {
    MashTexts texts;
    for (const auto& [field, text] : example.inputs) {
        for (const Quantity& quantity : kQuantities) {
            // Matching by field rather than position lets an example list its inputs in any order;
            // a repeated field keeps its last text.
            if (quantity.field == field) {
                texts.*quantity.text = text;
            }
        }
    }
    return MashOf(texts);
}

}  // namespace kettlewise
