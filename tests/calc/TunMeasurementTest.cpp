#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "ExactUnits.h"
#include "Faults.h"
#include "FillIn.h"
#include "Mash.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "TunExamples.h"
#include "TunMeasurement.h"
#include "TunMeasurementDays.h"

namespace kettlewise {
namespace {

// The readings in keyboard order: W, Tg, Tt, g, Ts, Tm.
TunReadingTexts Readings(const char* grainWeight, const char* grainTemp, const char* tunTemp,
                         const char* strikeVolume, const char* strikeTemp, const char* mashTemp) {
    return {grainWeight, grainTemp, tunTemp, strikeVolume, strikeTemp, mashTemp};
}

const TunReadingTexts kUsExample = kUsTunExample.readings;
const TunReadingTexts kMetricExample = kMetricTunExample.readings;

TunReading ReadingOf(const TunReadingTexts& texts) {
    const auto at = [&](TunField field) { return ReadNumber(texts[FieldIndex(field)]); };
    const bool tunTempGiven = !texts[FieldIndex(TunField::TunTempEditBox)].empty();
    return {at(TunField::TunGrainWeightEditBox),
            at(TunField::TunGrainTempEditBox),
            at(tunTempGiven ? TunField::TunTempEditBox : TunField::TunGrainTempEditBox),
            at(TunField::StrikeVolumeEditBox),
            at(TunField::StrikeTempEditBox),
            at(TunField::MashTempEditBox)};
}

// Written apart from the formula's own constants: u and c of each system.
Rational WaterPerVolumeUnitOf(UnitSystem units) {
    return units == UnitSystem::Us ? Rational(4) : Rational(1);
}

Rational GrainHeatCapacityOf(UnitSystem units) {
    const Rational us(19, 100);
    return units == UnitSystem::Us ? us : us * kLitresPerQuart / kKilogramsPerPound;
}

double RelativeDeviation(const Rational& actual, const Rational& expected) {
    return abs(actual - expected).convert_to<double>() / abs(expected).convert_to<double>();
}

// The heats of a brew day in exact arithmetic, in quarts (litres) of water
// times degrees: what the strike water gave, the grain took and the tun took.
struct Heats {
    Rational strike, grain, tun;

    Rational Largest() const { return max(abs(strike), max(abs(grain), abs(tun))); }
};

Heats HeatsOf(const TunReading& reading, const Rational& thermalMass, UnitSystem units) {
    const Rational u = WaterPerVolumeUnitOf(units);
    const Rational mash = ExactValue(reading.MashTemp);
    return {u * ExactValue(reading.StrikeVolume) * (ExactValue(reading.StrikeTemp) - mash),
            GrainHeatCapacityOf(units) * ExactValue(reading.GrainWeight) *
                (mash - ExactValue(reading.GrainTemp)),
            u * thermalMass * (mash - ExactValue(reading.TunTemp))};
}

// The strike water's heat went into the grain and the tun, to 1e-9 of the
// largest of them (a hot tun can leave the strike water little to give).
void ExpectHeatBalance(const TunReading& reading, StoredReal thermalMass, UnitSystem units) {
    const Heats heats = HeatsOf(reading, ExactValue(thermalMass), units);
    const Rational residual = abs(heats.strike - heats.grain - heats.tun);
    EXPECT_LE((residual / heats.Largest()).convert_to<double>(), 1e-9);
}

// With the tun at the grain's temperature, the strike formula on the day's
// brew (first rest Tm, r = u*g/W, the result as the tun) heats to Ts again.
void ExpectStrikeTempBack(const TunReading& reading, StoredReal thermalMass, UnitSystem units) {
    ASSERT_EQ(reading.TunTemp, reading.GrainTemp);
    MashData brew;
    brew.GrainTemp = reading.GrainTemp;
    brew.GrainWeight = reading.GrainWeight;
    brew.FirstRestTemp = reading.MashTemp;
    brew.MashTemp = reading.MashTemp;
    brew.MashThickness = Stored(WaterPerVolumeUnitOf(units) * ExactValue(reading.StrikeVolume) /
                                ExactValue(reading.GrainWeight));
    brew.VesselFactor = thermalMass;
    EXPECT_LE(
        RelativeDeviation(ExactValue(StrikeTemp(brew, units)), ExactValue(reading.StrikeTemp)),
        1e-9);
}

void ExpectPhysics(const TunReading& reading, StoredReal thermalMass, UnitSystem units) {
    ExpectHeatBalance(reading, thermalMass, units);
    if (reading.TunTemp == reading.GrainTemp) {
        ExpectStrikeTempBack(reading, thermalMass, units);
    }
}

TunMeasured MeasuredOf(const TunResult& result) {
    if (const TunRefusal* refusal = std::get_if<TunRefusal>(&result)) {
        ADD_FAILURE() << "refused: " << refusal->message;
        return {};
    }
    return std::get<TunMeasured>(result);
}

struct ExampleCase {
    UnitSystem units;
    TunReadingTexts readings;
    const char* shown;
};

// The two examples and a tun so light that the low end of its spread is none.
TEST(TunMeasurementTest, ExamplesWithTheirSpread) {
    const ExampleCase kCases[] = {
        {UnitSystem::Us, kUsExample, kUsTunExample.shown.data()},
        {UnitSystem::Metric, kMetricExample, kMetricTunExample.shown.data()},
        {UnitSystem::Us, Readings("10", "68", "", "1.96", "172.83", "152"),
         "Thermal mass of the tun: 0.01 gallons of water. 0.00 to 0.04 gallons if the mash "
         "reading is 1 degree F off; for this brew that moves the strike temperature by up to "
         "1.26 degrees F."},
    };
    for (const ExampleCase& example : kCases) {
        SCOPED_TRACE(example.shown);
        const TunResult result = MeasureTun(example.readings, example.units);
        ASSERT_TRUE(IsMeasured(result));
        EXPECT_EQ(TunResultText(result, example.units), example.shown);
    }
    for (const TunExample* example : {&kUsTunExample, &kMetricTunExample}) {
        EXPECT_EQ(
            ThermalMassText(MeasuredOf(MeasureTun(example->readings, example->units)).thermalMass),
            example->thermalMass);
    }
}

struct BrewCase {
    UnitSystem units;
    TunReadingTexts readings;
};

TEST(TunMeasurementTest, BrewingTableBalancesTheHeat) {
    const BrewCase kCases[] = {
        {UnitSystem::Us, kUsExample},
        {UnitSystem::Us, Readings("23.5", "62", "", "7.34", "168.4", "150.5")},  // a larger batch
        {UnitSystem::Us, Readings("12", "70", "120", "4", "170", "154")},        // warmed tun
        {UnitSystem::Us,
         Readings("10", "68", "160", "1.9", "172.83", "152")},           // hotter than the mash
        {UnitSystem::Us, Readings("1", "35", "", "0.4", "190", "156")},  // cold grain, a test mash
        {UnitSystem::Metric, kMetricExample},
        {UnitSystem::Metric, Readings("45", "21", "", "120", "77.5", "67")},
        {UnitSystem::Metric, Readings("6", "19", "55", "16", "74", "65.5")},
    };
    for (const BrewCase& brew : kCases) {
        SCOPED_TRACE(std::string(UnitSystemName(brew.units)) + " " +
                     brew.readings[FieldIndex(TunField::TunGrainWeightEditBox)]);
        const TunMeasured measured = MeasuredOf(MeasureTun(brew.readings, brew.units));
        EXPECT_FALSE(measured.thermalMass.IsZero());
        ExpectPhysics(ReadingOf(brew.readings), measured.thermalMass, brew.units);
    }
}

// A value of the given range in hundredths, the same on every platform (the
// standard distributions are not).
Rational Between(std::mt19937& random, int lowHundredths, int highHundredths) {
    const auto span = static_cast<std::uint32_t>(highHundredths - lowHundredths + 1);
    return Rational(lowHundredths + static_cast<int>(random() % span), 100);
}

// A US brew day made from a known tun, its strike temperature from the exact
// heat balance.
TunReading RandomUsReading(std::mt19937& random) {
    const Rational weight = Between(random, 100, 5'000);
    const Rational grainTemp = Between(random, 3'500, 9'000);
    const Rational mashTemp = Between(random, 12'000, 16'000);
    const Rational strikeVolume = weight * Between(random, 90, 250) / 4;
    const Rational tun = Between(random, 10, 300);
    Rational tunTemp = grainTemp;
    if (random() % 2 == 0) {  // preheated, colder or hotter than the mash
        tunTemp = mashTemp + (random() % 2 == 0 ? -1 : 1) * Between(random, 300, 3'000);
    }
    const Rational strikeTemp =
        mashTemp + (GrainHeatCapacityOf(UnitSystem::Us) * weight * (mashTemp - grainTemp) +
                    4 * tun * (mashTemp - tunTemp)) /
                       (4 * strikeVolume);
    const StoredReal storedGrainTemp = Stored(grainTemp);
    return {Stored(weight),
            storedGrainTemp,
            tunTemp == grainTemp ? storedGrainTemp : Stored(tunTemp),
            Stored(strikeVolume),
            Stored(strikeTemp),
            Stored(mashTemp)};
}

TunReading MetricReadingOf(const TunReading& us) {
    const auto celsius = [](StoredReal fahrenheit) {
        return Stored(Celsius(ExactValue(fahrenheit)));
    };
    return {Stored(ExactValue(us.GrainWeight) * kKilogramsPerPound),
            celsius(us.GrainTemp),
            celsius(us.TunTemp),
            Stored(ExactValue(us.StrikeVolume) * kLitresPerGallon),
            celsius(us.StrikeTemp),
            celsius(us.MashTemp)};
}

// Both systems find the same tun. With the tun at the grain's temperature to
// 1e-9 of it. A preheated tun's share of the heat can be a small difference of
// large ones (a small hot tun on a large batch), and the rounding of the
// converted readings alone moves it by more: there the two agree on the tun's
// heat to 1e-9 of the largest heat in the balance.
void ExpectSameTun(const TunReading& us, StoredReal usTun, StoredReal metricTun) {
    const Rational tun = ExactValue(usTun);
    const Rational metricInGallons = ExactValue(metricTun) / kLitresPerGallon;
    if (us.TunTemp == us.GrainTemp) {
        EXPECT_LE(RelativeDeviation(metricInGallons, tun), 1e-9);
        return;
    }
    const Heats heats = HeatsOf(us, tun, UnitSystem::Us);
    const Rational metricTunHeat = HeatsOf(us, metricInGallons, UnitSystem::Us).tun;
    EXPECT_LE((abs(metricTunHeat - heats.tun) / heats.Largest()).convert_to<double>(), 1e-9);
}

// Random brew days in US units and the same days converted exactly to metric:
// each balances the heat, and both systems find the same tun.
TEST(TunMeasurementTest, RandomBrewsBalanceTheHeatInBothSystems) {
    constexpr int kCases = 3'000;
    std::mt19937 random(20'261'225);
    for (int index = 0; index < kCases && !HasFailure(); ++index) {
        SCOPED_TRACE("case " + std::to_string(index));
        const TunReading us = RandomUsReading(random);
        const TunReading metric = MetricReadingOf(us);
        const StoredReal usTun = TunThermalMass(us, UnitSystem::Us);
        const StoredReal metricTun = TunThermalMass(metric, UnitSystem::Metric);
        ExpectPhysics(us, usTun, UnitSystem::Us);
        ExpectPhysics(metric, metricTun, UnitSystem::Metric);
        ExpectSameTun(us, usTun, metricTun);
    }
}

TEST(TunMeasurementTest, MashAtTheTunTemperatureFaultsInTheFormula) {
    TunReading reading = ReadingOf(kUsExample);
    reading.TunTemp = reading.MashTemp;
    EXPECT_THROW(TunThermalMass(reading, UnitSystem::Us), EZeroDivide);
}

struct RefusalCase {
    const char* what;
    UnitSystem units;
    TunReadingTexts readings;
    TunRefusalReason reason;
    const char* message;  // checked where not null
};

TEST(TunMeasurementTest, RefusesReadingsThatCannotMeasureTheTun) {
    using enum TunRefusalReason;
    constexpr UnitSystem kUs = UnitSystem::Us;
    const RefusalCase kCases[] = {
        {"empty mash temperature", kUs, Readings("10", "68", "", "3.13", "172.83", ""), Missing,
         "Enter the mash temperature."},
        {"the first empty reading is named", kUs, Readings("10", "", "", "", "172.83", ""), Missing,
         "Enter the grain temperature."},
        {"malformed grain weight", kUs, Readings("1.0.0", "68", "", "3.13", "172.83", "152"),
         Unreadable, "Check the grain weight: '1.0.0' is not a valid number."},
        {"a lone space", kUs, Readings("10", "68", "", " ", "172.83", "152"), Unreadable,
         "Check the strike water volume: ' ' is not a valid number."},
        {"malformed tun temperature", kUs, Readings("10", "68", "6e", "3.13", "172.83", "152"),
         Unreadable, "Check the tun temperature: '6e' is not a valid number."},
        {"a tun temperature of a lone point", kUs,
         Readings("10", "68", ".", "3.13", "172.83", "152"), Unreadable,
         "Check the tun temperature: '.' is not a valid number."},
        {"a sign and a point, no digit", kUs, Readings("10", "+.", "", "3.13", "172.83", "152"),
         Unreadable, "Check the grain temperature: '+.' is not a valid number."},
        {"a lone minus", kUs, Readings("10", "68", "", "3.13", "172.83", "-"), Unreadable,
         "Check the mash temperature: '-' is not a valid number."},
        {"no grain", kUs, Readings("0", "68", "", "3.13", "172.83", "152"), NotPositive,
         "Check the grain weight: it must be more than 0."},
        {"no strike water", kUs, Readings("10", "68", "", "0", "172.83", "152"), NotPositive,
         "Check the strike water volume: it must be more than 0."},
        {"mash above the strike water", kUs, Readings("10", "68", "", "3.13", "150", "152"),
         Contradicting, nullptr},
        {"mash below the grain", kUs, Readings("10", "68", "", "3.13", "172.83", "60"),
         Contradicting, nullptr},
        {"tun at the mash temperature", kUs, Readings("10", "68", "152", "3.13", "172.83", "152"),
         MashAtTunTemp,
         "The mash is at the tun's temperature, so this brew cannot measure the tun. A tun "
         "preheated to the mash temperature counts as 0."},
        {"grain and tun at the mash temperature", kUs,
         Readings("10", "152", "", "3.13", "172.83", "152"), MashAtTunTemp, nullptr},
        {"tun half a degree off the mash", kUs,
         Readings("10", "68", "151.5", "3.13", "172.83", "152"), MashNearTunTemp,
         "The mash is within 1 degree F of the tun's temperature, closer than a thermometer can "
         "tell, so this brew cannot measure the tun. A tun preheated to the mash temperature "
         "counts as 0."},
        // One end of the spread would divide by zero.
        {"tun exactly a degree below the mash", kUs,
         Readings("10", "68", "151", "3.13", "172.83", "152"), MashNearTunTemp, nullptr},
        {"tun exactly half a degree above the mash", UnitSystem::Metric,
         Readings("5", "18", "66.5", "15", "75.99", "66"), MashNearTunTemp, nullptr},
        {"too little strike water, tun left empty", kUs,
         Readings("10", "68", "", "1.9", "172.83", "152"), NothingLeftTunAtGrainTemp,
         "The readings leave nothing for the tun: the strike water gave less heat than the grain "
         "took. If the tun was preheated, enter the temperature it had just before mashing in; if "
         "not, check the strike water and mash readings."},
        {"too little strike water for a cool tun", kUs,
         Readings("10", "68", "140", "1.9", "172.83", "152"), NothingLeftTunAtEnteredTemp, nullptr},
        {"a hot tun and strike water to spare", kUs,
         Readings("10", "68", "160", "3.13", "172.83", "152"), NothingLeftTunAtEnteredTemp,
         "The readings leave nothing for the tun at the temperature entered. Check the tun "
         "temperature (read just before mashing in), then the strike water and mash readings."},
    };
    for (const RefusalCase& refused : kCases) {
        SCOPED_TRACE(refused.what);
        const TunResult result = MeasureTun(refused.readings, refused.units);
        ASSERT_FALSE(IsMeasured(result));
        const TunRefusal& refusal = std::get<TunRefusal>(result);
        EXPECT_EQ(refusal.reason, refused.reason);
        if (refused.message) {
            EXPECT_EQ(refusal.message, refused.message);
        }
        EXPECT_EQ(TunResultText(result, refused.units), refusal.message);
    }
}

// Just outside the thermometer's error the tun is measured, however unsure.
TEST(TunMeasurementTest, TunJustOutsideTheReadingErrorIsMeasured) {
    EXPECT_TRUE(IsMeasured(
        MeasureTun(Readings("10", "68", "150.99", "3.13", "172.83", "152"), UnitSystem::Us)));
}

TEST(TunMeasurementTest, FaultsAreRaisedAsInTheCalculator) {
    const std::string tooLarge(60, '9');
    EXPECT_THROW(
        MeasureTun(Readings(tooLarge.c_str(), "68", "", "3.13", "172.83", "152"), UnitSystem::Us),
        EOverflow);
    EXPECT_THROW(MeasureTun(Readings("10", "68", "", "1e38", "1e38", "152"), UnitSystem::Us),
                 EOverflow);
}

TEST(TunMeasurementTest, FillInReplacesEachPlaceholderOnce) {
    EXPECT_EQ(FillIn("%1 to %2 %1", {"0.26", "0.35"}), "0.26 to 0.35 0.26");
    EXPECT_EQ(FillIn("Check %1.", {"'%2'", "never"}), "Check '%2'.");
    EXPECT_EQ(FillIn("100% of %3 %", {"a"}), "100% of %3 %");
}

struct DateCase {
    const char* date;
    bool valid;
};

TEST(TunMeasurementDaysTest, CalendarDates) {
    const DateCase kCases[] = {
        {"2026-12-25", true},  {"2024-02-29", true},   {"2000-02-29", true},  {"1900-02-29", false},
        {"2026-02-29", false}, {"2026-04-31", false},  {"2026-13-01", false}, {"2026-00-10", false},
        {"2026-1-05", false},  {"2026-12-25 ", false}, {"2026/12/25", false}, {"", false},
    };
    for (const DateCase& date : kCases) {
        EXPECT_EQ(IsCalendarDate(date.date), date.valid) << date.date;
    }
}

// Three US days: 0.30, 0.01 and 0.69 gallons.
class KeptDaysTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kept.Keep("2026-10-03", kUsExample));
        ASSERT_TRUE(kept.Keep("2026-11-14", Readings("10", "68", "", "1.96", "172.83", "152")));
        ASSERT_TRUE(kept.Keep("2026-12-25", Readings("10", "68", "", "3.5", "180", "152")));
    }

    KeptDays kept{UnitSystem::Us};
};

TEST_F(KeptDaysTest, MeanAndSpread) {
    const std::optional<KeptDaysSummary> summary = kept.Summary();
    ASSERT_TRUE(summary);
    EXPECT_EQ(KeptDaysSummaryText(*summary, UnitSystem::Us),
              "Mean of the kept days: 0.33 gallons, from 0.01 to 0.69.");
    EXPECT_EQ(KeptDayText(kept.Days()[0], UnitSystem::Us), "2026-10-03: 0.30 gallons");
}

TEST_F(KeptDaysTest, RemovingADayChangesTheMean) {
    kept.Remove(1);
    ASSERT_EQ(kept.Days().size(), 2u);
    EXPECT_EQ(kept.Days()[1].date, "2026-12-25");
    EXPECT_EQ(KeptDaysSummaryText(kept.Summary().value(), UnitSystem::Us),
              "Mean of the kept days: 0.50 gallons, from 0.30 to 0.69.");
    kept.Remove(2);
    EXPECT_EQ(kept.Days().size(), 2u);
    kept.Remove(0);
    kept.Remove(0);
    EXPECT_FALSE(kept.Summary());
}

TEST_F(KeptDaysTest, KeepsOnlyMeasuredDaysWithADate) {
    EXPECT_FALSE(kept.Keep("2026-12-26", Readings("10", "68", "152", "3.13", "172.83", "152")));
    EXPECT_FALSE(kept.Keep("25.12.2026", kUsExample));
    EXPECT_EQ(kept.Days().size(), 3u);
}

TEST_F(KeptDaysTest, SerialisedDaysParseBack) {
    const std::string text = kept.Serialised();
    EXPECT_EQ(text.substr(0, text.find('\n')), "2026-10-03;10;68;;3.13;172.83;152;0.30");
    EXPECT_EQ(KeptDays::Parsed(UnitSystem::Us, text).Days(), kept.Days());
    EXPECT_TRUE(KeptDays::Parsed(UnitSystem::Us, "").Days().empty());
}

// A line that is no day stays as it is, in its place: a hand edit or a
// later version's format loses nothing.
TEST_F(KeptDaysTest, UnreadableLinesAreKeptAsTheyAre) {
    const std::string good = kept.Serialised();
    const char* const kUnreadable[] = {
        "2026-10-03;10;68;;3.13;172.83;152",          // a part short
        "2026-10-03;10;68;;3.13;172.83;152;0.30;",    // a part over
        "2026-02-29;10;68;;3.13;172.83;152;0.30",     // no such date
        "2026-10-03;10;6x8;;3.13;172.83;152;0.30",    // unreadable reading
        "2026-10-03;10;68;152;3.13;172.83;152;0.30",  // refused: tun at the mash temperature
        "2026-10-03;10;68;;3.13;172.83;152;0.3",      // a result written otherwise
        "2026-10-03;10;68;;3.13;172.83;152; 0.30",    // nor padded
        "2026-10-03;10;68;;3.13;172.83;152;-0",       // nor signed
        "2026-10-03;10;68;;1e4000;172.83;152;0.30",   // a fault
        "2026-10-03;nan;68;;3.13;172.83;152;0.30",
        "2026-10-03",  // a line broken in two
        "10;68;;3.13;172.83;152;0.30",
        "\xff\xfe;\x01;;;;;;",
    };
    std::string text;
    for (const char* unreadable : kUnreadable) {
        text.append(unreadable).append("\n");
    }
    text.append(good).append("\n").append(kUnreadable[4]);
    KeptDays parsed = KeptDays::Parsed(UnitSystem::Us, text);
    EXPECT_EQ(parsed.Days(), kept.Days());
    EXPECT_EQ(parsed.UnreadableLineCount(), std::size(kUnreadable) + 1);
    EXPECT_EQ(parsed.Serialised(), text);
    // Keeping and removing days leaves every other line where it was.
    parsed.Remove(1);
    ASSERT_TRUE(parsed.Keep("2027-01-02", kUsExample));
    const std::string secondDay =
        good.substr(good.find('\n') + 1, good.rfind('\n') - good.find('\n'));
    std::string expected = text;
    expected.erase(expected.find(secondDay), secondDay.size());
    EXPECT_EQ(parsed.Serialised(), expected + "\n2027-01-02;10;68;;3.13;172.83;152;0.30");
    // Empty lines carry nothing.
    EXPECT_EQ(KeptDays::Parsed(UnitSystem::Us, "\n" + good + "\n\n").Serialised(), good);
}

// The days of one system read as the other's give other results: none is kept.
TEST_F(KeptDaysTest, DaysBelongToTheirUnitSystem) {
    EXPECT_TRUE(KeptDays::Parsed(UnitSystem::Metric, kept.Serialised()).Days().empty());
}

}  // namespace
}  // namespace kettlewise
