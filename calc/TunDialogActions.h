#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TunFields.h"
#include "TunMeasurement.h"
#include "TunMeasurementDays.h"
#include "Units.h"

namespace kettlewise {

// The kept days of each unit system as KeptDays::Serialised writes them,
// indexed by UnitSystem: what the settings remember.
using RememberedKeptDays = std::array<std::string, std::size(kUnitSystems)>;

// The logic behind the Measure Tun dialog, in every view, reaching its
// controls only through FieldAccessOf<TunField>. Faults of the measurement
// (EOverflow for readings too large) propagate to the caller, as in the
// calculator.
class TunDialogActions {
public:
    explicit TunDialogActions(FieldAccessOf<TunField>& fields) : fields_(fields) {}

    // What opening the dialog does: measures in `units` with the days kept
    // there (a text KeptDays::Parsed reads), puts the calculator's grain
    // weight and temperature into their readings when they hold text, then
    // recalculates. The other readings stay as the dialog was left, unless it
    // was left in the other system: then they are emptied, never converted.
    void Open(UnitSystem units, std::string_view keptDays, std::string_view grainWeight,
              std::string_view grainTemp);

    // What leaving a reading does. While the brew day's own readings (tun
    // temperature, strike water, mash) are all empty the result label rests;
    // otherwise it shows MeasureTun's result or refusal (TunResultText).
    void Recalculate();

    // What typing into a reading does: the result label is behind the
    // readings until the next recalculation, so Keep and Use are possible
    // (they recalculate first).
    void ReadingEdited() { edited_ = true; }

    // Keep is possible while the result label shows a measured result, or
    // after a reading was edited.
    bool CanKeep() const;
    // Recalculates, then keeps the day as of `date` ("YYYY-MM-DD") when it is
    // measured; returns whether it was kept.
    bool Keep(std::string_view date);
    // Removes the kept day at `index` (in the order of KeptDayTexts); an index
    // past the end removes nothing.
    void Remove(std::size_t index);
    // While open: the kept days as read anew (another window kept or removed
    // one), in the same unit system; the readings and their result stay.
    void TakeKeptDays(std::string_view keptDays);

    // Use is possible after a reading was edited; otherwise unless the result
    // label shows a refusal, and only with something to use: a measured result
    // or a kept day.
    bool CanUse() const;
    // Recalculates, then gives what Use writes into Thermal Mass of Tun, as
    // that field holds it ("0.30"): the result the label shows when it is a
    // measured result not among the kept days, else the mean of the kept days;
    // nothing when !CanUse(). The summary label says when Use will not take
    // the mean.
    std::optional<std::string> Use();

    UnitSystem Units() const { return kept_.Units(); }
    // A kept day as the dialog lists it, with the name of its remove button.
    struct KeptDayLine {
        std::string text;        // "2026-12-25: 0.30 gallons"
        std::string removeName;  // "Remove 2026-12-25: 0.30 gallons"
    };
    // One line a kept day, in the order they were kept.
    std::vector<KeptDayLine> KeptDayLines() const;
    // The kept days as the settings remember them (KeptDays::Serialised).
    std::string KeptDaysText() const { return kept_.Serialised(); }

private:
    TunReadingTexts Readings();
    // Whether Use takes the label's result rather than the kept days' mean.
    bool UsesShownResult() const;
    void ShowSummary();

    FieldAccessOf<TunField>& fields_;
    KeptDays kept_{UnitSystem::Us};
    // Nothing while the result label rests.
    std::optional<TunResult> result_;
    // The readings result_ was measured from.
    TunReadingTexts resultReadings_;
    bool edited_ = false;
};

}  // namespace kettlewise
