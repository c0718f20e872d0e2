#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CalculatorActions.h"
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
    // there (a text KeptDays::Parsed reads), puts what the calculator offers
    // into the readings it names when that holds text typing could enter (no
    // sign, no exponent), then recalculates. The
    // other readings stay as the dialog was left, unless it was left in the
    // other system: then they are emptied, never converted.
    void Open(UnitSystem units, std::string_view keptDays, const CalculatorOffer& offer);

    // What leaving a reading does. While the brew day's own readings (tun
    // temperature, strike water, mash) are all empty the result label rests;
    // otherwise it shows MeasureTun's result or refusal (TunResultText).
    // Then the same for the rest's cooling: while its four readings are
    // empty the loss label rests, otherwise it shows MeasureLossReadings'
    // text.
    void Recalculate();

    // What typing into a reading does: recalculates, so that the result, Keep
    // and Use follow the readings as they are typed. A fault rests the result
    // instead: it is raised when the reading is left, not at every key.
    void ReadingEdited();

    // What Enter in a reading does: moves to the next reading of its part;
    // in the last one, recalculates and moves to that part's result.
    void ReadingEntered(TunField reading);

    // Keep is possible while the result label shows a measured result.
    bool CanKeep() const;
    // Recalculates, then keeps the day as of `date` ("YYYY-MM-DD") when it is
    // measured and no kept day has its readings, with the rest's loss rate
    // when the loss label shows one; returns whether it was kept.
    // `storedNow`, when given, is what the kept days are now (as for
    // TakeKeptDays): the day joins those.
    bool Keep(std::string_view date, std::optional<std::string_view> storedNow = std::nullopt);
    // Removes the kept day at `index` (in the order of KeptDayLines), with
    // its loss; an index past the end removes nothing. With `storedNow`, that
    // same day goes from what the kept days are now.
    void Remove(std::size_t index, std::optional<std::string_view> storedNow = std::nullopt);
    // While open: the kept days as read anew (another window or tab kept or
    // removed one), in the same unit system; the readings and their results
    // stay, and the list, its summary and Use follow.
    void TakeKeptDays(std::string_view keptDays);

    // Use is possible with a measured result, and with days kept unless the
    // result label shows a refusal other than a missing reading.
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
    void RecalculateTun();
    void RecalculateLoss();
    bool IsMeasuredResult() const { return result_ && IsMeasured(*result_); }
    // The kept day with the readings of the measured result shown, if any.
    const KeptDay* KeptDayShown() const;
    // Whether Use takes the label's result rather than the kept days' mean.
    bool UsesShownResult() const;
    void ShowSummary();

    FieldAccessOf<TunField>& fields_;
    KeptDays kept_{UnitSystem::Us};
    // Nothing while the result label rests.
    std::optional<TunResult> result_;
    // The readings result_ was measured from.
    TunReadingTexts resultReadings_;
    // The loss readings, when the loss label shows their measured rate.
    std::optional<LossReadingTexts> measuredLossReadings_;
};

}  // namespace kettlewise
