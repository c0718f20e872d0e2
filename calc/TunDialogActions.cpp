/*
 * Keeps the result label, the summary label and the answers of CanKeep and CanUse in step with the
 * readings and the kept days. Recalculate reads the controls and leaves the result with the
 * readings it came from; UsesShownResult compares those with the kept days to choose between that
 * result and the mean. Keep and Use recalculate first, which clears edited_, so their own checks
 * then rest on the result and the kept days alone.
 */
#include "TunDialogActions.h"

#include <algorithm>
#include <utility>

#include "FillIn.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// Grain weight and grain temperature are left out because Open fills them from the calculator:
// they alone do not make a brew day.
constexpr TunField kBrewDayReadings[] = {TunField::TunTempEditBox, TunField::StrikeVolumeEditBox,
                                         TunField::StrikeTempEditBox, TunField::MashTempEditBox};

}  // namespace

void TunDialogActions::Open(UnitSystem units, std::string_view keptDays,
                            std::string_view grainWeight, std::string_view grainTemp) {
    // Readings typed in one system would be misread in the other: nothing is converted.
    if (units != Units()) {
        // Units() is still the system the dialog was left in, so this must run before kept_ is
        // replaced below.
        for (const TunField field : kTunReadings) {
            fields_.WriteField(field, "");
        }
    }
    kept_ = KeptDays::Parsed(units, keptDays);
    const std::pair<TunField, std::string_view> fromCalculator[] = {
        {TunField::TunGrainWeightEditBox, grainWeight}, {TunField::TunGrainTempEditBox, grainTemp}};
    for (const auto& [field, text] : fromCalculator) {
        if (!text.empty()) {
            fields_.WriteField(field, text);
        }
    }
    ShowSummary();
    Recalculate();
}

void TunDialogActions::Recalculate() {
    bool brewDayEntered = false;
    for (const TunField field : kBrewDayReadings) {
        brewDayEntered = brewDayEntered || !fields_.ReadField(field).empty();
    }
    // A label that the run does not reach must not show the result of other readings.
    result_.reset();
    // Cleared before measuring: if MeasureTun throws, the label rests, no result is held and
    // CanKeep is false.
    edited_ = false;
    fields_.WriteField(TunField::TunResultLabel, texts::kTunResultLabelStart.In(Units()));
    ShowSummary();
    if (!brewDayEntered) {
        return;
    }
    resultReadings_ = Readings();
    result_ = MeasureTun(resultReadings_, Units());
    fields_.WriteField(TunField::TunResultLabel, TunResultText(*result_, Units()));
    ShowSummary();
}

bool TunDialogActions::UsesShownResult() const {
    if (!result_ || !IsMeasured(*result_)) {
        return false;
    }
    const std::vector<KeptDay>& days = kept_.Days();
    // Readings are compared as typed, so "10" and "10.0" count as different days.
    return std::none_of(days.begin(), days.end(),
                        [&](const KeptDay& day) { return day.readings == resultReadings_; });
}

bool TunDialogActions::CanKeep() const {
    return edited_ || (result_ && IsMeasured(*result_));
}

bool TunDialogActions::Keep(std::string_view date) {
    Recalculate();
    if (!CanKeep()) {
        return false;
    }
    // KeptDays measures the readings again and can still refuse, for a date that is not in the
    // calendar. Once the day is kept, the shown result is among the kept days and Use turns to the
    // mean.
    const bool keptNow = kept_.Keep(date, Readings());
    ShowSummary();
    return keptNow;
}

void TunDialogActions::Remove(std::size_t index) {
    kept_.Remove(index);
    // Removing the day that matched the shown result makes Use take that result again, so the
    // summary is rewritten.
    ShowSummary();
}

void TunDialogActions::TakeKeptDays(std::string_view keptDays) {
    kept_ = KeptDays::Parsed(Units(), keptDays);
    ShowSummary();
}

bool TunDialogActions::CanUse() const {
    if (edited_) {
        return true;
    }
    // A refusal on the label blocks Use even when days are kept; the mean serves only while the
    // label rests or its result is already kept.
    if (result_) {
        return IsMeasured(*result_);
    }
    return !kept_.Days().empty();
}

std::optional<std::string> TunDialogActions::Use() {
    Recalculate();
    if (!CanUse()) {
        return std::nullopt;
    }
    if (UsesShownResult()) {
        return ThermalMassText(std::get<TunMeasured>(*result_).thermalMass);
    }
    // Summary() holds a value here: either no result is shown and CanUse found a kept day, or the
    // shown result matches one.
    return ThermalMassText(kept_.Summary()->mean);
}

std::vector<TunDialogActions::KeptDayLine> TunDialogActions::KeptDayLines() const {
    std::vector<KeptDayLine> lines;
    for (const KeptDay& day : kept_.Days()) {
        std::string text = KeptDayText(day, Units());
        // %1 the day's line.
        std::string removeName = FillIn(texts::kTunRemoveDayName.In(Units()), {text});
        // The text is moved only after the button's name has been filled from it.
        lines.push_back({std::move(text), std::move(removeName)});
    }
    return lines;
}

TunReadingTexts TunDialogActions::Readings() {
    TunReadingTexts readings;
    for (const TunField field : kTunReadings) {
        readings[FieldIndex(field)] = fields_.ReadField(field);
    }
    return readings;
}

void TunDialogActions::ShowSummary() {
    const std::optional<KeptDaysSummary> summary = kept_.Summary();
    if (!summary) {
        fields_.WriteField(TunField::KeptDaysSummaryLabel,
                           texts::kKeptDaysSummaryLabelStart.In(Units()));
        return;
    }
    std::string text = KeptDaysSummaryText(*summary, Units());
    if (UsesShownResult()) {
        // %1 the mean of the kept days.
        text = FillIn(texts::kTunUseShownResult.In(Units()), {text});
    }
    fields_.WriteField(TunField::KeptDaysSummaryLabel, text);
}

}  // namespace kettlewise
