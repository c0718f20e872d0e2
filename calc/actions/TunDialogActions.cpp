#include "TunDialogActions.h"

#include <algorithm>
#include <string>
#include <utility>

#include "Faults.h"
#include "FillIn.h"
#include "Texts.h"

namespace kettlewise {

namespace {

constexpr TunField kBrewDayReadings[] = {TunField::TunTempEditBox, TunField::StrikeVolumeEditBox,
                                         TunField::StrikeTempEditBox, TunField::MashTempEditBox};

// Whether typing could have entered the text: no thermometer or jug reads a
// sign or an exponent, so a strike figure with one is not offered.
bool IsTypable(std::string_view text) {
    return std::all_of(text.begin(), text.end(), CalculatorActions::IsAllowedKey);
}

}  // namespace

void TunDialogActions::Open(UnitSystem units, std::string_view keptDays,
                            const CalculatorOffer& offer) {
    // Readings typed in one system would be misread in the other: nothing is converted.
    if (units != Units()) {
        for (const TunField field : kFieldsOf<TunField>) {
            if (RoleOf(field) == FieldRole::Input) {
                fields_.WriteField(field, "");
            }
        }
    }
    kept_ = KeptDays::Parsed(units, keptDays);
    const StrikeLiquor strike = offer.strike.value_or(StrikeLiquor{});
    const std::pair<TunField, std::string_view> fromCalculator[] = {
        {TunField::TunGrainWeightEditBox, offer.grainWeight},
        {TunField::TunGrainTempEditBox, offer.grainTemp},
        {TunField::StrikeVolumeEditBox, strike.volume},
        {TunField::StrikeTempEditBox, strike.temperature}};
    for (const auto& [field, text] : fromCalculator) {
        if (!text.empty() && IsTypable(text)) {
            fields_.WriteField(field, text);
        }
    }
    ShowSummary();
    Recalculate();
}

void TunDialogActions::Recalculate() {
    // A label that the run does not reach must not show the result of other readings.
    measuredLossReadings_.reset();
    fields_.WriteField(TunField::LossResultLabel, StartingText(TunField::LossResultLabel));
    RecalculateTun();
    RecalculateLoss();
}

void TunDialogActions::RecalculateTun() {
    bool brewDayEntered = false;
    for (const TunField field : kBrewDayReadings) {
        brewDayEntered = brewDayEntered || !fields_.ReadField(field).empty();
    }
    // A label that the run does not reach must not show the result of other readings.
    result_.reset();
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

void TunDialogActions::RecalculateLoss() {
    LossReadingTexts readings;
    for (const TunField field : kLossReadings) {
        readings[LossReadingIndex(field)] = fields_.ReadField(field);
    }
    if (std::all_of(readings.begin(), readings.end(),
                    [](const std::string& reading) { return reading.empty(); })) {
        return;
    }
    const LossOutcome outcome = MeasureLossReadings(readings, Units());
    fields_.WriteField(TunField::LossResultLabel, outcome.text);
    if (outcome.measured) {
        measuredLossReadings_ = readings;
    }
}

void TunDialogActions::ReadingEdited() {
    try {
        Recalculate();
    } catch (const Exception&) {
        // Recalculate rested the result before it raised: a box at every key
        // would stop the typing.
    }
}

void TunDialogActions::ReadingEntered(TunField reading) {
    if (RoleOf(reading) != FieldRole::Input) {
        return;
    }
    const bool isLossReading = reading >= kLossReadings[0];
    // A reading's FieldIndex (LossReadingIndex) is its place among its part's readings.
    const std::size_t next = (isLossReading ? LossReadingIndex(reading) : FieldIndex(reading)) + 1;
    if (next < (isLossReading ? kLossReadingCount : kTunReadingCount)) {
        fields_.FocusField(isLossReading ? kLossReadings[next] : kTunReadings[next]);
        return;
    }
    Recalculate();
    fields_.FocusField(isLossReading ? TunField::LossResultLabel : TunField::TunResultLabel);
}

const KeptDay* TunDialogActions::KeptDayShown() const {
    return IsMeasuredResult() ? kept_.DayWith(resultReadings_) : nullptr;
}

bool TunDialogActions::UsesShownResult() const {
    return IsMeasuredResult() && KeptDayShown() == nullptr;
}

bool TunDialogActions::CanKeep() const {
    return IsMeasuredResult();
}

bool TunDialogActions::Keep(std::string_view date, std::optional<std::string_view> storedNow) {
    Recalculate();
    if (storedNow) {
        TakeKeptDays(*storedNow);
    }
    // Twice the same day would count twice in the mean.
    const bool keptNow = CanKeep() && KeptDayShown() == nullptr &&
                         kept_.Keep(date, resultReadings_, measuredLossReadings_);
    ShowSummary();
    return keptNow;
}

void TunDialogActions::Remove(std::size_t index, std::optional<std::string_view> storedNow) {
    if (index >= kept_.Days().size()) {
        return;
    }
    const KeptDay removed = kept_.Days()[index];
    if (storedNow) {
        kept_ = KeptDays::Parsed(Units(), *storedNow);
    }
    const std::vector<KeptDay>& days = kept_.Days();
    kept_.Remove(
        static_cast<std::size_t>(std::find(days.begin(), days.end(), removed) - days.begin()));
    ShowSummary();
}

void TunDialogActions::TakeKeptDays(std::string_view keptDays) {
    kept_ = KeptDays::Parsed(Units(), keptDays);
    ShowSummary();
}

bool TunDialogActions::CanUse() const {
    if (IsMeasuredResult()) {
        return true;
    }
    // Readings not all typed yet leave the kept days' mean to use; others are to be checked.
    const auto* refusal = result_ ? std::get_if<TunRefusal>(&*result_) : nullptr;
    return !kept_.Days().empty() &&
           (refusal == nullptr || refusal->reason == TunRefusalReason::Missing);
}

std::optional<std::string> TunDialogActions::Use() {
    Recalculate();
    if (!CanUse()) {
        return std::nullopt;
    }
    if (UsesShownResult()) {
        return ThermalMassText(std::get<TunMeasured>(*result_).thermalMass);
    }
    return ThermalMassText(kept_.Summary()->mean);
}

std::vector<TunDialogActions::KeptDayLine> TunDialogActions::KeptDayLines() const {
    std::vector<KeptDayLine> lines;
    for (const KeptDay& day : kept_.Days()) {
        std::string text = KeptDayText(day, Units());
        // %1 the day's line.
        std::string removeName = FillIn(texts::kTunRemoveDayName.In(Units()), {text});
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
    std::string text = summary ? KeptDaysSummaryText(*summary, Units())
                               : std::string(texts::kKeptDaysSummaryLabelStart.In(Units()));
    if (UsesShownResult() && summary) {
        // %1 the mean of the kept days.
        text = FillIn(texts::kTunUseShownResult.In(Units()), {text});
    }
    if (const KeptDay* shown = KeptDayShown()) {
        // %1 the date of the day kept with the readings shown.
        text.append(" ").append(FillIn(texts::kTunAlreadyKept.In(Units()), {shown->date}));
    }
    if (const std::size_t unreadable = kept_.UnreadableLineCount(); unreadable > 0) {
        // %1 how many lines.
        text.append(" ").append(
            FillIn(texts::kTunUnreadableLines.In(Units()), {std::to_string(unreadable)}));
    }
    fields_.WriteField(TunField::KeptDaysSummaryLabel, text);
}

}  // namespace kettlewise
