#pragma once

#include <optional>
#include <string>

#include "BoilingPointFields.h"
#include "Units.h"

namespace kettlewise {

// The logic behind the Boiling Point dialog, in every view, reaching its
// controls only through FieldAccessOf<BoilingPointField>. Raises no fault:
// what cannot be read is refused in the result label. Calculates in US units
// until told otherwise.
class BoilingPointActions {
public:
    explicit BoilingPointActions(FieldAccessOf<BoilingPointField>& fields) : fields_(fields) {}

    // Calculates in `units` from now on and shows its altitude from
    // `remembered`; the pressure is left as it is.
    void StartIn(UnitSystem units, const RememberedAltitudes& remembered);

    // What opening the dialog does: opened in the other system, the altitude
    // shown is remembered, the other system's shown and the pressure emptied
    // (nothing typed is converted); then recalculates.
    void Open(UnitSystem units);

    // What typing into or leaving a field does. While both fields are empty
    // the result label rests; otherwise it says the boiling point and what it
    // came from, the pressure when one is typed, else the altitude:
    //   "At 1609 m: 94.6 °C."        "At 843.0 hPa: 95.0 °C."
    // or why there is none:
    //   "Check the altitude: the boiling point can be worked out from -557 to 8659 m."
    //   "Check the air pressure: 'abc' is not a valid number."
    void Recalculate();

    // Use is possible while the result label shows a boiling point.
    bool CanUse() const { return found_.has_value(); }
    // Recalculates, then gives what Use writes into Boiling Temp of Water,
    // rounded to 0.1 degree ("94.6"); nothing when !CanUse().
    std::optional<std::string> Use();

    UnitSystem Units() const { return units_; }

    // The altitudes of every system: the one shown for the current system,
    // the remembered ones for the others.
    RememberedAltitudes Remembered();

private:
    std::string ResultText();

    FieldAccessOf<BoilingPointField>& fields_;
    // The field text Use writes, while the label shows it.
    std::optional<std::string> found_;
    UnitSystem units_ = UnitSystem::Us;
    RememberedAltitudes remembered_{};
};

}  // namespace kettlewise
