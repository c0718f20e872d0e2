/*
 * Derives a mash tun's cooling rate from the readings of one rest, with the band that thermometer
 * error allows, and turns such a rate into a later temperature or an hourly percentage. Typed
 * texts are read field by field, gathered into one set of readings, tested for physical sense and
 * then worked out three times: as read, and with the errors at their two extremes. A refusal at
 * any stage becomes the message and leaves the measurement empty. The functions share no state.
 */
#include "HeatLoss.h"

#include "FillIn.h"
#include "NumericText.h"
#include "Texts.h"
#include "TrappingExtended.h"
#include "TunMeasurement.h"

namespace kettlewise {

namespace {

TrappingExtended Whole(int value) {
    return TrappingExtended(Extended(value));
}

// The readings off by `error` each, by the signs given.
RestCooling OffBy(const RestCooling& rest, const TrappingExtended& error, int startSign,
                  int endSign, int roomSign) {
    // Only the three temperatures are shifted; the minutes pass through as given.
    const auto shifted = [&](StoredReal reading, int sign) {
        return Store(Add(Load(reading), Multiply(Whole(sign), error)));
    };
    return {shifted(rest.startTemp, startSign), shifted(rest.endTemp, endSign), rest.minutes,
            shifted(rest.roomTemp, roomSign)};
}

bool NoMoreApartThan(StoredReal higher, StoredReal lower, const TrappingExtended& gap) {
    return Subtract(Load(higher), Load(lower)).Value() <= gap.Value();
}

std::string RefusalText(LossRefusalReason reason, UnitSystem units) {
    const std::string_view error = texts::kTunReadingError.In(units);
    const std::string_view errorUnit = texts::kTunReadingErrorUnit.In(units);
    switch (reason) {
        case LossRefusalReason::MinutesNotPositive:
            return NotPositiveRefusal(TunField::RestMinutesEditBox).message;
        case LossRefusalReason::EndAboveStart:
            return std::string(texts::kLossEndAboveStart.Text());
        case LossRefusalReason::RoomNotBelowMash:
            return std::string(texts::kLossRoomNotBelowMash.Text());
        case LossRefusalReason::RoomNearEnd:
            // %1 the reading error, %2 its unit.
            return FillIn(texts::kLossRoomNearEnd.Text(), {error, errorUnit});
        case LossRefusalReason::DropWithinReadingError:
            // %1 the reading error, %2 its unit.
            return FillIn(texts::kLossTooShort.Text(), {error, errorUnit});
    }
    // Reached only for a value outside the enumeration, since each case above returns.
    return {};
}

std::string MeasuredText(const LossMeasured& measured, UnitSystem units) {
    // %1 the hourly loss, %2 and %3 its spread, %4 the reading error, %5 its unit.
    return FillIn(texts::kLossResult.Text(),
                  {HourlyLossText(measured.rate), HourlyLossText(measured.lowest),
                   HourlyLossText(measured.highest), texts::kTunReadingError.In(units),
                   texts::kTunReadingErrorUnit.In(units)});
}

}  // namespace

StoredReal LossRate(const RestCooling& rest) {
    const TrappingExtended room = Load(rest.roomTemp);
    // Both leads have to be above 0 and the minutes not 0. MeasureLoss tests for this before it
    // calls here, with room for its shifted readings too.
    const TrappingExtended startLead = Subtract(Load(rest.startTemp), room);
    const TrappingExtended endLead = Subtract(Load(rest.endTemp), room);
    const TrappingExtended logRatio = NaturalLog(Divide(startLead, endLead));
    return Store(Divide(logRatio, Load(rest.minutes)));
}

LossResult MeasureLoss(const RestCooling& rest, UnitSystem units) {
    if (rest.minutes.IsZero() || rest.minutes.IsNegative()) {
        return LossRefusalReason::MinutesNotPositive;
    }
    // Equal readings pass here and are refused by the drop test at the latest, as a drop of 0 lies
    // within the error.
    if (rest.endTemp.Load() > rest.startTemp.Load()) {
        return LossRefusalReason::EndAboveStart;
    }
    if (rest.roomTemp.Load() >= rest.endTemp.Load()) {
        return LossRefusalReason::RoomNotBelowMash;
    }
    const TrappingExtended error = Load(ReadingError(units));
    // Two readings off in opposite directions close a gap by twice the error. With an error of 1,
    // 152 then 149 is a drop of 3 and passes; 152 then 150 could both be 151, a rate of 0.
    const TrappingExtended twiceError = Multiply(Whole(2), error);
    // The highest rate lowers the end and raises the room, so a gap of exactly twice the error
    // would make LossRate divide by 0.
    if (NoMoreApartThan(rest.endTemp, rest.roomTemp, twiceError)) {
        return LossRefusalReason::RoomNearEnd;
    }
    if (NoMoreApartThan(rest.startTemp, rest.endTemp, twiceError)) {
        return LossRefusalReason::DropWithinReadingError;
    }
    // For 152, 149, 60 minutes and a room at 68 with an error of 1, the lowest is ln(84 / 83) /
    // 60, from 151, 150 and 67, and the highest ln(84 / 79) / 60, from 153, 148 and 69.
    return LossMeasured{LossRate(rest), LossRate(OffBy(rest, error, -1, +1, -1)),
                        LossRate(OffBy(rest, error, +1, -1, +1))};
}

StoredReal TempAfterRest(StoredReal temp, StoredReal roomTemp, StoredReal rate,
                         StoredReal minutes) {
    const TrappingExtended room = Load(roomTemp);
    const TrappingExtended lead = Subtract(Load(temp), room);
    // At 0 minutes the factor is 1 and the mash keeps its temperature; as rate times minutes
    // grows, the result nears the room's.
    const TrappingExtended exponent = Multiply(Whole(-1), Multiply(Load(rate), Load(minutes)));
    const TrappingExtended factor = Exponential(exponent);
    return Store(Add(room, Multiply(lead, factor)));
}

std::string HourlyLossText(StoredReal rate) {
    return FormatUnpadded(HourlyLossPercent(rate));
}

LossOutcome MeasureLossReadings(const LossReadingTexts& texts, UnitSystem units) {
    std::array<StoredReal, kLossReadingCount> values{};
    for (const TunField field : kLossReadings) {
        std::variant<StoredReal, TunRefusal> value =
            ReadTunReading(texts[LossReadingIndex(field)], field);
        // The first refused field decides the message; the fields after it are not read.
        if (const TunRefusal* refusal = std::get_if<TunRefusal>(&value)) {
            return {std::nullopt, refusal->message};
        }
        values[LossReadingIndex(field)] = std::get<StoredReal>(value);
    }
    const auto at = [&](TunField field) { return values[LossReadingIndex(field)]; };
    // The four members share one type, so a wrong order would still compile: it must follow the
    // declaration of RestCooling.
    const RestCooling rest{at(TunField::RestStartTempEditBox), at(TunField::RestEndTempEditBox),
                           at(TunField::RestMinutesEditBox), at(TunField::RoomTempEditBox)};
    const LossResult result = MeasureLoss(rest, units);
    if (const auto* reason = std::get_if<LossRefusalReason>(&result)) {
        return {std::nullopt, RefusalText(*reason, units)};
    }
    const LossMeasured& measured = std::get<LossMeasured>(result);
    return {measured, MeasuredText(measured, units)};
}

StoredReal HourlyLossPercent(StoredReal rate) {
    // The loss compounds over the 60 minutes: a rate of 0.01 gives 100 * (1 - e^-0.6), about 45.12
    // percent, not 60.
    const TrappingExtended factor = Exponential(Multiply(Whole(-60), Load(rate)));
    return Store(Multiply(Whole(100), Subtract(Whole(1), factor)));
}

}  // namespace kettlewise
