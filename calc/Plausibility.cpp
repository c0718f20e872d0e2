#include "Plausibility.h"

#include "BrewingRanges.h"
#include "MashFields.h"
#include "NumericText.h"
#include "Texts.h"

namespace kettlewise {

namespace {

struct RangeCheck {
    Field field;
    BrewingRange BrewingRanges::*range;
};

// In the window's order of the fields.
constexpr RangeCheck kRangeChecks[] = {
    {Field::FirstRestEditBox, &BrewingRanges::restTemp},
    {Field::MashThicknessEditBox, &BrewingRanges::mashThickness},
    {Field::GrainTempEditBox, &BrewingRanges::grainTemp},
    {Field::VesselFactorEditBox, &BrewingRanges::thermalMass},
    {Field::BoilTempEditBox, &BrewingRanges::boilTemp},
    {Field::SecondRestTempEditBox, &BrewingRanges::restTemp},
};

std::optional<StoredReal> ValueRead(const RunFigures& run, Field field) {
    switch (field) {
        case Field::FirstRestEditBox:
            return run.mash.FirstRestTemp;
        case Field::MashThicknessEditBox:
            return run.mash.MashThickness;
        case Field::GrainTempEditBox:
            return run.mash.GrainTemp;
        case Field::VesselFactorEditBox:
            return run.mash.VesselFactor;
        case Field::BoilTempEditBox:
            return run.boilTemp;
        case Field::SecondRestTempEditBox:
            return run.secondRestTemp;
        default:
            return std::nullopt;
    }
}

bool IsBelow(StoredReal value, StoredReal limit) {
    return value.Load() < limit.Load();
}

// The ends are read as a field's text is, so a value typed as an end is inside.
bool IsInside(StoredReal value, const BrewingRange& range) {
    return !IsBelow(value, ReadNumber(range.low)) && !IsBelow(ReadNumber(range.high), value);
}

// "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."
std::string RangeNote(Field field, const BrewingRange& range, UnitSystem units) {
    std::string note = FieldCaption(field);
    note.append(texts::kNoteOutsideRange.In(units)).append(range.low);
    note.append(texts::kNoteRangeLink.In(units)).append(range.high);
    note.append(range.unit.In(units)).append(texts::kNoteEnd.In(units));
    return note;
}

}  // namespace

std::vector<std::string> PlausibilityNotes(const RunFigures& run, UnitSystem units) {
    std::vector<std::string> notes;
    const BrewingRanges& ranges = BrewingRangesOf(units);
    for (const RangeCheck& check : kRangeChecks) {
        const std::optional<StoredReal> value = ValueRead(run, check.field);
        if (value && !IsInside(*value, ranges.*check.range)) {
            notes.push_back(RangeNote(check.field, ranges.*check.range, units));
        }
    }
    if (run.boilTemp && !IsBelow(run.strikeTemp, *run.boilTemp)) {
        notes.emplace_back(texts::kNoteStrikeAboveBoiling.In(units));
    }
    if (run.secondRestTemp) {
        if (IsBelow(*run.secondRestTemp, run.mash.FirstRestTemp)) {
            notes.emplace_back(texts::kNoteSecondRestBelowFirst.In(units));
        }
        if (run.boilTemp && IsBelow(*run.boilTemp, *run.secondRestTemp)) {
            notes.emplace_back(texts::kNoteSecondRestAboveBoiling.In(units));
        }
    }
    return notes;
}

}  // namespace kettlewise
