#include "Plausibility.h"

#include "MashFields.h"
#include "NumericText.h"
#include "SafetyTexts.h"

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

std::string RangeNote(Field field, const BrewingRange& range) {
    std::string note(CaptionOf(field));
    note.append(kOutsideRange).append(range.low).append(kRangeLink).append(range.high);
    note.append(range.unit).append(kSentenceEnd);
    return note;
}

}  // namespace

std::vector<std::string> PlausibilityNotes(const RunFigures& run, UnitSystem units) {
    std::vector<std::string> notes;
    const BrewingRanges& ranges = BrewingRangesOf(units);
    for (const RangeCheck& check : kRangeChecks) {
        const std::optional<StoredReal> value = ValueRead(run, check.field);
        if (value && !IsInside(*value, ranges.*check.range)) {
            notes.push_back(RangeNote(check.field, ranges.*check.range));
        }
    }
    if (run.boilTemp && !IsBelow(run.strikeTemp, *run.boilTemp)) {
        notes.emplace_back(kStrikeAboveBoilingNote);
    }
    if (run.secondRestTemp) {
        if (IsBelow(*run.secondRestTemp, run.mash.FirstRestTemp)) {
            notes.emplace_back(kSecondRestBelowFirstNote);
        }
        if (run.boilTemp && IsBelow(*run.boilTemp, *run.secondRestTemp)) {
            notes.emplace_back(kSecondRestAboveBoilingNote);
        }
    }
    return notes;
}

}  // namespace kettlewise
