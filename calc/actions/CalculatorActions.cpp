/*
 * Runs the calculator form: field texts are read into mash_, and the results go back as sentences
 * in the strike, boost and notes labels. RunCalculation goes in a fixed order: read, refuse,
 * strike, boost, notes. FieldEdited takes back sentences whose inputs have changed, relying on
 * shown_, which has to change together with the labels. WriteNotes builds the notes from
 * runNotes_, nextStep_ and the settings' texts, so those must be up to date before it is called.
 */
#include "CalculatorActions.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Faults.h"
#include "FillIn.h"
#include "FixHints.h"
#include "NumericText.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// The four strike inputs, which a run needs filled in.
constexpr auto kStrikeInputs = kRequiredFields<Field>;
constexpr auto kSettings = kFieldsWithRole<Field, FieldRole::Setting>;

// The fields each sentence is computed from.
constexpr Field kStrikeSentenceInputs[] = {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                                           Field::MashThicknessEditBox, Field::GrainTempEditBox,
                                           Field::VesselFactorEditBox};
// Grain temperature is not among these, so editing it puts the strike sentence to rest but leaves
// a boost sentence standing.
constexpr Field kBoostSentenceInputs[] = {
    Field::FirstRestEditBox,    Field::GrainWeightEditBox, Field::MashThicknessEditBox,
    Field::VesselFactorEditBox, Field::BoilTempEditBox,    Field::SecondRestTempEditBox};

template <std::size_t count>
bool IsAmong(Field field, const Field (&fields)[count]) {
    return std::find(std::begin(fields), std::end(fields), field) != std::end(fields);
}

}  // namespace

bool CalculatorActions::IsAllowedKey(char key) {
    constexpr char kBackspace = '\b';
    return (key >= '0' && key <= '9') || key == '.' || key == kBackspace;
}

char CalculatorActions::EnteredKey(char typed, bool localeWritesDecimalComma) {
    // Tested ahead of IsAllowedKey, which refuses a comma and would make it vanish.
    if (typed == ',') {
        return localeWritesDecimalComma ? '.' : ',';
    }
    return IsAllowedKey(typed) ? typed : '\0';
}

char CalculatorActions::ChordCharacter(char key) {
    const bool upper = key >= 'A' && key <= 'Z';
    const bool lower = key >= 'a' && key <= 'z';
    if (!upper && !lower) {
        return '\0';
    }
    // 'C' gives 67 - 65 + 1 = 3, and 'c' gives 99 - 97 + 1 = 3 as well.
    return static_cast<char>(key - (upper ? 'A' : 'a') + 1);
}

char CalculatorActions::EnteredSettingKey(char typed, bool localeWritesDecimalComma) {
    return typed == ',' ? EnteredKey(typed, localeWritesDecimalComma) : typed;
}

std::optional<Field> CalculatorActions::FirstEmptyStrikeInput() {
    // The order of kStrikeInputs decides which field the notes name when several are empty.
    for (const Field field : kStrikeInputs) {
        if (fields_.ReadField(field).empty()) {
            return field;
        }
    }
    return std::nullopt;
}

bool CalculatorActions::RequiredInputsPresent() {
    return !FirstEmptyStrikeInput();
}

void CalculatorActions::RecalculateIfInputsPresent() {
    if (RequiredInputsPresent()) {
        RunCalculation();
    }
}

void CalculatorActions::Calculate() {
    const std::optional<Field> empty = FirstEmptyStrikeInput();
    if (!empty) {
        RunCalculation();
        return;
    }
    RestStrikeSentence();
    RestBoostSentence();
    runNotes_.clear();
    nextStep_ = FillIn(texts::kNoteEnterToCalculate.Text(), {FieldCaption(*empty)});
    WriteNotes();
}

void CalculatorActions::FieldEdited(Field field) {
    if (!IsEditBox(DeclarationOf(field))) {
        return;
    }
    const bool strikeStale = shown_.strike && IsAmong(field, kStrikeSentenceInputs);
    const bool boostStale = shown_.boost && IsAmong(field, kBoostSentenceInputs);
    // Has to be worked out before runNotes_ is cleared below, or notes left by a run would not
    // count as stale.
    const bool anythingStale = strikeStale || boostStale || !runNotes_.empty();
    if (strikeStale) {
        RestStrikeSentence();
    }
    if (boostStale) {
        RestBoostSentence();
    }
    runNotes_.clear();
    // A next step already on show is worded anew with each edit: filling the field it names may
    // leave another one empty, or none.
    if (anythingStale || !nextStep_.empty()) {
        const std::optional<Field> empty = FirstEmptyStrikeInput();
        nextStep_ = empty ? FillIn(texts::kNoteEnterToCalculate.Text(), {FieldCaption(*empty)})
                          : FillIn(texts::kNoteChanged.Text(),
                                   {FieldCaption(field), texts::kCalculateButtonCaption.Text()});
    }
    // An edited setting may have become readable or unreadable, so the notes are rewritten even
    // when no sentence was stale.
    if (anythingStale || !nextStep_.empty() || RoleOf(field) == FieldRole::Setting) {
        WriteNotes();
    }
}

void CalculatorActions::UseThermalMass(std::string_view text) {
    UseSettingText(Field::VesselFactorEditBox, text);
}

void CalculatorActions::UseBoilingTemp(std::string_view text) {
    UseSettingText(Field::BoilTempEditBox, text);
}

void CalculatorActions::UseSettingText(Field setting, std::string_view text) {
    fields_.WriteField(setting, text);
    // Comes after the write, because it looks at the fields as they now stand. If the run below
    // does not take place, the next step it sets stays on show.
    FieldEdited(setting);
    RecalculateIfInputsPresent();
}

CalculatorSide CalculatorActions::StepsSide() {
    // mash_ may hold the inputs of a failed run or of a sentence since put to rest, so it is
    // handed out only while the strike sentence stands.
    return {shown_.strike ? std::optional<MashData>(mash_) : std::nullopt,
            fields_.ReadField(Field::SecondRestTempEditBox),
            fields_.ReadField(Field::BoilTempEditBox)};
}

void CalculatorActions::UseSecondRest(std::string_view text) {
    // The same text again is no edit; going on would put a standing boost sentence to rest and run
    // again for nothing.
    if (fields_.ReadField(Field::SecondRestTempEditBox) == text) {
        return;
    }
    fields_.WriteField(Field::SecondRestTempEditBox, text);
    FieldEdited(Field::SecondRestTempEditBox);
    RecalculateIfInputsPresent();
}

void CalculatorActions::RunCalculation() {
    bool strikeWritten = false;
    fieldBeingRead_.reset();
    // Emptied before anything is read, so that after a fault a later edit does not find notes of
    // an earlier run.
    runNotes_.clear();
    nextStep_.clear();
    try {
        ReadStrikeInputs();
        // Tested before any formula runs, so refused inputs never reach StrikeVolume or
        // StrikeTemp.
        if (std::vector<std::string> refused = RefusedInputNotes(mash_); !refused.empty()) {
            RestStrikeSentence();
            RestBoostSentence();
            runNotes_ = std::move(refused);
            WriteNotes();
            return;
        }
        WriteStrikeSentence();
        strikeWritten = true;
        // Built only after WriteStrikeSentence, which sets strikeTemp_.
        RunFigures run{mash_, strikeTemp_, std::nullopt, std::nullopt, std::nullopt};
        if (fields_.ReadField(Field::SecondRestTempEditBox).empty()) {
            RestBoostSentence();
            run.boilTemp = BoilTempIfReadable();
        } else {
            ComputeBoost(run);
        }
        // Comes after ComputeBoost, which fills in run even when it shows no sentence, so the
        // notes can explain a boost that cannot work.
        runNotes_ = PlausibilityNotes(run, units_);
        WriteNotes();
    } catch (Exception& fault) {
        RestLabelsNotWritten(strikeWritten);
        // fieldBeingRead_ still names a field only if the fault arose while that field was being
        // read; a fault of the arithmetic finds it empty.
        if (const std::optional<FixHint> hint = FixHintFor(fault, {mash_, fieldBeingRead_})) {
            fault.AttachFix({hint->line, std::string(FieldName(hint->focus))});
        }
        // Rethrows the same object, caught by reference, so the attached fix travels with it.
        throw;
    } catch (...) {
        RestLabelsNotWritten(strikeWritten);
        throw;
    }
}

void CalculatorActions::RestLabelsNotWritten(bool strikeWritten) {
    // A label the run did not reach would still show a sentence of other inputs.
    if (!strikeWritten) {
        RestStrikeSentence();
    }
    RestBoostSentence();
    // Written directly, since WriteNotes would add notes on unreadable settings.
    fields_.WriteField(Field::NotesLabel, StartingText(Field::NotesLabel));
}

void CalculatorActions::RestStrikeSentence() {
    fields_.WriteField(Field::StrikeResultsLabel, StrikeLabelAtRest());
    shown_.strike = false;
}

void CalculatorActions::RestBoostSentence() {
    fields_.WriteField(Field::BoostResultsLabel, BoostLabelAtRest());
    shown_.boost = false;
}

void CalculatorActions::WriteNotes() {
    // A copy, because runNotes_ must hold the run's own notes alone: FieldEdited takes any entry
    // in it as a sign that something is stale.
    std::vector<std::string> notes = runNotes_;
    if (!nextStep_.empty()) {
        notes.push_back(nextStep_);
    }
    for (std::string& note : UnreadableSettingNotes()) {
        notes.push_back(std::move(note));
    }
    std::string shown;
    for (const std::string& note : notes) {
        shown.append(shown.empty() ? "" : " ").append(note);
    }
    fields_.WriteField(Field::NotesLabel, shown);
}

// A setting a run did not need may still not read; the brewer hears of it at once.
std::vector<std::string> CalculatorActions::UnreadableSettingNotes() {
    std::vector<std::string> notes;
    for (const Field setting : kSettings) {
        // Inside the loop, so that one unreadable setting does not keep the next from being
        // checked. The value read is dropped; only the fault matters.
        try {
            ReadNumber(fields_.ReadField(setting));
        } catch (const Exception& fault) {
            notes.push_back(
                FillIn(texts::kNoteUnreadable.Text(), {FieldCaption(setting), fault.what()}));
        }
    }
    return notes;
}

// A run without a boost does not read the boiling setting; the notes judge it
// only where it reads without a fault.
std::optional<StoredReal> CalculatorActions::BoilTempIfReadable() {
    try {
        // Bypasses ReadNumberField, so a failure swallowed here does not leave fieldBeingRead_
        // naming this field for a later fault.
        return ReadNumber(fields_.ReadField(Field::BoilTempEditBox));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The first unreadable field ends the reading, with the members before it already overwritten: if
// grain temperature fails, mash_ has the new first rest and grain weight but the old thickness and
// vessel factor.
void CalculatorActions::ReadStrikeInputs() {
    mash_.FirstRestTemp = ReadNumberField(Field::FirstRestEditBox);
    mash_.GrainWeight = ReadNumberField(Field::GrainWeightEditBox);
    mash_.GrainTemp = ReadNumberField(Field::GrainTempEditBox);
    mash_.MashThickness = ReadNumberField(Field::MashThicknessEditBox);
    mash_.VesselFactor = ReadNumberField(Field::VesselFactorEditBox);
}

void CalculatorActions::WriteStrikeSentence() {
    const StoredReal volume = StrikeVolume(mash_, units_);
    strikeTemp_ = StrikeTemp(mash_, units_);
    fields_.WriteField(Field::StrikeResultsLabel,
                       FillIn(texts::kStrikeSentence.In(units_),
                              {FormatResult(volume), FormatResult(strikeTemp_)}));
    // Kept without the padding of the label, for use in a field: "3.13" where the sentence has "
    // 3.13".
    strikeLiquor_ = {FormatUnpadded(volume), FormatUnpadded(strikeTemp_)};
    shown_.strike = true;
}

CalculatorOffer CalculatorActions::TunDialogOffer() const {
    return {fields_.ReadField(Field::GrainWeightEditBox),
            fields_.ReadField(Field::GrainTempEditBox), ShownStrikeLiquor()};
}

std::optional<StrikeLiquor> CalculatorActions::ShownStrikeLiquor() const {
    return shown_.strike ? std::optional(strikeLiquor_) : std::nullopt;
}

void CalculatorActions::ComputeBoost(RunFigures& run) {
    // Both fields are read before mash_ changes, so an unreadable one leaves its boost members as
    // they were.
    const StoredReal secondRest = ReadNumberField(Field::SecondRestTempEditBox);
    const StoredReal boil = ReadNumberField(Field::BoilTempEditBox);
    mash_.BoilTemp = boil;
    mash_.SecondRestTemp = secondRest;
    // The boost starts from a mash resting at the first rest temperature.
    mash_.MashTemp = mash_.FirstRestTemp;
    run.mash = mash_;
    run.boilTemp = boil;
    run.secondRestTemp = secondRest;
    run.boostVolume = BoostVolume(mash_, units_);
    if (!BoostCanWork(run)) {
        RestBoostSentence();
        return;
    }
    fields_.WriteField(Field::BoostResultsLabel,
                       FillIn(texts::kBoostSentence.In(units_), {FormatResult(*run.boostVolume)}));
    shown_.boost = true;
}

void CalculatorActions::ResetFields() {
    for (const Field field : kStrikeInputs) {
        fields_.WriteField(field, "");
    }
    // Not a strike input, so the loop above does not reach it.
    fields_.WriteField(Field::SecondRestTempEditBox, "");
    RestStrikeSentence();
    RestBoostSentence();
    runNotes_.clear();
    nextStep_.clear();
    // Not necessarily empty afterwards: the settings keep their text, and one that cannot be read
    // is still named.
    WriteNotes();
    fields_.FocusField(Field::FirstRestEditBox);
}

void CalculatorActions::StartIn(UnitSystem units, const RememberedSettings& remembered) {
    units_ = units;
    remembered_ = remembered;
    ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
}

void CalculatorActions::SwitchUnits(UnitSystem units) {
    if (units == units_) {
        return;
    }
    // Has to come before units_ changes, or the settings on screen would be filed under the new
    // system.
    remembered_ = Remembered();
    units_ = units;
    ResetFields();
    ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
    // ResetFields wrote the notes while the old system's settings were still shown; this judges
    // the ones now in place.
    WriteNotes();
}

RememberedSettings CalculatorActions::Remembered() {
    RememberedSettings remembered = remembered_;
    // Only the returned copy is brought up to date; SwitchUnits stores it back itself.
    remembered[UnitSystemIndex(units_)] = SettingsShownIn(fields_);
    return remembered;
}

StoredReal CalculatorActions::ReadNumberField(Field field) {
    fieldBeingRead_ = field;
    const StoredReal value = ReadNumber(fields_.ReadField(field));
    // Reached only when the text could be read. If ReadNumber throws, the field stays recorded for
    // RunCalculation's fix hint.
    fieldBeingRead_.reset();
    return value;
}

}  // namespace kettlewise
