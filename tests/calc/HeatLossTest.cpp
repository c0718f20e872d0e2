/*
 * Tests the cooling rate worked out from a mash rest, its spread under reading errors, the
 * temperature predicted from it, and the refusals of unusable readings. Readings enter as text
 * through Rest, and the expected values are computed from the same stored readings in 100-digit
 * arithmetic. Results are compared by relative deviation, so one tolerance suits small rates and
 * temperatures alike.
 */
#include <variant>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "ExactUnits.h"
#include "HeatLoss.h"
#include "NumericText.h"

namespace kettlewise {
namespace {

using Reference = boost::multiprecision::cpp_bin_float_100;

Reference Of(StoredReal value) {
    return Reference(value.Load());
}

// The division happens in 100 digits and only the quotient becomes a double. The expected value
// must not be zero.
double RelativeDeviation(StoredReal actual, const Reference& expected) {
    return static_cast<double>(abs(Of(actual) - expected) / abs(expected));
}

RestCooling Rest(const char* start, const char* end, const char* minutes, const char* room) {
    return {ReadNumber(start), ReadNumber(end), ReadNumber(minutes), ReadNumber(room)};
}

// The lead over the room decays exponentially, so the rate is the logarithm of the ratio of leads
// per minute. For 152 to 149 in 60 minutes at 68 it is ln(84 / 81) / 60, about 0.000606.
Reference ReferenceRate(const RestCooling& rest) {
    return log((Of(rest.startTemp) - Of(rest.roomTemp)) / (Of(rest.endTemp) - Of(rest.roomTemp))) /
           Of(rest.minutes);
}

// A refusal is recorded as a failure and an empty result returned, because googletest's ASSERT
// macros cannot be used in a function that returns a value.
LossMeasured MeasuredOf(const LossResult& result) {
    if (const auto* refused = std::get_if<LossRefusalReason>(&result)) {
        ADD_FAILURE() << "refused: " << static_cast<int>(*refused);
        return {};
    }
    return std::get<LossMeasured>(result);
}

// The rate and both ends of its spread, each by the formula in 100 digits
// from the readings moved by the reading error the way that moves it most.
TEST(HeatLossTest, RateAndSpreadAgreeWithAHundredDigits) {
    struct Case {
        UnitSystem units;
        RestCooling rest;
        Reference error;
    };
    const Case cases[] = {
        {UnitSystem::Us, Rest("152", "149", "60", "68"), 1},
        {UnitSystem::Us, Rest("168", "160.5", "45", "55"), 1},
        {UnitSystem::Metric, Rest("66", "64.5", "60", "20"), Reference("0.5")},
        {UnitSystem::Metric, Rest("75", "71", "10", "18"), Reference("0.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatUnpadded(c.rest.startTemp) + " -> " + FormatUnpadded(c.rest.endTemp));
        const LossMeasured measured = MeasuredOf(MeasureLoss(c.rest, c.units));
        const Reference start = Of(c.rest.startTemp);
        const Reference end = Of(c.rest.endTemp);
        const Reference room = Of(c.rest.roomTemp);
        const Reference minutes = Of(c.rest.minutes);
        // The end and room errors add up, so the final lead moves by twice the error. In the first
        // case it goes from 81 to 83 here and to 79 for the high end, giving ln(84 / 83) / 60 and
        // ln(84 / 79) / 60.
        const Reference low = log((start - room) / (end + c.error - room + c.error)) / minutes;
        const Reference high = log((start - room) / (end - c.error - room - c.error)) / minutes;
        EXPECT_LE(RelativeDeviation(measured.rate, ReferenceRate(c.rest)), 1e-9);
        EXPECT_LE(RelativeDeviation(measured.lowest, low), 1e-9);
        EXPECT_LE(RelativeDeviation(measured.highest, high), 1e-9);
        EXPECT_LT(Of(measured.lowest), Of(measured.rate));
        EXPECT_LT(Of(measured.rate), Of(measured.highest));
    }
}

// A mash cooling at a known rate, sampled along its curve: any two points
// give the rate back, and the prediction from the first meets the second.
TEST(HeatLossTest, RateRecoveredFromACoolingCurve) {
    const Reference rate("0.00085");
    const Reference room(19);
    const Reference start(68);
    for (const int later : {20, 45, 90, 150}) {
        SCOPED_TRACE(later);
        // After 20 minutes the lead of 49 has shrunk by exp(-0.017), which puts the mash at about
        // 67.17.
        const Reference end = room + (start - room) * exp(-rate * later);
        // The end is rounded for storage, so the rate can come back only within a tolerance.
        const StoredReal endStored = StoredReal::Store(Extended(end));
        const RestCooling rest{ReadNumber("68"), endStored, StoredReal::Store(Extended(later)),
                               ReadNumber("19")};
        const StoredReal found = LossRate(rest);
        EXPECT_LE(RelativeDeviation(found, rate), 1e-9);
        const StoredReal predicted =
            TempAfterRest(rest.startTemp, rest.roomTemp, found, rest.minutes);
        EXPECT_LE(RelativeDeviation(predicted, end), 1e-9);
    }
}

// 152 to 149 degrees F in 60 minutes in a 68 degrees F room: the lead of 84
// degrees lost 3 in the hour.
TEST(HeatLossTest, HourlyPercentOfTheWorkedRest) {
    const StoredReal rate = LossRate(Rest("152", "149", "60", "68"));
    // The percentage is the share of the lead lost in an hour, 3 / 84. Simply multiplying the rate
    // by 60 minutes would give 3.64 instead of 3.57.
    EXPECT_LE(RelativeDeviation(HourlyLossPercent(rate), Reference(300) / 84), 1e-9);
    EXPECT_EQ(FormatUnpadded(HourlyLossPercent(rate)), "3.57");
    EXPECT_EQ(
        FormatUnpadded(TempAfterRest(ReadNumber("152"), ReadNumber("68"), rate, ReadNumber("60"))),
        "149.00");
}

TEST(HeatLossTest, Refusals) {
    struct Case {
        UnitSystem units;
        RestCooling rest;
        LossRefusalReason reason;
    };
    // The limits themselves are refused. A drop of twice the reading error, 2 degrees F or 1
    // degree C, would put the lowest rate at ln 1 = 0; a room that same distance below the end
    // would leave the highest rate dividing by a zero lead. Equal start and end count as too small
    // a drop, not as an end above the start.
    const Case cases[] = {
        {UnitSystem::Us, Rest("152", "149", "0", "68"), LossRefusalReason::MinutesNotPositive},
        {UnitSystem::Us, Rest("152", "149", "-5", "68"), LossRefusalReason::MinutesNotPositive},
        {UnitSystem::Us, Rest("149", "152", "60", "68"), LossRefusalReason::EndAboveStart},
        {UnitSystem::Us, Rest("152", "149", "60", "149"), LossRefusalReason::RoomNotBelowMash},
        {UnitSystem::Us, Rest("152", "149", "60", "160"), LossRefusalReason::RoomNotBelowMash},
        {UnitSystem::Us, Rest("152", "149", "60", "147"), LossRefusalReason::RoomNearEnd},
        {UnitSystem::Us, Rest("152", "150", "60", "68"), LossRefusalReason::DropWithinReadingError},
        {UnitSystem::Us, Rest("152", "152", "60", "68"), LossRefusalReason::DropWithinReadingError},
        {UnitSystem::Metric, Rest("66", "65", "60", "20"),
         LossRefusalReason::DropWithinReadingError},
        {UnitSystem::Metric, Rest("66", "64", "60", "63"), LossRefusalReason::RoomNearEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << FormatUnpadded(c.rest.startTemp) << " -> " << FormatUnpadded(c.rest.endTemp)
                     << " in " << FormatUnpadded(c.rest.minutes) << " at "
                     << FormatUnpadded(c.rest.roomTemp));
        const LossResult result = MeasureLoss(c.rest, c.units);
        // Must stop the test on a measured result, since std::get below would throw.
        ASSERT_TRUE(std::holds_alternative<LossRefusalReason>(result));
        EXPECT_EQ(std::get<LossRefusalReason>(result), c.reason);
    }
    // Just beyond the limits, a rate.
    for (const RestCooling& rest :
         {Rest("152", "149.9", "60", "68"), Rest("152", "149", "60", "146.9")}) {
        // The drop in the first rest and the gap between end and room in the second are both 2.1
        // degrees, just over the limit of 2.
        EXPECT_TRUE(std::holds_alternative<LossMeasured>(MeasureLoss(rest, UnitSystem::Us)));
    }
}

}  // namespace
}  // namespace kettlewise
