/*
 * Turns the texts of a mash schedule form into a sentence for each rest and a line on the water
 * used. Recalculate drives it: the labels go back to their starting texts, ReadSchedule gathers
 * the fields and the calculator's values into schedule_, WorkOutSteps does the arithmetic, and
 * ShowLines has the text helpers word the outcome. Those helpers read schedule_,
 * infusionIsBoiling_ and units_ as well as their arguments, so they fit only the run that last
 * filled these. StartIn or Open sets the unit system, and Open also brings the calculator's side,
 * without which there is no strike to start from.
 */
#include "MashStepsActions.h"

#include <string_view>

#include "Faults.h"
#include "FillIn.h"
#include "MashFields.h"
#include "NumericText.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// Strips spaces only, no tabs or no-break spaces. In "  0.98" the first other character is at 2
// and the last at 5, so 5 - 2 + 1 = 4 characters are kept.
std::string Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A volume within a sentence: FormatResult without its padding, "0.98".
std::string VolumeText(StoredReal volume) {
    return Trimmed(FormatResult(volume));
}

// A temperature or a rest's minutes within a sentence, as a brewer writes it:
// "152", "66.67", "156.5".
std::string PlainNumber(StoredReal value) {
    std::string text = VolumeText(value);
    // A number with an exponent is left whole, since stripping zeros would change its value:
    // "1.5E10" would become "1.5E1".
    if (text.find('E') != std::string::npos) {
        return text;
    }
    // Relies on the text having a decimal point, which stops the loop: "152.00" shrinks to "152."
    // and then loses the point, while "100" without one would end as "1". The text must not be
    // empty either, as back() needs a character.
    while (text.back() == '0') {
        text.pop_back();
    }
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

// Reads a text as the calculator reads its fields; a fault names the field
// to mend (`control` within whichever form holds it).
StoredReal ReadNamed(std::string_view text, const std::string& name, std::string_view control) {
    // Both faults are caught by non-const reference and passed on with a bare throw, so the very
    // object that got the fix travels on and FixOf can find it at the outer catch. Other faults
    // pass through without a fix from here.
    try {
        return ReadNumber(text);
    } catch (EConvertError& fault) {
        fault.AttachFix({FillIn(texts::kFixANumber.Text(), {name}), std::string(control)});
        throw;
    } catch (EOverflow& fault) {
        fault.AttachFix({FillIn(texts::kFixSmaller.Text(), {name}), std::string(control)});
        throw;
    }
}

}  // namespace

void MashStepsActions::StartIn(UnitSystem units, const RememberedMashStepsSettings& remembered) {
    units_ = units;
    remembered_ = remembered;
    ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
}

void MashStepsActions::Open(UnitSystem units, const CalculatorSide& calculator) {
    if (units != units_) {
        // Must come before units_ changes: Remembered files the settings now on show under units_,
        // so after the change they would land in the other system's place and overwrite what was
        // kept there.
        remembered_ = Remembered();
        units_ = units;
        // Temperatures typed in one system would be misread in the other.
        for (const MashStepsField field : kFieldsOf<MashStepsField>) {
            if (RoleOf(field) == FieldRole::Input) {
                fields_.WriteField(field, "");
            }
        }
        ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
    }
    calculator_ = calculator;
    // Replaces whatever the box held, even when the units are unchanged. It has to follow the
    // emptying of the inputs, which could otherwise wipe the value just brought over.
    fields_.WriteField(MashStepsField::RestTempEditBox2, calculator_.secondRest);
    Recalculate();
}

void MashStepsActions::Recalculate() {
    // Every line rests first, so that a fault leaves none from other fields.
    RestLinesFrom(1);
    RestWaterLabel();
    // ReadSchedule dereferences the strike, so a run without one has to end here.
    if (!calculator_.strike) {
        fields_.WriteField(MashStepsField::TotalWaterLabel,
                           texts::kMashStepsStartsFromStrike.Text());
        return;
    }
    // Kept in the member before any text is made, because the wording looks up readings, minutes
    // and targets there. If a field cannot be read, the assignment never happens and schedule_
    // still holds the previous run's values.
    schedule_ = ReadSchedule();
    const MashSteps steps = WorkOutSteps(schedule_, units_);
    if (steps.takesNoHeat) {
        fields_.WriteField(MashStepsField::TotalWaterLabel,
                           FillIn(texts::kMashStepsTakesNoHeat.Text(),
                                  {FieldCaption(Field::VesselFactorEditBox)}));
        return;
    }
    ShowLines(steps);
}

// Withdraws the results an edit has made stale without calculating anew. If RestOfField gives 3,
// the lines from rest 3 on go back to their starting texts, while those of rests 1 and 2 stay.
void MashStepsActions::FieldEdited(MashStepsField field) {
    switch (RoleOf(field)) {
        case FieldRole::Result:
            return;
        case FieldRole::Input:
            RestLinesFrom(RestOfField(field));
            break;
        case FieldRole::Setting:
            // The tun capacity leaves the rest lines standing and withdraws only the water label,
            // where the note on fitting the tun appears. Any other setting withdraws all the
            // lines.
            if (field != MashStepsField::TunCapacityEditBox) {
                RestLinesFrom(1);
            }
            break;
    }
    RestWaterLabel();
}

// Works on a copy: the current system's entry is taken from the fields as they stand, the other
// comes from remembered_, and the member itself is unchanged.
RememberedMashStepsSettings MashStepsActions::Remembered() {
    RememberedMashStepsSettings remembered = remembered_;
    remembered[UnitSystemIndex(units_)] = SettingsShownIn(fields_);
    return remembered;
}

// The order of reading decides which field is named when several are unreadable: later rest
// temperatures first, then reading and minutes rest by rest, then the water temperatures and the
// tun capacity.
MashSchedule MashStepsActions::ReadSchedule() {
    MashSchedule schedule;
    schedule.strike = *calculator_.strike;
    for (std::size_t rest = 2; rest <= kRestCount; ++rest) {
        // Rests count from 1, but the first rest's temperature comes with the strike, so rest 2
        // sits at index 0 here, while readings and minutes keep rest 1 at index 0.
        schedule.laterRests[rest - 2] = ReadOptional(RestTempField(rest));
    }
    for (std::size_t rest = 1; rest <= kRestCount; ++rest) {
        schedule.readings[rest - 1] = ReadOptional(RestReadingField(rest));
        schedule.minutes[rest - 1] = ReadOptional(RestMinutesField(rest));
    }
    schedule.lossRate = lossRate_;
    const std::optional<StoredReal> infusion = ReadOptional(MashStepsField::InfusionTempEditBox);
    // True means the infusion field was left empty, not that the water has a certain temperature:
    // typing the boiling temperature itself still gives the wording for hot water.
    infusionIsBoiling_ = !infusion;
    // The calculator's boiling temperature is read only as the fallback, so an unreadable one does
    // not matter while the infusion field is filled. Its fault names the calculator's own control,
    // which belongs to the other form.
    schedule.infusionTemp =
        infusion ? *infusion
                 : ReadNamed(calculator_.boilTemp, FieldCaption(Field::BoilTempEditBox),
                             FieldName(Field::BoilTempEditBox));
    const std::optional<StoredReal> coldWater = ReadOptional(MashStepsField::ColdWaterTempEditBox);
    schedule.coldWaterTemp =
        coldWater
            ? *coldWater
            : ReadNumber(DefaultMashStepsSettings(units_)[MashStepsField::ColdWaterTempEditBox]);
    // Has no fallback: an empty field stays nullopt.
    schedule.tunCapacity = ReadOptional(MashStepsField::TunCapacityEditBox);
    return schedule;
}

// Only an empty text counts as left out. A typed zero is a value, and a text of spaces still goes
// to ReadNumber.
std::optional<StoredReal> MashStepsActions::ReadOptional(MashStepsField field) {
    const std::string text = fields_.ReadField(field);
    if (text.empty()) {
        return std::nullopt;
    }
    return ReadNamed(text, MashStepsFieldName(field), FieldName(field));
}

void MashStepsActions::ShowLines(const MashSteps& steps) {
    for (std::size_t rest = 1; rest <= kRestCount; ++rest) {
        fields_.WriteField(
            RestResultField(rest),
            WithRestEnd(rest, LineText(rest, steps.lines[rest - 1]), steps.restEnds[rest - 1]));
    }
    // Without a water result the label keeps the starting text Recalculate gave it.
    if (steps.water) {
        fields_.WriteField(MashStepsField::TotalWaterLabel, WaterText(*steps.water));
    }
}

std::string MashStepsActions::LineText(std::size_t rest, const StepLine& line) const {
    const std::string number = std::to_string(rest);
    const std::string_view degrees = texts::kTunTemperatureUnit.In(units_);
    const std::optional<StoredReal>& reading = schedule_.readings[rest - 1];
    if (const auto* addition = std::get_if<StepAddition>(&line)) {
        return AdditionText(rest, *addition);
    }
    if (const auto* unreachable = std::get_if<StepUnreachable>(&line)) {
        return UnreachableText(rest, *unreachable);
    }
    if (std::holds_alternative<StepNothingToAdd>(line)) {
        return reading ? FillIn(texts::kMashStepsReadingOnTarget.Text(),
                                {number, PlainNumber(*reading), degrees})
                       : FillIn(texts::kMashStepsNothingToAdd.Text(),
                                {number, PlainNumber(RestTarget(rest)), degrees});
    }
    if (std::holds_alternative<StepWithoutTarget>(line)) {
        return FillIn(texts::kNoteEnterToCalculate.Text(),
                      {MashStepsFieldName(RestTempField(rest))});
    }
    // An outcome with no sentence of its own gives an empty line, to which WithRestEnd can still
    // add the rest's end.
    return {};
}

std::string MashStepsActions::WithRestEnd(std::size_t rest, std::string line,
                                          const std::optional<StoredReal>& restEnd) const {
    if (!restEnd) {
        return line;
    }
    // A rest end may come only for a rest whose minutes were filled in, as they are dereferenced
    // here.
    const std::string minutes = PlainNumber(*schedule_.minutes[rest - 1]);
    const std::string temp = FormatDecimals(*restEnd, 1);
    const std::string_view degrees = texts::kTunTemperatureUnit.In(units_);
    // Standing alone, the sentence has to say which rest it means, so this pattern takes the
    // rest's number as an extra first value.
    if (line.empty()) {
        // %1 the rest, %2 its minutes, %3 the temperature at its end, %4 its unit.
        return FillIn(texts::kMashStepsRestEndOnly.Text(),
                      {std::to_string(rest), minutes, temp, degrees});
    }
    // %1 the rest's minutes, %2 the temperature at its end, %3 its unit.
    return line.append(" ").append(
        FillIn(texts::kMashStepsRestEnd.Text(), {minutes, temp, degrees}));
}

// The values go to the patterns by position, and the order differs: with a reading the degrees
// come third, after the reading, and without one they come last, after the water's temperature.
// Boiling patterns are given no water temperature. A change of order must be made in the pattern
// texts too.
std::string MashStepsActions::AdditionText(std::size_t rest, const StepAddition& addition) const {
    const std::string number = std::to_string(rest);
    const std::string volume = VolumeText(addition.volume);
    const std::string_view gallons = texts::kTunVolumeUnit.In(units_);
    const std::string_view degrees = texts::kTunTemperatureUnit.In(units_);
    const std::string waterTemp = WaterTempText(addition.water);
    const bool boiling = addition.water == StepWater::Infusion && infusionIsBoiling_;
    if (const std::optional<StoredReal>& reading = schedule_.readings[rest - 1]) {
        const std::string read = PlainNumber(*reading);
        if (boiling) {
            return FillIn(texts::kMashStepsReadingAddBoiling.Text(),
                          {number, read, degrees, volume, gallons});
        }
        const TranslatedText& pattern = addition.water == StepWater::Cold
                                            ? texts::kMashStepsReadingAddCold
                                            : texts::kMashStepsReadingAddHot;
        return FillIn(pattern.Text(), {number, read, degrees, volume, gallons, waterTemp});
    }
    if (boiling) {
        return FillIn(texts::kMashStepsAddBoiling.Text(), {number, volume, gallons});
    }
    const TranslatedText& pattern =
        addition.water == StepWater::Cold ? texts::kMashStepsAddCold : texts::kMashStepsAddHot;
    return FillIn(pattern.Text(), {number, volume, gallons, waterTemp, degrees});
}

std::string MashStepsActions::UnreachableText(std::size_t rest,
                                              const StepUnreachable& unreachable) const {
    const TranslatedText& pattern = unreachable.water == StepWater::Cold
                                        ? texts::kMashStepsCannotCool
                                        : texts::kMashStepsCannotWarm;
    return FillIn(pattern.Text(),
                  {std::to_string(rest), WaterTempText(unreachable.water),
                   texts::kTunTemperatureUnit.In(units_), PlainNumber(RestTarget(rest)),
                   RestTargetName(rest), WaterName(unreachable.water)});
}

std::string MashStepsActions::WaterText(const TunWater& water) const {
    const std::string_view gallons = texts::kTunVolumeUnit.In(units_);
    std::string text = FillIn(texts::kMashStepsWater.Text(),
                              {VolumeText(water.soFar), gallons, VolumeText(water.atEnd)});
    // The capacity is dereferenced below, so fitsTun may be false only when a tun capacity was
    // given.
    if (!water.fitsTun) {
        text += ' ';
        text += FillIn(
            texts::kMashStepsWouldNotFit.Text(),
            {VolumeText(water.mashVolumeAtEnd), gallons, VolumeText(*schedule_.tunCapacity)});
    }
    return text;
}

// For rest 2 onwards the target must have been filled in, as the optional is dereferenced
// unchecked. LineText therefore asks for it only for outcomes that imply a target.
StoredReal MashStepsActions::RestTarget(std::size_t rest) const {
    return rest == 1 ? schedule_.strike.FirstRestTemp : *schedule_.laterRests[rest - 2];
}

std::string MashStepsActions::RestTargetName(std::size_t rest) const {
    return rest == 1 ? FieldCaption(Field::FirstRestEditBox)
                     : MashStepsFieldName(RestTempField(rest));
}

// Follows the fallback in ReadSchedule, so the name is that of the field the temperature really
// came from.
std::string MashStepsActions::WaterName(StepWater water) const {
    if (water == StepWater::Cold) {
        return MashStepsFieldName(MashStepsField::ColdWaterTempEditBox);
    }
    return infusionIsBoiling_ ? FieldCaption(Field::BoilTempEditBox)
                              : MashStepsFieldName(MashStepsField::InfusionTempEditBox);
}

// No boiling case is needed, since infusionTemp already holds the calculator's boiling temperature
// when the infusion field was empty.
std::string MashStepsActions::WaterTempText(StepWater water) const {
    return PlainNumber(water == StepWater::Cold ? schedule_.coldWaterTemp : schedule_.infusionTemp);
}

void MashStepsActions::RestLinesFrom(std::size_t rest) {
    for (std::size_t later = rest; later <= kRestCount; ++later) {
        fields_.WriteField(RestResultField(later), StartingText(RestResultField(later)));
    }
}

void MashStepsActions::RestWaterLabel() {
    fields_.WriteField(MashStepsField::TotalWaterLabel,
                       StartingText(MashStepsField::TotalWaterLabel));
}

}  // namespace kettlewise
