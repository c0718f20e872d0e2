#include "Plausibility.h"

#include <array>
#include <iterator>

#include "FillIn.h"
#include "MashFields.h"
#include "NumericText.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// A range of brewing practice, both ends included. The ends are read as a
// field's text is, so that a value typed as an end ("8.3", which has no exact
// binary value) lies inside, and the note shows them as written here.
struct BrewingRange {
    std::string_view low;
    std::string_view high;
    const TranslatedText* note;  // %1 the field, %2 low, %3 high
};

struct BrewingRanges {
    BrewingRange restTemp;  // both rests
    BrewingRange grainTemp;
    BrewingRange mashThickness;
    BrewingRange thermalMass;
    BrewingRange boilTemp;
};

// The one table of ranges, indexed by UnitSystem.
constexpr BrewingRanges kBrewingRanges[] = {
    {{"95", "176", &texts::kNoteTemperatureRange},
     {"32", "120", &texts::kNoteTemperatureRange},
     {"0.75", "4", &texts::kNoteThicknessRange},
     {"0", "2", &texts::kNoteThermalMassRange},
     {"185", "213", &texts::kNoteTemperatureRange}},
    {{"35", "80", &texts::kNoteTemperatureRange},
     {"0", "49", &texts::kNoteTemperatureRange},
     {"1.5", "8.3", &texts::kNoteThicknessRange},
     {"0", "7.5", &texts::kNoteThermalMassRange},
     {"85", "100.5", &texts::kNoteTemperatureRange}},
};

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

// The ends of a check's range as a field reads them.
struct RangeEnds {
    StoredReal low;
    StoredReal high;
};

using CheckEnds = std::array<RangeEnds, std::size(kRangeChecks)>;

// The ends of every check's range in a unit system, in the order of
// kRangeChecks: read once, on the first run that judges its inputs, rather
// than twelve times in every run.
const CheckEnds& EndsOfChecks(UnitSystem units) {
    static const std::array<CheckEnds, std::size(kUnitSystems)> kEnds = [] {
        std::array<CheckEnds, std::size(kUnitSystems)> ends{};
        for (const UnitSystem system : kUnitSystems) {
            const BrewingRanges& ranges = kBrewingRanges[UnitSystemIndex(system)];
            for (std::size_t check = 0; check < std::size(kRangeChecks); ++check) {
                const BrewingRange& range = ranges.*kRangeChecks[check].range;
                ends[UnitSystemIndex(system)][check] = {ReadNumber(range.low),
                                                        ReadNumber(range.high)};
            }
        }
        return ends;
    }();
    return kEnds[UnitSystemIndex(units)];
}

bool IsInside(StoredReal value, const RangeEnds& ends) {
    return !IsBelow(value, ends.low) && !IsBelow(ends.high, value);
}

// "Mash Thickness is outside the usual 0.75 to 4 quarts per pound."
std::string RangeNote(Field field, const BrewingRange& range, UnitSystem units) {
    return FillIn(range.note->In(units), {FieldCaption(field), range.low, range.high});
}

}  // namespace

std::vector<std::string> PlausibilityNotes(const RunFigures& run, UnitSystem units) {
    std::vector<std::string> notes;
    const BrewingRanges& ranges = kBrewingRanges[UnitSystemIndex(units)];
    const CheckEnds& ends = EndsOfChecks(units);
    for (std::size_t index = 0; index < std::size(kRangeChecks); ++index) {
        const RangeCheck& check = kRangeChecks[index];
        const std::optional<StoredReal> value = ValueRead(run, check.field);
        if (value && !IsInside(*value, ends[index])) {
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
