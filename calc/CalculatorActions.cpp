/*
 * Turns the texts of the calculator's fields into a strike sentence, a boost sentence and notes,
 * and writes them back through `fields_`. RunCalculation reads and computes the strike part first,
 * since the boost part reuses its first rest temperature. A fault puts stale labels back at rest
 * and goes on to the caller, with a hint attached where one is found. The settings of both unit
 * systems are kept as texts in `remembered_`, while the fields hold the current system's latest
 * ones.
 */
#include "CalculatorActions.h"

#include <string>
#include <vector>

#include "Faults.h"
#include "FillIn.h"
#include "FixHints.h"
#include "NumericText.h"
#include "SettingFields.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// Must be filled before an automatic recalculation, and are emptied by ResetFields. The vessel
// factor is read by the strike part too but is not checked here.
constexpr Field kStrikeInputs[] = {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                                   Field::MashThicknessEditBox, Field::GrainTempEditBox};

}  // namespace

bool CalculatorActions::IsAllowedKey(char key) {
    constexpr char kBackspace = '\b';
    return (key >= '0' && key <= '9') || key == '.' || key == kBackspace;
}

// With a decimal comma, typing "1,5" enters "1.5"; without one the comma goes in unchanged,
// although IsAllowedKey refuses it. Other refused keys give '\0'.
char CalculatorActions::EnteredKey(char typed, bool localeWritesDecimalComma) {
    if (typed == ',') {
        return localeWritesDecimalComma ? '.' : ',';
    }
    return IsAllowedKey(typed) ? typed : '\0';
}

bool CalculatorActions::RequiredInputsPresent() {
    for (const Field field : kStrikeInputs) {
        if (fields_.ReadField(field).empty()) {
            return false;
        }
    }
    return true;
}

void CalculatorActions::RecalculateIfInputsPresent() {
    if (RequiredInputsPresent()) {
        RunCalculation();
    }
}

void CalculatorActions::RunCalculation() {
    bool strikeWritten = false;
    // A read that failed in an earlier run leaves its field set, and a fault of this run must not
    // be blamed on it.
    fieldBeingRead_.reset();
    try {
        WriteStrikeSentence();
        // From here on a fault leaves the strike sentence standing, as it belongs to the current
        // inputs.
        strikeWritten = true;
        RunFigures run{mash_, strikeTemp_, std::nullopt, std::nullopt};
        if (fields_.ReadField(Field::SecondRestTempEditBox).empty()) {
            fields_.WriteField(Field::BoostResultsLabel, BoostLabelAtRest());
            run.boilTemp = BoilTempIfReadable();
        } else {
            WriteBoostSentence();
            run.boilTemp = mash_.BoilTemp;
            run.secondRestTemp = mash_.SecondRestTemp;
        }
        WriteNotes(run);
    } catch (Exception& fault) {
        RestLabelsNotWritten(strikeWritten);
        if (const std::optional<FixHint> hint = FixHintFor(fault, {mash_, fieldBeingRead_})) {
            // The fault is caught by reference, so the rethrow below carries the attached hint to
            // the caller.
            fault.AttachFix({hint->line, std::string(FieldName(hint->focus))});
        }
        throw;
    } catch (...) {
        RestLabelsNotWritten(strikeWritten);
        throw;
    }
}

void CalculatorActions::RestLabelsNotWritten(bool strikeWritten) {
    // A label the run did not reach would still show a sentence of other inputs.
    if (!strikeWritten) {
        fields_.WriteField(Field::StrikeResultsLabel, StrikeLabelAtRest());
    }
    fields_.WriteField(Field::BoostResultsLabel, BoostLabelAtRest());
    fields_.WriteField(Field::NotesLabel, StartingText(Field::NotesLabel));
}

void CalculatorActions::WriteNotes(const RunFigures& run) {
    std::string shown;
    for (const std::string& note : PlausibilityNotes(run, units_)) {
        shown.append(shown.empty() ? "" : " ").append(note);
    }
    // Without notes this writes an empty text, which clears those of the run before.
    fields_.WriteField(Field::NotesLabel, shown);
}

// A run without a boost does not read the boiling setting; the notes judge it
// only where it reads without a fault.
std::optional<StoredReal> CalculatorActions::BoilTempIfReadable() {
    try {
        // ReadNumberField would leave `fieldBeingRead_` set after the fault swallowed here, and a
        // later fault would then point to the boiling field.
        return ReadNumber(fields_.ReadField(Field::BoilTempEditBox));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

void CalculatorActions::WriteStrikeSentence() {
    // The first unreadable text in this order ends the run, so it decides which field the hint is
    // about.
    mash_.FirstRestTemp = ReadNumberField(Field::FirstRestEditBox);
    mash_.GrainWeight = ReadNumberField(Field::GrainWeightEditBox);
    mash_.GrainTemp = ReadNumberField(Field::GrainTempEditBox);
    mash_.MashThickness = ReadNumberField(Field::MashThicknessEditBox);
    mash_.VesselFactor = ReadNumberField(Field::VesselFactorEditBox);
    const StoredReal volume = StrikeVolume(mash_, units_);
    strikeTemp_ = StrikeTemp(mash_, units_);
    strikeSentence_ = FillIn(texts::kStrikeSentence.In(units_),
                             {FormatResult(volume), FormatResult(strikeTemp_)});
    strikeLiquor_ = {FormatUnpadded(volume), FormatUnpadded(strikeTemp_)};
    fields_.WriteField(Field::StrikeResultsLabel, strikeSentence_);
}

// The label must still hold exactly the last sentence; the test for empty keeps an empty label
// from matching before the first run.
std::optional<StrikeLiquor> CalculatorActions::ShownStrikeLiquor() const {
    // Whatever put the label at rest or wrote another text, the figures went with the sentence.
    if (strikeSentence_.empty() ||
        fields_.ReadField(Field::StrikeResultsLabel) != strikeSentence_) {
        return std::nullopt;
    }
    return strikeLiquor_;
}

void CalculatorActions::WriteBoostSentence() {
    const StoredReal secondRest = ReadNumberField(Field::SecondRestTempEditBox);
    const StoredReal boil = ReadNumberField(Field::BoilTempEditBox);
    // Stored only once both texts have been read, so an unreadable one leaves neither value half
    // updated.
    mash_.BoilTemp = boil;
    mash_.SecondRestTemp = secondRest;
    mash_.MashTemp = mash_.FirstRestTemp;
    const StoredReal volume = BoostVolume(mash_, units_);
    fields_.WriteField(Field::BoostResultsLabel,
                       FillIn(texts::kBoostSentence.In(units_), {FormatResult(volume)}));
}

void CalculatorActions::ResetFields() {
    for (const Field field : kStrikeInputs) {
        fields_.WriteField(field, "");
    }
    fields_.WriteField(Field::SecondRestTempEditBox, "");
    fields_.WriteField(Field::StrikeResultsLabel, StrikeLabelAtRest());
    fields_.WriteField(Field::BoostResultsLabel, BoostLabelAtRest());
    fields_.WriteField(Field::NotesLabel, StartingText(Field::NotesLabel));
    fields_.FocusField(Field::FirstRestEditBox);
}

void CalculatorActions::StartIn(UnitSystem units, const RememberedSettings& remembered) {
    units_ = units;
    remembered_ = remembered;
    ShowSettings(remembered_[UnitSystemIndex(units_)]);
}

void CalculatorActions::SwitchUnits(UnitSystem units) {
    if (units == units_) {
        return;
    }
    // Must come before `units_` changes and the fields are overwritten: a setting edited to "0.30"
    // in US units is filed under US and shown again on switching back.
    remembered_ = Remembered();
    units_ = units;
    ResetFields();
    ShowSettings(remembered_[UnitSystemIndex(units_)]);
}

// Overlays the field texts, unchecked, on a copy; `remembered_` itself stays as it was.
RememberedSettings CalculatorActions::Remembered() {
    RememberedSettings remembered = remembered_;
    SystemSettings& shown = remembered[UnitSystemIndex(units_)];
    for (const SettingField& setting : kSettingFields) {
        shown.*setting.text = fields_.ReadField(setting.field);
    }
    return remembered;
}

void CalculatorActions::ShowSettings(const SystemSettings& settings) {
    for (const SettingField& setting : kSettingFields) {
        fields_.WriteField(setting.field, settings.*setting.text);
    }
}

StoredReal CalculatorActions::ReadNumberField(Field field) {
    fieldBeingRead_ = field;
    const StoredReal value = ReadNumber(fields_.ReadField(field));
    // Reached only when the text was readable, so a fault in a formula later names no field.
    fieldBeingRead_.reset();
    return value;
}

}  // namespace kettlewise
