/*
 * Checks the arithmetic of the mash steps against independent ways of working them out. A day
 * written as texts becomes a MashSchedule through ScheduleOf, and the same schedule goes to
 * WorkOutSteps and to ExactSteps, which repeats the heat balance in rational numbers; ExpectExact
 * then compares additions, rest ends and water totals. Other tests compare with the calculator's
 * own boost, with hand-worked fractions and with Palmer's equation. The remaining ones cover
 * schedules that stop early, rests that need no water, and whether the mash fits the tun.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <gtest/gtest.h>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "ExactUnits.h"
#include "HeatLoss.h"
#include "Mash.h"
#include "MashSteps.h"
#include "NumericText.h"
#include "ReferenceNumbers.h"
#include "WorkedExample.h"

namespace kettlewise {
namespace {

// A brew day as typed: the calculator's strike inputs, then the dialog's.
struct DayTexts {
    UnitSystem units;
    MashTexts strike;
    std::array<std::string_view, 4> rests;  // rests 2 to 5
    // One per rest from rest 1; an empty text means that no reading was taken.
    std::array<std::string_view, 5> readings{};
    // This default and the cold water below are in degrees F, so the metric days have to give
    // both.
    std::string_view infusion = "212";
    std::string_view cold = "60";
    // Empty for no capacity kept.
    std::string_view capacity = "";
    std::array<std::string_view, 5> minutes{};
};

// An empty text is an absent value, not zero; other texts are read as the program reads them, so
// rounding to stored bits is included.
std::optional<StoredReal> Optional(std::string_view text) {
    return text.empty() ? std::nullopt : std::optional<StoredReal>(ReadNumber(text));
}

// Leaves the loss rate unset. Tests of cooling set it on the result, which lets them run one
// schedule with and without it.
MashSchedule ScheduleOf(const DayTexts& day) {
    MashSchedule schedule;
    schedule.strike = MashOf(day.strike);
    // laterRests starts at rest 2, while readings and minutes start at rest 1.
    for (std::size_t rest = 0; rest < schedule.laterRests.size(); ++rest) {
        schedule.laterRests[rest] = Optional(day.rests[rest]);
    }
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        schedule.readings[rest] = Optional(day.readings[rest]);
    }
    schedule.infusionTemp = ReadNumber(day.infusion);
    schedule.coldWaterTemp = ReadNumber(day.cold);
    schedule.tunCapacity = Optional(day.capacity);
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        schedule.minutes[rest] = Optional(day.minutes[rest]);
    }
    return schedule;
}

// The exact constants of each system: c per unit of grain weight and u.
Rational ExactGrainHeatCapacity(UnitSystem units) {
    // Grain holds heat like 0.19 quarts of water per pound; the metric value is the same ratio
    // turned into litres per kilogram, kept exact.
    const Rational us(19, 100);
    return units == UnitSystem::Us ? us : us * kLitresPerQuart / kKilogramsPerPound;
}
Rational ExactWaterPerVolumeUnit(UnitSystem units) {
    // The US balance is kept in quarts, 4 to the gallon in which volumes are given; the metric one
    // is in litres throughout.
    return units == UnitSystem::Us ? 4 : 1;
}

// An addition in exact arithmetic, in gallons (litres).
struct ExactAddition {
    StepWater water;
    Rational volume;
};

struct ExactDay {
    // Empty for a rest where no water is added.
    std::array<std::optional<ExactAddition>, kRestCount> lines;
    std::array<std::optional<Rational>, kRestCount> restEnds;
    // The water once the last reading was dealt with; without readings it is the strike water
    // alone.
    Rational waterSoFar;
    Rational waterAtEnd;
};

// Newton's cooling over a rest, in 100 digits, to the nearest extended value.
Rational Cooled(const Rational& temp, const Rational& room, StoredReal rate, StoredReal minutes) {
    using Reference = boost::multiprecision::cpp_bin_float_100;
    // Divides numerator by denominator at 100 digits, so the conversion adds no error that matters
    // at the precision being tested.
    const auto reference = [](const Rational& value) {
        return Reference(numerator(value)) / Reference(denominator(value));
    };
    // Uses the stored rate and minutes, not their texts, so a difference can come only from the
    // cooling step itself.
    const Reference factor = exp(-Reference(rate.Load()) * Reference(minutes.Load()));
    return ExactValue(Extended(reference(room) + (reference(temp) - reference(room)) * factor));
}

// The steps in rationals, from the stored inputs, for schedules whose every
// rest is reachable and differs from the temperature it starts from.
ExactDay ExactSteps(const MashSchedule& schedule, UnitSystem units) {
    const MashData& strike = schedule.strike;
    const Rational u = ExactWaterPerVolumeUnit(units);
    const Rational weight = ExactValue(strike.GrainWeight);
    Rational water = ExactValue(strike.MashThickness) * weight;
    // The heat capacity of the mash as a volume of water: 10 pounds at 1.25 quarts with a tun of
    // 0.30 gallons gives 12.5 + 1.9 + 1.2 = 15.6 quarts.
    Rational heat =
        water + ExactGrainHeatCapacity(units) * weight + u * ExactValue(strike.VesselFactor);
    Rational temp = ExactValue(strike.FirstRestTemp);
    // One addition, which also moves the running state on. The heat the mash gains equals what the
    // water loses, heat * (to - from) = added * (waterTemp - to). For cold water both differences
    // are negative, so the volume still comes out positive.
    const auto step = [&](const Rational& from, const Rational& to) {
        const bool cold = to < from;
        const Rational waterTemp =
            ExactValue(cold ? schedule.coldWaterTemp : schedule.infusionTemp);
        const Rational added = heat * (to - from) / (waterTemp - to);
        // Added water must be warmed by later additions too, so it joins the heat capacity as well
        // as the water.
        heat += added;
        water += added;
        temp = to;
        return ExactAddition{cold ? StepWater::Cold : StepWater::Infusion, added / u};
    };
    ExactDay day;
    day.waterSoFar = water / u;
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        // Rest 1 takes its target from the strike inputs; a later rest without one is passed over
        // and the mash keeps its temperature.
        const std::optional<StoredReal> target =
            rest == 0 ? strike.FirstRestTemp : schedule.laterRests[rest - 1];
        if (!target) {
            continue;
        }
        // Rest 1 has no planned addition, since the strike water brings the mash there.
        if (rest > 0) {
            day.lines[rest] = step(temp, ExactValue(*target));
        }
        // A reading is taken after the planned addition went in. Its correction replaces that
        // addition on the rest's line, but both stay counted in the water and the heat.
        if (schedule.readings[rest]) {
            day.lines[rest] = step(ExactValue(*schedule.readings[rest]), ExactValue(*target));
            day.waterSoFar = water / u;
        }
        // Comes last, because the rest's minutes run from the target once the mash has been put
        // right; the next step then starts from the cooled temperature.
        if (schedule.minutes[rest] && schedule.lossRate) {
            temp = Cooled(temp, ExactValue(strike.GrainTemp), *schedule.lossRate,
                          *schedule.minutes[rest]);
            day.restEnds[rest] = temp;
        }
    }
    day.waterAtEnd = water / u;
    return day;
}

// Within a few roundings to 40 bits.
void ExpectClose(StoredReal actual, const Rational& exact, const char* what) {
    // A relative error, so the exact value must not be zero.
    const double relative =
        abs(ExactValue(actual) - exact).convert_to<double>() / abs(exact).convert_to<double>();
    // 2^-36 is 16 times 2^-40, which leaves room for several roundings but not for a wrong term.
    EXPECT_LE(relative, 0x1p-36) << what;
}

void ExpectExact(const MashSteps& steps, const ExactDay& exact) {
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        SCOPED_TRACE(testing::Message() << "rest " << rest + 1);
        // Null for every other kind of line, so an unreachable rest or one with nothing to add
        // must have no exact addition either. A failed ASSERT leaves this function only; the
        // calling test goes on.
        const auto* addition = std::get_if<StepAddition>(&steps.lines[rest]);
        ASSERT_EQ(addition != nullptr, exact.lines[rest].has_value());
        if (addition != nullptr) {
            EXPECT_EQ(addition->water, exact.lines[rest]->water);
            ExpectClose(addition->volume, exact.lines[rest]->volume, "volume");
        }
    }
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        ASSERT_EQ(steps.restEnds[rest].has_value(), exact.restEnds[rest].has_value()) << rest + 1;
        if (steps.restEnds[rest]) {
            ExpectClose(*steps.restEnds[rest], *exact.restEnds[rest], "end of the rest");
        }
    }
    ASSERT_TRUE(steps.water.has_value());
    ExpectClose(steps.water->soFar, exact.waterSoFar, "water so far");
    ExpectClose(steps.water->atEnd, exact.waterAtEnd, "water at the end");
}

// The grain temperature is fixed at 68; ExactSteps uses it only as the temperature that a rest
// with minutes moves towards.
MashTexts Strike(std::string weight, std::string thickness, std::string tun,
                 std::string firstRest) {
    return {std::move(weight), std::move(thickness), std::move(tun), "68", std::move(firstRest)};
}

// The days mix warming with cooling (158 down to 150), readings low and high, and other infusion
// and cold water. No rest or reading may equal the temperature it is set against, as ExactSteps
// would then give an addition of zero. ReadingsLowAndHighAtEachRest picks days by index, so new
// ones belong at the end.
const DayTexts kDays[] = {
    {UnitSystem::Us, Strike("10", "1.25", "0.30", "152"), {"158", "168"}},
    {UnitSystem::Us, Strike("10", "1.25", "0.30", "152"), {"158", "168"}, {"148"}},
    {UnitSystem::Us, Strike("12", "1.5", "0.25", "122"), {"140", "154", "168", "172"}},
    {UnitSystem::Us, Strike("8", "1", "0.5", "149"), {"158", "150", "168"}, {"", "", "153"}},
    {UnitSystem::Us,
     Strike("15", "1.33", "0", "131"),
     {"145", "158", "165", "170"},
     {"", "143", "", "", "172"},
     "200",
     "55"},
    {UnitSystem::Metric, Strike("4.5", "2.6", "1.14", "52"), {"63", "72", "77"}, {}, "100", "15"},
    {UnitSystem::Metric, Strike("5", "3", "0", "66"), {"60", "72"}, {"64", "", "75"}, "98.5", "12"},
    {UnitSystem::Metric,
     Strike("6.3", "2.2", "2.5", "45"),
     {"55", "63", "72", "78"},
     {"", "57", "61"},
     "92",
     "18"},
};

TEST(MashStepsTest, SchedulesAreExact) {
    for (const DayTexts& day : kDays) {
        SCOPED_TRACE(testing::Message() << day.strike.firstRest << " then " << day.rests[0]);
        // One schedule feeds both sides, so they start from the same stored bits and rounding of
        // the inputs cannot show up as an error.
        const MashSchedule schedule = ScheduleOf(day);
        ExpectExact(WorkOutSteps(schedule, day.units), ExactSteps(schedule, day.units));
    }
}

// Collects the volumes with nothing for rests without an addition, so two schedules can be
// compared in one equality, to the last bit.
std::array<std::optional<StoredReal>, kRestCount> Additions(const MashSteps& steps) {
    std::array<std::optional<StoredReal>, kRestCount> volumes;
    for (std::size_t rest = 0; rest < kRestCount; ++rest) {
        if (const auto* addition = std::get_if<StepAddition>(&steps.lines[rest])) {
            volumes[rest] = addition->volume;
        }
    }
    return volumes;
}

// With a kept loss rate, each rest with minutes cools towards the grain
// temperature, and the next starts from there; a reading still puts the mash
// right from what it says. Without the rate, or without minutes, nothing
// changes, digit for digit.
TEST(MashStepsTest, RestsCoolOverTheirMinutesWithALossRate) {
    // 152 to 149 degrees F in an hour at 68 (3 of 84 degrees); 66 to 64.5
    // degrees C in an hour at 20.
    const StoredReal usRate =
        LossRate({ReadNumber("152"), ReadNumber("149"), ReadNumber("60"), ReadNumber("68")});
    const StoredReal metricRate =
        LossRate({ReadNumber("66"), ReadNumber("64.5"), ReadNumber("60"), ReadNumber("20")});
    struct Case {
        DayTexts day;
        StoredReal rate;
    };
    const MashTexts worked = Strike("10", "1.25", "0.30", "152");
    const MashTexts metric = Strike("4.5", "2.6", "1.14", "66");
    // The minutes cover a rest corrected by a reading, a first rest without minutes, and both unit
    // systems.
    const Case cases[] = {
        {{UnitSystem::Us, worked, {"158", "168"}, {}, "212", "60", "", {"60", "30"}}, usRate},
        {{UnitSystem::Us, worked, {"158", "168"}, {"", "157"}, "212", "60", "", {"60", "30", "10"}},
         usRate},
        {{UnitSystem::Us, worked, {"158", "168"}, {"150"}, "212", "60", "", {"", "45"}}, usRate},
        {{UnitSystem::Metric, metric, {"72", "77"}, {}, "100", "15", "", {"60", "20", "10"}},
         metricRate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day.minutes[0] << ", " << c.day.minutes[1]);
        MashSchedule schedule = ScheduleOf(c.day);
        // Taken before the rate is set: this is the schedule with minutes but no rate.
        const MashSteps plain = WorkOutSteps(schedule, c.day.units);
        schedule.lossRate = c.rate;
        const MashSteps cooled = WorkOutSteps(schedule, c.day.units);
        ExpectExact(cooled, ExactSteps(schedule, c.day.units));
        // Rest 3 follows at least one rest with minutes in every case, so its volume has to
        // change; otherwise the rate might have been ignored by both sides.
        EXPECT_NE(std::get<StepAddition>(cooled.lines[2]).volume,
                  std::get<StepAddition>(plain.lines[2]).volume);

        // The opposite half: a rate but no minutes, which must give the same volumes as minutes
        // without a rate.
        DayTexts withoutMinutes = c.day;
        withoutMinutes.minutes = {};
        MashSchedule rateOnly = ScheduleOf(withoutMinutes);
        rateOnly.lossRate = c.rate;
        const MashSteps unchanged = WorkOutSteps(rateOnly, c.day.units);
        EXPECT_EQ(Additions(unchanged), Additions(plain));
        for (const MashSteps& steps : {plain, unchanged}) {
            EXPECT_TRUE(std::none_of(steps.restEnds.begin(), steps.restEnds.end(),
                                     [](const auto& end) { return end.has_value(); }));
        }
    }
}

// Each rest read 3 degrees low, then 3 high: that rest is put right with the
// infusion or the cold water, and every later rest starts from the real state.
TEST(MashStepsTest, ReadingsLowAndHighAtEachRest) {
    // One US and one metric day, both with all five rests, so a reading can be placed at each of
    // them.
    for (const std::size_t dayIndex : {2, 7}) {
        for (std::size_t rest = 0; rest < kRestCount; ++rest) {
            for (const int offset : {-3, 3}) {
                DayTexts day = kDays[dayIndex];
                // The day's own readings go, leaving the one set below as the only correction.
                day.readings = {};
                const std::string target =
                    std::string(rest == 0 ? day.strike.firstRest : day.rests[rest - 1]);
                // The targets of these two days are whole numbers, so nothing is lost by reading
                // them as integers.
                const std::string reading = std::to_string(std::stoi(target) + offset);
                // Keeps a view of the string above, which has to live until ScheduleOf has read
                // it.
                day.readings[rest] = reading;
                SCOPED_TRACE(testing::Message() << "rest " << rest + 1 << " reads " << reading);
                const MashSchedule schedule = ScheduleOf(day);
                const MashSteps steps = WorkOutSteps(schedule, day.units);
                ExpectExact(steps, ExactSteps(schedule, day.units));
                // A mash that reads low has to be warmed, one that reads high cooled.
                EXPECT_EQ(std::get<StepAddition>(steps.lines[rest]).water,
                          offset < 0 ? StepWater::Infusion : StepWater::Cold);
            }
        }
    }
}

// The designed second-rest boost is rest 2, digit for digit.
TEST(MashStepsTest, RestTwoIsTheDesignedBoost) {
    struct Grid {
        UnitSystem units;
        std::array<const char*, 3> weights, thicknesses, tuns;
        std::array<const char*, 2> firstRests;
        std::array<const char*, 3> secondRests;
        std::array<const char*, 2> boils;
    };
    // The middle metric weight, thickness and tun are 10 pounds, 1.25 quarts per pound and 0.30
    // gallons converted. Every second rest lies above every first rest of its system, so the cold
    // water temperature, left unset below, is not needed.
    const Grid grids[] = {
        {UnitSystem::Us,
         {"1", "10", "23.7"},
         {"1", "1.25", "2.3"},
         {"0", "0.30", "1.7"},
         {"122", "138"},
         {"140", "158", "170.5"},
         {"203", "212"}},
        {UnitSystem::Metric,
         {"0.5", "4.5359237", "11.2"},
         {"2.08", "2.60793889", "3.9"},
         {"0", "1.1356235352", "6.4"},
         {"50", "58.5"},
         {"60", "70", "77.3"},
         {"95", "100"}},
    };
    int compared = 0;
    for (const Grid& grid : grids) {
        for (const char* weight : grid.weights) {
            for (const char* thickness : grid.thicknesses) {
                for (const char* tun : grid.tuns) {
                    for (const char* firstRest : grid.firstRests) {
                        for (const char* secondRest : grid.secondRests) {
                            for (const char* boil : grid.boils) {
                                MashTexts texts = Strike(weight, thickness, tun, firstRest);
                                texts.secondRest = secondRest;
                                texts.boilTemp = boil;
                                const MashData mash = MashOf(texts);
                                // Filled from the calculator's stored numbers, with boiling water
                                // as the infusion, so both formulas work on the same bits.
                                MashSchedule schedule;
                                schedule.strike = mash;
                                schedule.laterRests[0] = mash.SecondRestTemp;
                                schedule.infusionTemp = mash.BoilTemp;
                                const MashSteps steps = WorkOutSteps(schedule, grid.units);
                                // Equality without tolerance: the dialog and the calculator must
                                // show the same boost. ASSERT stops at the first difference
                                // instead of reporting hundreds.
                                ASSERT_EQ(std::get<StepAddition>(steps.lines[1]).volume,
                                          BoostVolume(mash, grid.units))
                                    << weight << " " << thickness << " " << tun << " " << firstRest
                                    << " " << secondRest << " " << boil;
                                ++compared;
                            }
                        }
                    }
                }
            }
        }
    }
    // 324 combinations per system, 648 in all; guards against a list that was emptied and a loop
    // that compared nothing.
    EXPECT_EQ(compared, 2 * 3 * 3 * 3 * 2 * 3 * 2);
}

// The four worked examples by hand, in quarts: C = 12.5 + 1.9 + 1.2.
TEST(MashStepsTest, WorkedExamplesByHand) {
    // 15.6 quarts of water equivalent, the C of the comment above.
    const Rational heat(156, 10);
    // From 152 to 158 with water at 212: 6 degrees to gain, 54 for each quart to lose, so 1.73
    // quarts.
    const Rational rest2 = heat * 6 / 54;
    // From 158 to 168: the mash now counts as 17.33 quarts, and 17.33 * 10 / 44 = 3.94.
    const Rational rest3 = (heat + rest2) * 10 / 44;
    // The mash reads 148 and must reach 152, so 4 degrees against 212 - 152 = 60 gives 1.04
    // quarts.
    const Rational read148 = heat * 4 / 60;
    const Rational read148Rest2 = (heat + read148) * 6 / 54;
    const Rational read148Rest3 = (heat + read148 + read148Rest2) * 10 / 44;
    struct Example {
        DayTexts day;
        std::array<std::optional<Rational>, kRestCount> quarts;
        // In gallons, as displayed. Entries left out are null and are not read, because the loop
        // looks at them only where there is an addition.
        std::array<const char*, kRestCount> shown;
    };
    const MashTexts worked = Strike("10", "1.25", "0.30", "152");
    // The last two use cold water at 60. A reading of 156 has to come down 4 degrees with 152 - 60
    // = 92 to gain, 0.68 quarts; from 158 down to 150 it is 8 against 90, 1.54 quarts.
    const Example examples[] = {
        {{UnitSystem::Us, worked, {"158", "168"}}, {{{}, rest2, rest3}}, {"", "0.43", "0.98"}},
        {{UnitSystem::Us, worked, {"158", "168"}, {"148"}},
         {{read148, read148Rest2, read148Rest3}},
         {"0.26", "0.46", "1.05"}},
        {{UnitSystem::Us, worked, {}, {"156"}}, {{heat * 4 / 92}}, {"0.17"}},
        {{UnitSystem::Us, worked, {"158", "150"}},
         {{{}, rest2, (heat + rest2) * 8 / 90}},
         {"", "0.43", "0.39"}},
    };
    for (const Example& example : examples) {
        const MashSteps steps = WorkOutSteps(ScheduleOf(example.day), UnitSystem::Us);
        for (std::size_t rest = 0; rest < kRestCount; ++rest) {
            SCOPED_TRACE(testing::Message() << "rest " << rest + 1);
            const auto* addition = std::get_if<StepAddition>(&steps.lines[rest]);
            ASSERT_EQ(addition != nullptr, example.quarts[rest].has_value());
            if (addition != nullptr) {
                // The hand values take 0.30 as typed, the run its 40 stored bits.
                const double relative =
                    abs(ExactValue(addition->volume) * 4 - *example.quarts[rest])
                        .convert_to<double>() /
                    example.quarts[rest]->convert_to<double>();
                EXPECT_LE(relative, 1e-9);
                // FormatResult puts a space before the number, so the expected text has one too.
                EXPECT_EQ(FormatResult(addition->volume), std::string(" ") + example.shown[rest]);
            }
        }
    }
    // Water in the tun at the end of the first: 12.5 quarts and both rests, 18.17 quarts.
    const MashSteps first = WorkOutSteps(ScheduleOf(examples[0].day), UnitSystem::Us);
    ExpectClose(first.water->atEnd, (Rational(125, 10) + rest2 + rest3) / 4, "water");
    EXPECT_EQ(FormatResult(first.water->atEnd), " 4.54");
}

// Palmer's infusion equation, Wa = (T2 - T1)(0.2 G + Wm)/(Tw - T2) in quarts,
// with the grain's 0.19 and the tun's 4 V added, step after step.
TEST(MashStepsTest, AgreesWithPalmersInfusionEquation) {
    for (const DayTexts& day : kDays) {
        // The equation's constants are in quarts and pounds, so metric days are passed over.
        if (day.units != UnitSystem::Us) {
            continue;
        }
        DayTexts planned = day;
        // The equation plans from target to target and knows no corrections.
        planned.readings = {};
        const MashSteps steps = WorkOutSteps(ScheduleOf(planned), UnitSystem::Us);
        const double grain = std::stod(day.strike.grainWeight);
        double mashWater = grain * std::stod(day.strike.thickness);
        double temp = std::stod(day.strike.firstRest);
        // The tun in quarts; like the grain's share it stays the same from step to step, while
        // mashWater grows.
        const double tun = 4 * std::stod(day.strike.vesselFactor);
        // Ends at the first rest without a temperature.
        for (std::size_t rest = 1; rest < kRestCount && !day.rests[rest - 1].empty(); ++rest) {
            const double target = std::stod(std::string(day.rests[rest - 1]));
            // Cold water when the next rest is lower. Numerator and denominator are then both
            // negative, so palmer is positive and serves as the scale of the tolerance below.
            const double water = std::stod(std::string(target > temp ? day.infusion : day.cold));
            const double palmer =
                (target - temp) * (0.19 * grain + mashWater + tun) / (water - target);
            const double quarts =
                4 * std::get<StepAddition>(steps.lines[rest]).volume.Load().convert_to<double>();
            EXPECT_NEAR(quarts, palmer, 1e-9 * palmer) << "rest " << rest + 1;
            mashWater += palmer;
            temp = target;
        }
    }
}

TEST(MashStepsTest, UnreachableRestsEndTheSchedule) {
    struct Case {
        const char* what;
        DayTexts day;
        // Counted from 0, so 2 is rest 3.
        std::size_t rest;
        StepWater water;
    };
    const MashTexts worked = Strike("10", "1.25", "0.30", "152");
    // Water exactly at the target cannot bring the mash there, as the divisor (water less target)
    // is zero; hence rests at 212 and at 60 count as unreachable too. The first rest can fail as
    // well, when a reading calls for a correction the water cannot make: 140 up to 152 with water
    // at 150.
    const Case cases[] = {
        {"rest at the boiling temperature",
         {UnitSystem::Us, worked, {"158", "212", "170"}},
         2,
         StepWater::Infusion},
        {"rest above the infusion water",
         {UnitSystem::Us, worked, {"158", "168"}, {}, "165"},
         2,
         StepWater::Infusion},
        {"rest at the cold water", {UnitSystem::Us, worked, {"158", "60"}}, 2, StepWater::Cold},
        {"reading put right above the infusion water",
         {UnitSystem::Us, worked, {}, {"140"}, "150"},
         0,
         StepWater::Infusion},
        {"reading high over a rest below the cold water",
         {UnitSystem::Metric, Strike("5", "3", "0", "10"), {}, {"14"}, "100", "12"},
         0,
         StepWater::Cold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MashSteps steps = WorkOutSteps(ScheduleOf(c.day), c.day.units);
        // std::get throws if the line holds another kind, which fails the test.
        EXPECT_EQ(std::get<StepUnreachable>(steps.lines[c.rest]).water, c.water);
        for (std::size_t later = c.rest + 1; later < kRestCount; ++later) {
            // Blank even for a rest with a target of its own, such as the 170 after 212.
            EXPECT_TRUE(std::holds_alternative<std::monostate>(steps.lines[later]));
        }
        EXPECT_FALSE(steps.water.has_value());
        // Tells this outcome from the one where the mash takes up no heat, which has no water
        // totals either.
        EXPECT_FALSE(steps.takesNoHeat);
    }
}

// A rest at the temperature the mash is at adds nothing, a reading read on
// target neither; a reading at a rest without a target counts for nothing.
TEST(MashStepsTest, LinesWithoutAnAddition) {
    const MashTexts worked = Strike("10", "1.25", "0.30", "152");
    // Rest 2 repeats the first rest's 152, so it needs nothing. Rest 5 is planned from 152 to 160
    // and then reads 160: the line speaks of the reading, not of the planned addition.
    DayTexts onTarget{UnitSystem::Us, worked, {"152", "", "", "160"}};
    onTarget.readings = {"", "", "", "", "160"};
    const MashSteps steps = WorkOutSteps(ScheduleOf(onTarget), UnitSystem::Us);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(steps.lines[0]));
    EXPECT_TRUE(std::holds_alternative<StepNothingToAdd>(steps.lines[1]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(steps.lines[2]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(steps.lines[3]));
    EXPECT_TRUE(std::holds_alternative<StepNothingToAdd>(steps.lines[4]));
    ASSERT_TRUE(steps.water.has_value());
    // The reading at the last rest shows that its planned water is already in, so nothing is left
    // to come.
    EXPECT_EQ(steps.water->soFar, steps.water->atEnd);

    DayTexts withoutTarget{UnitSystem::Us, worked, {"158", "", "165"}};
    withoutTarget.readings = {"", "", "150"};
    const MashSteps ignored = WorkOutSteps(ScheduleOf(withoutTarget), UnitSystem::Us);
    EXPECT_TRUE(std::holds_alternative<StepWithoutTarget>(ignored.lines[2]));
    // Rest 4 is still worked out, so the reading without a target does not end the schedule.
    EXPECT_TRUE(std::holds_alternative<StepAddition>(ignored.lines[3]));
    ASSERT_TRUE(ignored.water.has_value());
    // The ignored reading does not move this total past the strike water, though rest 2 has a
    // planned addition.
    EXPECT_EQ(ignored.water->soFar, StrikeVolume(ScheduleOf(withoutTarget).strike));
    EXPECT_GT(ignored.water->atEnd.Load(), ignored.water->soFar.Load());
}

TEST(MashStepsTest, AMashThatTakesNoHeatHasNoSteps) {
    // With the tun at -10 gallons the mash counts as 12.5 + 1.9 - 40 = -25.6 quarts, for which no
    // addition makes sense.
    const DayTexts day{UnitSystem::Us, Strike("10", "1.25", "-10", "152"), {"158"}};
    const MashSteps steps = WorkOutSteps(ScheduleOf(day), UnitSystem::Us);
    EXPECT_TRUE(steps.takesNoHeat);
    // Rest 2 has a target of 158, yet its line stays blank instead of being called unreachable.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(steps.lines[1]));
    EXPECT_FALSE(steps.water.has_value());
}

// Water and grain at the end, 0.08 gallons per pound (its exact metric
// equivalent per kilogram), against the capacity kept.
TEST(MashStepsTest, TunCapacity) {
    // In quarts per pound, 4 times 0.08 gallons, to match the unit in which the heat balance is
    // kept.
    const Rational usDisplacement(32, 100);
    const Rational metricDisplacement = usDisplacement * kLitresPerQuart / kKilogramsPerPound;
    EXPECT_EQ(GrainDisplacement(UnitSystem::Us), NearestExtended(usDisplacement));
    EXPECT_EQ(GrainDisplacement(UnitSystem::Metric), NearestExtended(metricDisplacement));
    struct Case {
        DayTexts day;
        Rational displacement;
        bool fits;
    };
    const MashTexts worked = Strike("10", "1.25", "0.30", "152");
    const MashTexts metric = Strike("4.5", "2.6", "1.14", "52");
    // 4.54 gallons of water and 0.8 of grain; 11.7 litres and 3.00 of grain.
    const Case cases[] = {
        {{UnitSystem::Us, worked, {"158", "168"}, {}, "212", "60", "5.5"}, usDisplacement, true},
        {{UnitSystem::Us, worked, {"158", "168"}, {}, "212", "60", "5.3"}, usDisplacement, false},
        {{UnitSystem::Us, worked, {"158", "168"}, {}, "212", "60", "0"}, usDisplacement, true},
        {{UnitSystem::Metric, metric, {"63"}, {}, "100", "15", "20"}, metricDisplacement, true},
        {{UnitSystem::Metric, metric, {"63"}, {}, "100", "15", "14"}, metricDisplacement, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "capacity " << c.day.capacity);
        const MashSchedule schedule = ScheduleOf(c.day);
        const MashSteps steps = WorkOutSteps(schedule, c.day.units);
        const Rational u = ExactWaterPerVolumeUnit(c.day.units);
        // Starts from the reported water, so this checks the grain's share alone: 10 pounds at
        // 0.32 quarts, divided by 4, is 0.80 gallons.
        ExpectClose(steps.water->mashVolumeAtEnd,
                    ExactValue(steps.water->atEnd) +
                        c.displacement * ExactValue(schedule.strike.GrainWeight) / u,
                    "water and grain");
        EXPECT_EQ(steps.water->fitsTun, c.fits);
    }
}

}  // namespace
}  // namespace kettlewise
