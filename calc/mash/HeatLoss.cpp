#include "HeatLoss.h"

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
    const auto shifted = [&](StoredReal reading, int sign) {
        return Store(Add(Load(reading), Multiply(Whole(sign), error)));
    };
    return {shifted(rest.startTemp, startSign), shifted(rest.endTemp, endSign), rest.minutes,
            shifted(rest.roomTemp, roomSign)};
}

bool NoMoreApartThan(StoredReal higher, StoredReal lower, const TrappingExtended& gap) {
    return Subtract(Load(higher), Load(lower)).Value() <= gap.Value();
}

}  // namespace

StoredReal LossRate(const RestCooling& rest) {
    const TrappingExtended room = Load(rest.roomTemp);
    const TrappingExtended startLead = Subtract(Load(rest.startTemp), room);
    const TrappingExtended endLead = Subtract(Load(rest.endTemp), room);
    const TrappingExtended logRatio = NaturalLog(Divide(startLead, endLead));
    return Store(Divide(logRatio, Load(rest.minutes)));
}

LossResult MeasureLoss(const RestCooling& rest, UnitSystem units) {
    if (rest.minutes.IsZero() || rest.minutes.IsNegative()) {
        return LossRefusalReason::MinutesNotPositive;
    }
    if (rest.endTemp.Load() > rest.startTemp.Load()) {
        return LossRefusalReason::EndAboveStart;
    }
    if (rest.roomTemp.Load() >= rest.endTemp.Load()) {
        return LossRefusalReason::RoomNotBelowMash;
    }
    const TrappingExtended error = Load(ReadingError(units));
    const TrappingExtended twiceError = Multiply(Whole(2), error);
    if (NoMoreApartThan(rest.endTemp, rest.roomTemp, twiceError)) {
        return LossRefusalReason::RoomNearEnd;
    }
    if (NoMoreApartThan(rest.startTemp, rest.endTemp, twiceError)) {
        return LossRefusalReason::DropWithinReadingError;
    }
    return LossMeasured{LossRate(rest), LossRate(OffBy(rest, error, -1, +1, -1)),
                        LossRate(OffBy(rest, error, +1, -1, +1))};
}

StoredReal TempAfterRest(StoredReal temp, StoredReal roomTemp, StoredReal rate,
                         StoredReal minutes) {
    const TrappingExtended room = Load(roomTemp);
    const TrappingExtended lead = Subtract(Load(temp), room);
    const TrappingExtended exponent = Multiply(Whole(-1), Multiply(Load(rate), Load(minutes)));
    const TrappingExtended factor = Exponential(exponent);
    return Store(Add(room, Multiply(lead, factor)));
}

StoredReal HourlyLossPercent(StoredReal rate) {
    const TrappingExtended factor = Exponential(Multiply(Whole(-60), Load(rate)));
    return Store(Multiply(Whole(100), Subtract(Whole(1), factor)));
}

}  // namespace kettlewise
