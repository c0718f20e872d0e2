#pragma once

#include <optional>
#include <string>

#include "Mash.h"
#include "MashFields.h"
#include "Plausibility.h"
#include "Settings.h"
#include "Units.h"

namespace kettlewise {

// The strike liquor of a strike sentence, as it shows its figures.
struct StrikeLiquor {
    std::string volume;       // "3.13"
    std::string temperature;  // "172.83"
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

    // The four strike inputs all hold text (a lone point or space counts).
    bool RequiredInputsPresent();

    // What leaving a calculation field and Calculate do, in every view: a
    // calculation run once the strike inputs hold text, else nothing at all.
    void RecalculateIfInputsPresent();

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
    // A run that ends without a fault writes its PlausibilityNotes into the
    // notes label, one after the other with a space between them; a fault
    // empties it. A fault of the kettlewise::Exception kind leaves with the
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
    StoredReal ReadNumberField(Field field);
    std::optional<StoredReal> BoilTempIfReadable();
    void WriteStrikeSentence();
    void WriteBoostSentence();
    void WriteNotes(const RunFigures& run);
    void RestLabelsNotWritten(bool strikeWritten);
    void ShowSettings(const SystemSettings& settings);

    FieldAccess& fields_;
    MashData mash_{};
    StoredReal strikeTemp_{};
    // The last strike sentence written and its figures.
    std::string strikeSentence_;
    StrikeLiquor strikeLiquor_;
    // The field whose text is being read, for the fix hint of a fault.
    std::optional<Field> fieldBeingRead_;
    UnitSystem units_ = UnitSystem::Us;
    RememberedSettings remembered_ = DefaultRememberedSettings();
};

}  // namespace kettlewise
