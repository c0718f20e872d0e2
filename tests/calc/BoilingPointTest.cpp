/*
 * Checks the boiling point arithmetic from its parts up to the whole. The pressure and boiling
 * formulas are compared with the same formulas in 100 digits, and the unit conversions with exact
 * fractions. BoilingPointOf, which takes a reading to a temperature in either unit system, is then
 * held against known temperatures and rounded texts. The last tests probe the range of readings
 * that get an answer, both its edges and the texts that name them.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "BoilingPoint.h"
#include "ExactUnits.h"
#include "NumericText.h"

namespace kettlewise {
namespace {

// The formulas again in 100 digits, from the constants as published.
using Reference = boost::multiprecision::cpp_bin_float_100;

// At 0 m the base is 1 and the result 101325 Pa. The fractional constants are given as text so
// that they are parsed in full; a double literal would bring in its own rounding. The base falls
// below 0 above about 44,331 m, so callers must stay under that.
Reference ReferencePressure(const Reference& metres) {
    return 101325 * pow(1 - Reference("2.25577e-5") * metres, Reference("5.25588"));
}

// Dividing by 100000 turns pascals into bar. For 101325 Pa the logarithm is about 0.00572, the
// quotient about 327.53, and taking away -45.622 adds to it, which gives about 373.15 K.
Reference ReferenceKelvin(const Reference& pascals) {
    return Reference("1663.125") / (Reference("5.08354") - log10(pascals / 100000)) -
           Reference("-45.622");
}

// The difference is taken in 100 digits and only the ratio is narrowed to double, so narrowing
// cannot hide a deviation. The expected value must not be 0.
double RelativeDeviation(const Extended& actual, const Reference& expected) {
    return static_cast<double>(abs(Reference(actual) - expected) / abs(expected));
}

TrappingExtended Trapping(const char* text) {
    return TrappingExtended(ReadNumber(text));
}

TEST(BoilingPointTest, FormulasAgreeWithAHundredDigits) {
    for (const char* metres : {"-430", "0", "304.8", "1609", "2134", "3399", "8000"}) {
        SCOPED_TRACE(metres);
        // The reference starts from the number as read, not from the text: 304.8 has no exact
        // binary form, and its reading error would otherwise count against the formula. The
        // pressures below are whole numbers, so their text can be used directly.
        const Reference expected = ReferencePressure(Reference(ReadNumber(metres).Load()));
        EXPECT_LE(RelativeDeviation(StandardPressure(Trapping(metres)).Value(), expected), 1e-9);
    }
    for (const char* pascals : {"33000", "47414", "84550", "101325", "106700", "108000"}) {
        SCOPED_TRACE(pascals);
        const std::optional<TrappingExtended> kelvin = AntoineBoilingKelvin(Trapping(pascals));
        // Ends the test before an empty result is dereferenced.
        ASSERT_TRUE(kelvin);
        EXPECT_LE(RelativeDeviation(kelvin->Value(), ReferenceKelvin(Reference(pascals))), 1e-9);
    }
}

// Feet by the exact 0.3048, inches of mercury at 3386.389 Pa, hectopascals at 100.
TEST(BoilingPointTest, UnitsOfTheReadings) {
    const auto exact = [](const TrappingExtended& value) { return ExactValue(value.Value()); };
    // Divides by the expected value without taking its size, so that value must be above 0.
    const auto within = [](const Rational& actual, const Rational& expected) {
        // The constant rounded once and the product once.
        return (abs(actual - expected) / expected).convert_to<double>() <= 0x1p-62;
    };
    EXPECT_TRUE(
        within(exact(AltitudeInMetres(ReadNumber("1000"), UnitSystem::Us)), Rational(3048, 10)));
    EXPECT_TRUE(within(exact(PressureInPascals(ReadNumber("29.92"), UnitSystem::Us)),
                       ExactValue(ReadNumber("29.92")) * Rational(3386389, 1000)));
    // Equality is asked for here: metres pass through unscaled, and 843 × 100 is a whole number,
    // so there is nothing to round.
    EXPECT_EQ(exact(AltitudeInMetres(ReadNumber("1609"), UnitSystem::Metric)), 1609);
    EXPECT_EQ(exact(PressureInPascals(ReadNumber("843"), UnitSystem::Metric)), 84300);
}

struct KnownBoil {
    BoilingSource source;
    UnitSystem units;
    const char* reading;
    // In Celsius even for a US row; the loop converts it. As a fraction, 94.7 is held exactly.
    Rational celsius;
};

// NIST's saturation table for water and three cities, within 0.2 degrees C
// (0.36 degrees F) in either unit system.
TEST(BoilingPointTest, NistTableAndCities) {
    const auto pressure = BoilingSource::AirPressure;
    const auto altitude = BoilingSource::Altitude;
    const KnownBoil known[] = {
        {pressure, UnitSystem::Metric, "1013.25", 100},
        {pressure, UnitSystem::Metric, "845.5", 95},
        {pressure, UnitSystem::Metric, "701.8", 90},
        {pressure, UnitSystem::Metric, "474.1", 80},
        {pressure, UnitSystem::Us, "29.921", 100},
        {pressure, UnitSystem::Us, "24.968", 95},
        {altitude, UnitSystem::Metric, "1609", Rational(947, 10)},  // Denver
        {altitude, UnitSystem::Metric, "2134", Rational(927, 10)},  // Santa Fe
        {altitude, UnitSystem::Metric, "3399", Rational(887, 10)},  // Cusco
        {altitude, UnitSystem::Us, "5280", Rational(947, 10)},
        {altitude, UnitSystem::Us, "7000", Rational(927, 10)},
        {altitude, UnitSystem::Us, "11152", Rational(887, 10)},
    };
    for (const KnownBoil& boil : known) {
        SCOPED_TRACE(boil.reading);
        const std::optional<StoredReal> found =
            BoilingPointOf({boil.source, ReadNumber(boil.reading)}, boil.units);
        ASSERT_TRUE(found);
        // Denver's 94.7 °C becomes 94.7 × 1.8 + 32 = 202.46 °F. The tolerance is a difference, so
        // it is only scaled: 0.2 × 1.8 = 0.36, without the 32.
        const Rational expected =
            boil.units == UnitSystem::Us ? Fahrenheit(boil.celsius) : boil.celsius;
        const Rational allowed = boil.units == UnitSystem::Us ? Rational(36, 100) : Rational(2, 10);
        EXPECT_LE(abs(ExactValue(*found) - expected), allowed) << FormatUnpadded(*found);
    }
}

// The worked sites as Boiling Temp of Water is given them.
TEST(BoilingPointTest, WorkedSitesRoundedToATenth) {
    const KnownBoil sites[] = {
        {BoilingSource::Altitude, UnitSystem::Metric, "1609", 0},
        {BoilingSource::Altitude, UnitSystem::Us, "5279", 0},
        {BoilingSource::Altitude, UnitSystem::Us, "1000", 0},
        {BoilingSource::Altitude, UnitSystem::Metric, "304.8", 0},
        {BoilingSource::Altitude, UnitSystem::Metric, "0", 0},
    };
    // Matched to sites by index, so both arrays need the same order and length; celsius is not
    // read here. Rounding has to come last: 94.6 °C converted after rounding would be 202.28 and
    // show 202.3, but 5279 ft must show 202.4.
    const char* shown[] = {"94.6", "202.4", "210.2", "99.0", "100.0"};
    for (std::size_t site = 0; site < std::size(sites); ++site) {
        const std::optional<StoredReal> found = BoilingPointOf(
            {sites[site].source, ReadNumber(sites[site].reading)}, sites[site].units);
        ASSERT_TRUE(found) << sites[site].reading;
        EXPECT_EQ(BoilingTempText(*found), shown[site]) << sites[site].reading;
    }
}

// Each end of the answered range is answered; a step of its last shown
// decimal beyond it is not, nor a reading with no pressure at all.
TEST(BoilingPointTest, AnsweredRangeAndBeyond) {
    for (const UnitSystem units : kUnitSystems) {
        for (const BoilingSource source : {BoilingSource::Altitude, BoilingSource::AirPressure}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(units) << static_cast<int>(source));
            const BoilingRange range = AnsweredRange(source, units);
            const int decimals = ShownDecimals(source, units);
            // With one decimal the step is 0.1, so 323.3 hPa lies just outside a range shown from
            // 323.4; with none it is 1, so 8660 m lies just outside one shown to 8659.
            const Rational step = ExactPowerOfTen(-decimals);
            const Rational ends[] = {ExactValue(range.lowest) - step,
                                     ExactValue(range.highest) + step};
            for (const StoredReal end : {range.lowest, range.highest}) {
                EXPECT_TRUE(BoilingPointOf({source, end}, units)) << FormatUnpadded(end);
            }
            for (const Rational& beyond : ends) {
                EXPECT_FALSE(BoilingPointOf({source, Stored(beyond)}, units));
            }
        }
    }
    // At 0 or below, a pressure has no logarithm. At 1e30 hPa, which is 1e27 bar, the logarithm of
    // 27 exceeds 5.08354 and the divisor turns negative. At 50000 m the base of the pressure
    // formula is 1 - 1.127885, below 0, and has no real power.
    const std::pair<BoilingSource, const char*> none[] = {{BoilingSource::AirPressure, "0"},
                                                          {BoilingSource::AirPressure, "-5"},
                                                          {BoilingSource::AirPressure, "1e30"},
                                                          {BoilingSource::Altitude, "50000"},
                                                          {BoilingSource::Altitude, "1e30"}};
    for (const auto& [source, reading] : none) {
        EXPECT_FALSE(BoilingPointOf({source, ReadNumber(reading)}, UnitSystem::Metric)) << reading;
    }
}

// The ends as the refusal names them.
TEST(BoilingPointTest, AnsweredRangeEnds) {
    const auto text = [](BoilingSource source, UnitSystem units) {
        const BoilingRange range = AnsweredRange(source, units);
        const int decimals = ShownDecimals(source, units);
        return FormatDecimals(range.lowest, decimals) + " " +
               FormatDecimals(range.highest, decimals);
    };
    EXPECT_EQ(text(BoilingSource::Altitude, UnitSystem::Metric), "-557 8659");
    // Not the metric texts converted: -557 m is about -1827 ft, while -1829 ft is about -557.5 m.
    // Each system has ends of its own, shown to its own decimals.
    EXPECT_EQ(text(BoilingSource::Altitude, UnitSystem::Us), "-1829 28409");
    EXPECT_EQ(text(BoilingSource::AirPressure, UnitSystem::Metric), "323.4 1082.0");
    EXPECT_EQ(text(BoilingSource::AirPressure, UnitSystem::Us), "9.55 31.95");
}

}  // namespace
}  // namespace kettlewise
