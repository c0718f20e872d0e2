#pragma once

#include <optional>
#include <string>

#include "Mash.h"
#include "MashStepsFields.h"
#include "Units.h"

namespace kettlewise {

// What the steps take from the calculator window.
struct CalculatorSide {
    // The calculator's record while its strike sentence stands; nothing otherwise.
    std::optional<MashData> strike;
    // The texts of Desired Second Rest Temp (the dialog's rest 2) and Boiling
    // Temp of Water.
    std::string secondRest;
    std::string boilTemp;
};

// The logic behind the Mash Steps dialog, in every view, reaching its controls
// only through FieldAccessOf<MashStepsField>. Calculates in US units until
// told otherwise. Faults propagate to the caller with a fix attached where a
// field's text is to blame, as in the calculator.
class MashStepsActions {
public:
    explicit MashStepsActions(FieldAccessOf<MashStepsField>& fields) : fields_(fields) {}

    // Calculates in `units` from now on and shows its settings from
    // `remembered`; the other fields are left as they are.
    void StartIn(UnitSystem units, const RememberedMashStepsSettings& remembered);

    // What opening the dialog does, and what a change to the calculator's
    // fields does while it is open: takes the calculator's side, writes its
    // second rest into rest 2, then recalculates. Opened in the other system,
    // the settings shown are remembered and the other system's shown, and the
    // rests and readings emptied: nothing typed is converted. A view that
    // lets rest 2 be edited here writes its text back to the calculator.
    void Open(UnitSystem units, const CalculatorSide& calculator);

    // The tun's loss rate per minute the brewer keeps (KeptLossRate), or
    // nothing; the lines follow at the next Recalculate.
    void TakeLossRate(std::optional<StoredReal> rate) { lossRate_ = rate; }

    // What leaving an edit box does: every line from the fields as they
    // stand. Rest n's line, for each rest with a target (rest 1's is the first
    // rest) and rest 1 only with a reading:
    //   "Rest 3: add 0.98 gallons of boiling water."
    //   "Rest 2: add 0.30 gallons of water at 200 degrees F."   (infusion kept)
    //   "Rest 3: add 0.39 gallons of cold water at 60 degrees F."
    //   "Rest 1 reads 156 degrees F: add 0.17 gallons of cold water at 60 degrees F."
    //   "Rest 2: nothing to add, the mash is already at 152 degrees F."
    //   "Rest 3 cannot be reached: water at 212 degrees F cannot warm the mash to
    //    215 degrees F. Lower Rest 3 Temp or raise Boiling Temp of Water."
    // and no line after one that cannot be reached. With a loss rate taken,
    // a rest with minutes says what the mash will read at its end, and the
    // next rest's water is worked out from there (WorkOutSteps):
    //   "Rest 2: add 0.53 gallons of boiling water. After 30 minutes it reads
    //    about 156.4 degrees F."
    //   "Rest 1: after 60 minutes the mash reads about 149.0 degrees F."
    // The water label:
    //   "Water in the tun: 3.13 gallons so far, 4.54 gallons at the end."
    // followed, with a capacity kept, by a note where water and grain would
    // not fit. Without the calculator's strike every line is empty and the
    // water label says to enter its inputs. An empty cold water temperature is
    // the system's default; an unreadable text raises EConvertError (too
    // large: EOverflow) and leaves every line at rest.
    void Recalculate();

    // What a change to an edit box's text does, as it is typed: the lines
    // computed from it go back to rest at once (a rest's fields: its line and
    // those after; the water temperatures: every line; the capacity: the water
    // label alone), so that no line outlives what it came from.
    void FieldEdited(MashStepsField field);

    UnitSystem Units() const { return units_; }

    // The settings of every system: those shown for the current one, the
    // remembered ones for the others.
    RememberedMashStepsSettings Remembered();

private:
    MashSchedule ReadSchedule();
    // Nothing for an empty field.
    std::optional<StoredReal> ReadOptional(MashStepsField field);
    void ShowLines(const MashSteps& steps);
    std::string LineText(std::size_t rest, const StepLine& line) const;
    std::string WithRestEnd(std::size_t rest, std::string line,
                            const std::optional<StoredReal>& restEnd) const;
    std::string AdditionText(std::size_t rest, const StepAddition& addition) const;
    std::string UnreachableText(std::size_t rest, const StepUnreachable& unreachable) const;
    std::string WaterText(const TunWater& water) const;
    StoredReal RestTarget(std::size_t rest) const;
    std::string RestTargetName(std::size_t rest) const;
    std::string WaterName(StepWater water) const;
    std::string WaterTempText(StepWater water) const;
    void RestLinesFrom(std::size_t rest);
    void RestWaterLabel();

    FieldAccessOf<MashStepsField>& fields_;
    CalculatorSide calculator_;
    // The schedule the shown lines were worked out from.
    MashSchedule schedule_{};
    // Whether the infusion water is the calculator's boiling water, its own
    // field being empty.
    bool infusionIsBoiling_ = true;
    std::optional<StoredReal> lossRate_;
    UnitSystem units_ = UnitSystem::Us;
    RememberedMashStepsSettings remembered_ = DefaultRememberedMashStepsSettings();
};

}  // namespace kettlewise
