#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Mash.h"
#include "MashFields.h"
#include "MashStepsActions.h"
#include "Plausibility.h"
#include "Settings.h"
#include "Units.h"

namespace kettlewise {

// The strike liquor of a strike sentence, as it shows its figures.
struct StrikeLiquor {
    std::string volume;       // "3.13"
    std::string temperature;  // "172.83"
};

// What the calculator offers the Measure Tun dialog's readings as it opens:
// its grain fields as they stand and the strike liquor of the sentence it shows.
struct CalculatorOffer {
    std::string grainWeight;
    std::string grainTemp;
    std::optional<StrikeLiquor> strike;
};

// The logic behind the window's events, reaching the controls only through
// FieldAccess. Faults (EMathError from the arithmetic, EConvertError from an
// unreadable field) propagate to the caller. Calculates in US units until told
// otherwise.
class CalculatorActions {
public:
    explicit CalculatorActions(FieldAccess& fields) : fields_(fields) {}

    // True for '0'..'9', '.' and backspace (8); false for everything else.
    static bool IsAllowedKey(char key);

    // What typing one character into a calculation field enters, in the
    // window and on the page alike: the character itself when IsAllowedKey,
    // else '\0', nothing. A Ctrl chord types its control character (Ctrl+V is
    // 22), so Ctrl+A, C, V, X and Z enter nothing either. A comma never
    // vanishes, so that "1,5" cannot silently read as 15: where the brewer's
    // locale writes decimals with a comma it enters as the point, elsewhere as
    // itself, and the run then reports the field.
    //   '7' -> '7', '.' -> '.', '\b' -> '\b', 'e' -> '\0', '\x16' -> '\0'
    //   ',' -> '.' with localeWritesDecimalComma, ',' -> ',' without
    // Only typing goes through this: pasted text enters as it is.
    static char EnteredKey(char typed, bool localeWritesDecimalComma);

    // What Ctrl with a key types, in the window and on the page alike: with a
    // letter of either case, that letter's control character (Ctrl+A types 1,
    // Ctrl+Z 26); with any other key, nothing ('\0').
    static char ChordCharacter(char key);

    // What typing one character into a setting enters: any character as
    // itself, but a comma by EnteredKey's rule, so that "1,14" reads where the
    // brewer writes decimals with a comma.
    //   'x' -> 'x', ',' -> '.' with localeWritesDecimalComma, ',' -> ',' without
    static char EnteredSettingKey(char typed, bool localeWritesDecimalComma);

    // The four strike inputs all hold text (a lone point or space counts).
    bool RequiredInputsPresent();

    // What leaving a calculation field does, in every view: a calculation run
    // once the strike inputs hold text, else nothing at all.
    void RecalculateIfInputsPresent();

    // What Calculate does: a calculation run once the strike inputs hold
    // text; else both labels at rest and the notes naming the first empty one:
    //   "Enter Grain Weight to calculate."
    void Calculate();

    // What a change to an edit box's text does, as it is typed, pasted or
    // written by another form, before the box is left: each shown sentence
    // computed from the field goes back to rest at once, and so do the run's
    // notes, so that nothing on screen outlives what it came from. The notes
    // then say what to do, naming a strike input that is empty or else the
    // field changed ("Thermal Mass of Tun changed: press Calculate."), and
    // keep saying it, for the fields as they stand, until a run. A setting's
    // change shows at once whether it can be read (see Notes in RunCalculation).
    // Nothing is shown for a change that no sentence or note came from.
    void FieldEdited(Field field);

    // Puts a thermal mass chosen elsewhere (the Measure Tun dialog's Use) into
    // its field, as an edit of it, and calculates where the strike inputs hold text.
    void UseThermalMass(std::string_view text);
    // The same for a boiling temperature chosen elsewhere (the Boiling Point
    // dialog's Use), into Boiling Temp of Water.
    void UseBoilingTemp(std::string_view text);

    // What the Mash Steps dialog takes from the calculator: the record its
    // strike sentence came from while that sentence stands (rest 1 is the
    // strike), the second rest and the boiling temperature as typed.
    CalculatorSide StepsSide();

    // Rest 2 typed in the Mash Steps dialog, the one Desired Second Rest Temp
    // both show: into that field, as an edit of it, and a run where the
    // strike inputs hold text, so that the boost sentence follows.
    void UseSecondRest(std::string_view text);

    // Reads the inputs and writes the strike sentence, then, when the second
    // rest temperature holds text, the boost sentence, else the boost label's
    // resting caption:
    //   "Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F."
    //   "Temperature Boost:  Add  0.43 gallons of boiling water"
    // and in metric units:
    //   "Strike Liquor: Add grain to 11.83 litres at 78.24 degrees C."
    //   "Temperature Boost:  Add  1.64 litres of boiling water"
    // An empty field reads as 0; any other text ReadNumber's grammar rejects
    // raises EConvertError naming it, in the order the fields are read: first
    // rest, grain weight, grain temperature, mash thickness, thermal mass, then
    // second rest and boiling temperature. On any fault, a sentence this run
    // wrote stays and every label it did not write goes back to its resting
    // caption, so no label shows a sentence of other inputs.
    // A strike input no water can be worked out from (RefusedInputNotes)
    // leaves both labels at rest, with the notes naming it; a boost that
    // cannot work (BoostCanWork) leaves the boost label at rest, with the
    // notes saying why, so that no label shows an amount below 0.
    // Notes: a run that ends without a fault writes its PlausibilityNotes into
    // the notes label, one after the other with a space between them, then,
    // for each setting whose text cannot be read (where this run did not need
    // it), "Boiling Temp of Water cannot be read: '2l2' is not a valid
    // number."; a fault empties it. A fault of the kettlewise::Exception kind leaves with the
    // FixHintFor it attached (see FaultCatch.h).
    // Callers test RequiredInputsPresent first.
    void RunCalculation();

    // Empties the five calculation inputs and the notes, puts both labels at rest and focuses
    // the first rest temperature; the system settings stay.
    void ResetFields();

    UnitSystem Units() const { return units_; }

    // The strike liquor of the sentence the strike label shows; nothing while
    // it shows anything else.
    std::optional<StrikeLiquor> ShownStrikeLiquor() const;

    // What opening the Measure Tun dialog offers its readings, in every view.
    CalculatorOffer TunDialogOffer() const;

    // Calculates in `units` from now on and shows its settings from
    // `remembered`; the other fields are left as they are.
    void StartIn(UnitSystem units, const RememberedSettings& remembered);

    // Remembers the settings shown for the current system, then resets the
    // fields (nothing typed is converted) and shows the settings remembered for
    // `units`. Switching to the current system changes nothing.
    void SwitchUnits(UnitSystem units);

    // The settings of every system: those shown for the current one, the
    // remembered ones for the others.
    RememberedSettings Remembered();

private:
    // Which result labels hold a sentence rather than their resting caption.
    struct ShownSentences {
        bool strike = false;
        bool boost = false;
    };

    void UseSettingText(Field setting, std::string_view text);
    StoredReal ReadNumberField(Field field);
    std::optional<StoredReal> BoilTempIfReadable();
    std::optional<Field> FirstEmptyStrikeInput();
    void ReadStrikeInputs();
    void WriteStrikeSentence();
    void ComputeBoost(RunFigures& run);
    void RestStrikeSentence();
    void RestBoostSentence();
    void WriteNotes();
    std::vector<std::string> UnreadableSettingNotes();
    void RestLabelsNotWritten(bool strikeWritten);

    FieldAccess& fields_;
    MashData mash_{};
    StoredReal strikeTemp_{};
    ShownSentences shown_;
    // The figures of the last strike sentence written.
    StrikeLiquor strikeLiquor_;
    // What the notes label shows: the last run's notes, while its sentences
    // stand, and what to do next, once a change has put them to rest.
    std::vector<std::string> runNotes_;
    std::string nextStep_;
    // The field whose text is being read, for the fix hint of a fault.
    std::optional<Field> fieldBeingRead_;
    UnitSystem units_ = UnitSystem::Us;
    RememberedSettings remembered_ = DefaultRememberedSettings();
};

}  // namespace kettlewise
