#pragma once

#include "FieldAccess.h"
#include "Mash.h"

namespace kettlewise {

// What a result label shows while it holds no sentence, and the starting texts
// of the two system settings.
inline constexpr std::string_view kStrikeLabelAtRest = "Strike Liquor:";
inline constexpr std::string_view kBoostLabelAtRest = "Temperature Boost:";
inline constexpr std::string_view kVesselFactorDefault = "0.30";
inline constexpr std::string_view kBoilTempDefault = "212";

// The logic behind the window's events, reaching the controls only through
// FieldAccess. Faults (EMathError from the arithmetic, EConvertError from an
// unreadable field) propagate to the caller.
class CalculatorActions {
public:
    explicit CalculatorActions(FieldAccess& fields) : fields_(fields) {}

    // True for '0'..'9', '.' and backspace (8); false for everything else.
    static bool IsAllowedKey(char key);

    // The four strike inputs all hold text (a lone point or space counts).
    bool RequiredInputsPresent();

    // Reads the inputs and writes the strike sentence, then, when the second
    // rest temperature holds text, the boost sentence, else the boost label's
    // resting caption:
    //   "Strike Liquor: Add grain to  3.13 gallons at 172.83 degrees F."
    //   "Temperature Boost:  Add  0.43 gallons of boiling water"
    // An empty field reads as 0; any other text ReadNumber's grammar rejects
    // raises EConvertError naming it, in the order the fields are read: first
    // rest, grain weight, grain temperature, mash thickness, thermal mass, then
    // second rest and boiling temperature. On any fault, a sentence this run
    // wrote stays and every label it did not write goes back to its resting
    // caption, so no label shows a sentence of other inputs.
    // Callers test RequiredInputsPresent first.
    void RunCalculation();

    // Empties the five calculation inputs, puts both labels at rest and focuses
    // the first rest temperature; the system settings stay.
    void ResetFields();

private:
    StoredReal ReadNumberField(Field field);
    void WriteStrikeSentence();
    void WriteBoostSentence();

    FieldAccess& fields_;
    MashData mash_{};
};

}  // namespace kettlewise
