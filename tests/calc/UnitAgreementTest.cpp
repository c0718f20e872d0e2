// The metric calculation describes the same physics as the US one: a US mash
// converted exactly to metric units, calculated in metric and converted back
// gives the US results to within the precision of the stored reals.
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "ExactUnits.h"
#include "Mash.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

// The same mash in metric units: each stored US value converted exactly, then stored.
MashData MetricMash(const MashData& us) {
    MashData mash;
    mash.GrainTemp = Stored(Celsius(ExactValue(us.GrainTemp)));
    mash.GrainWeight = Stored(ExactValue(us.GrainWeight) * kKilogramsPerPound);
    mash.FirstRestTemp = Stored(Celsius(ExactValue(us.FirstRestTemp)));
    mash.MashThickness =
        Stored(ExactValue(us.MashThickness) * kLitresPerQuart / kKilogramsPerPound);
    mash.VesselFactor = Stored(ExactValue(us.VesselFactor) * kLitresPerGallon);
    mash.SecondRestTemp = Stored(Celsius(ExactValue(us.SecondRestTemp)));
    mash.MashTemp = mash.FirstRestTemp;
    mash.BoilTemp = Stored(Celsius(ExactValue(us.BoilTemp)));
    return mash;
}

// Hundredths, halves away from zero, as the result texts round.
Rational RoundedToHundredths(const Rational& value) {
    const Rational scaled = abs(value) * 100 + Rational(1, 2);
    const BigInteger hundredths =
        boost::multiprecision::numerator(scaled) / boost::multiprecision::denominator(scaled);
    return Rational(value < 0 ? BigInteger(-hundredths) : hundredths, 100);
}

struct Agreement {
    double largestRelativeDeviation = 0;
    int shownDigitsDiffering = 0;  // results whose two decimals differ from the US text
    int results = 0;
};

// Compares one result: the US value as stored and as shown, against the metric
// value converted back to US units.
void CompareResult(const char* what, StoredReal us, const Rational& metricInUsUnits,
                   Agreement& agreement) {
    const Rational exactUs = ExactValue(us);
    const double deviation =
        abs(metricInUsUnits - exactUs).convert_to<double>() / abs(exactUs).convert_to<double>();
    EXPECT_LE(deviation, 1e-9) << what;
    const std::string shown = FormatResult(us);
    const Rational shownValue = ParseFieldNumber(shown).value().Value();
    const Rational difference = abs(RoundedToHundredths(metricInUsUnits) - shownValue);
    EXPECT_LE(difference, Rational(1, 100)) << what << " shown as " << shown;
    agreement.largestRelativeDeviation = std::max(agreement.largestRelativeDeviation, deviation);
    agreement.shownDigitsDiffering += difference != 0 ? 1 : 0;
    ++agreement.results;
}

void CompareSystems(const MashData& us, Agreement& agreement) {
    const MashData metric = MetricMash(us);
    CompareResult("strike volume", StrikeVolume(us),
                  ExactValue(StrikeVolume(metric, UnitSystem::Metric)) / kLitresPerGallon,
                  agreement);
    CompareResult("strike temperature", StrikeTemp(us),
                  Fahrenheit(ExactValue(StrikeTemp(metric, UnitSystem::Metric))), agreement);
    CompareResult("boost volume", BoostVolume(us),
                  ExactValue(BoostVolume(metric, UnitSystem::Metric)) / kLitresPerGallon,
                  agreement);
}

void Report(const char* name, const Agreement& agreement) {
    std::printf("%s: %d results, largest relative deviation %.3g, %d shown differently\n", name,
                agreement.results, agreement.largestRelativeDeviation,
                agreement.shownDigitsDiffering);
}

TEST(UnitAgreementTest, BrewingTable) {
    const MashTexts kTable[] = {
        // weight, thickness, tun, grain temp, first rest, second rest, boil
        {"8", "1.5", "0", "70", "150", "160", "212"},        // no tun allowance
        {"38", "2.03", "0.30", "68", "152", "158", "212"},   // strike volume near a tie
        {"12.5", "1.1", "0.45", "20", "148", "156", "212"},  // grain below freezing
        {"9", "1.33", "0.30", "65", "152", "168", "203"},    // at altitude, a mash-out boost
        {"100", "1.5", "2", "60", "149", "158", "212"},      // a large batch
        {"1", "2.5", "0.1", "75", "156", "170", "211"},      // a one-pound test mash
        {"15", "0.9", "0.30", "55", "122", "140", "210"},    // a protein rest, then up
    };
    Agreement agreement;
    {
        SCOPED_TRACE("the worked example");
        CompareSystems(MashOf(kWorkedExample), agreement);
    }
    for (const MashTexts& in : kTable) {
        SCOPED_TRACE(in.grainWeight + " lb at " + in.thickness + " qt/lb, " + in.firstRest + " F");
        CompareSystems(MashOf(in), agreement);
    }
    Report("brewing table", agreement);
}

// A number of hundredths as a brewer would type it: 15237 -> "152.37".
std::string Typed(int hundredths) {
    return std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100 / 10) +
           std::to_string(hundredths % 10);
}

TEST(UnitAgreementTest, RandomBrewingInputs) {
    constexpr int kCases = 20'000;
    std::mt19937 random(20'261'223);
    const auto between = [&random](int lowHundredths, int highHundredths) {
        return std::uniform_int_distribution(lowHundredths, highHundredths)(random);
    };
    Agreement agreement;
    for (int index = 0; index < kCases; ++index) {
        MashTexts in;
        in.grainWeight = Typed(between(50, 20'000));
        in.thickness = Typed(between(80, 300));
        in.vesselFactor = Typed(between(0, 200));
        in.grainTemp = Typed(between(2'000, 10'000));
        const int firstRest = between(12'000, 16'500);
        in.firstRest = Typed(firstRest);
        // A rise of at least a degree, and a second rest well below boiling.
        in.secondRest = Typed(between(firstRest + 100, firstRest + 2'000));
        in.boilTemp = Typed(between(19'500, 21'200));
        SCOPED_TRACE("case " + std::to_string(index));
        CompareSystems(MashOf(in), agreement);
        if (HasFailure()) {
            break;
        }
    }
    Report("random inputs", agreement);
}

}  // namespace
}  // namespace kettlewise
