#include "Plausibility.h"

#include <array>
#include <iterator>
#include <utility>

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
    BrewingRange grainWeight;
    BrewingRange grainTemp;
    BrewingRange mashThickness;
    BrewingRange thermalMass;
    BrewingRange boilTemp;
};

// The one table of ranges, indexed by UnitSystem.
constexpr BrewingRanges kBrewingRanges[] = {
    {{"95", "176", &texts::kNoteTemperatureRange},
     {"0.5", "100", &texts::kNoteWeightRange},
     {"32", "120", &texts::kNoteTemperatureRange},
     {"0.75", "4", &texts::kNoteThicknessRange},
     {"0", "2", &texts::kNoteThermalMassRange},
     {"185", "213", &texts::kNoteTemperatureRange}},
    {{"35", "80", &texts::kNoteTemperatureRange},
     {"0.25", "45", &texts::kNoteWeightRange},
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
    {Field::GrainWeightEditBox, &BrewingRanges::grainWeight},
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
        case Field::GrainWeightEditBox:
            return run.mash.GrainWeight;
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

bool SecondRestBelowFirst(const RunFigures& run) {
    return IsBelow(*run.secondRestTemp, run.mash.FirstRestTemp);
}

bool SecondRestAboveBoiling(const RunFigures& run) {
    return run.boilTemp && IsBelow(*run.boilTemp, *run.secondRestTemp);
}

// Why a boost that cannot work cannot, and what to change.
void AppendBoostNotes(const RunFigures& run, std::vector<std::string>& notes) {
    const std::string secondRest = FieldCaption(Field::SecondRestTempEditBox);
    if (SecondRestBelowFirst(run)) {
        notes.push_back(FillIn(texts::kNoteSecondRestBelowFirst.Text(), {secondRest}));
    }
    if (SecondRestAboveBoiling(run)) {
        notes.push_back(FillIn(texts::kNoteSecondRestAboveBoiling.Text(),
                               {secondRest, FieldCaption(Field::BoilTempEditBox)}));
    }
    if (!SecondRestBelowFirst(run) && !SecondRestAboveBoiling(run) && run.boostVolume &&
        run.boostVolume->IsNegative()) {
        notes.push_back(FillIn(texts::kNoteBoostTakesNoHeat.Text(),
                               {FieldCaption(Field::VesselFactorEditBox)}));
    }
}

}  // namespace

std::vector<std::string> RefusedInputNotes(const MashData& mash) {
    std::vector<std::string> notes;
    for (const auto& [field, value] :
         {std::pair{Field::GrainWeightEditBox, mash.GrainWeight},
          std::pair{Field::MashThicknessEditBox, mash.MashThickness}}) {
        if (value.IsNegative()) {
            notes.push_back(FillIn(texts::kNoteBelowZero.Text(), {FieldCaption(field)}));
        }
    }
    return notes;
}

bool BoostCanWork(const RunFigures& run) {
    return run.secondRestTemp && run.boostVolume && !SecondRestBelowFirst(run) &&
           !SecondRestAboveBoiling(run) && !run.boostVolume->IsNegative();
}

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
        AppendBoostNotes(run, notes);
    }
    return notes;
}

}  // namespace kettlewise
