#include "WorkedExample.h"

#include "NumericText.h"

namespace kettlewise {

namespace {

struct RecordField {
    Field field;
    StoredReal MashData::*quantity;
};

constexpr RecordField kRecordFields[] = {
    {Field::FirstRestEditBox, &MashData::FirstRestTemp},
    {Field::GrainWeightEditBox, &MashData::GrainWeight},
    {Field::GrainTempEditBox, &MashData::GrainTemp},
    {Field::MashThicknessEditBox, &MashData::MashThickness},
    {Field::VesselFactorEditBox, &MashData::VesselFactor},
    {Field::SecondRestTempEditBox, &MashData::SecondRestTemp},
    {Field::BoilTempEditBox, &MashData::BoilTemp},
};

}  // namespace

MashData MashOf(const BrewingExample& example) {
    MashData mash;
    for (const auto& [field, text] : example.inputs) {
        for (const RecordField& record : kRecordFields) {
            if (record.field == field) {
                mash.*record.quantity = ReadNumber(text);
            }
        }
    }
    mash.MashTemp = mash.FirstRestTemp;
    return mash;
}

}  // namespace kettlewise
