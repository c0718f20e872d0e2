/*
 * Checks which input field, if any, FixHintFor tells the user to correct after a fault. One suite
 * changes inputs of a worked example, runs the formulas until one throws and passes on the fault
 * with the mash. The other makes ReadNumber throw and also passes the field that was being read.
 * In both, an empty optional as the expected hint means that no field is to be blamed.
 */
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Faults.h"
#include "FixHints.h"
#include "Mash.h"
#include "NumericText.h"
#include "calc/ChangedExample.h"

namespace kettlewise {

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of FixHint
// and outside the unnamed one. It makes failed comparisons show the hint's text and field.
void PrintTo(const FixHint& hint, std::ostream* out) {
    *out << '{' << hint.line << ", " << FieldName(hint.focus) << '}';
}

namespace {

// Shared by several cases, since a zero weight gives the same hint whether the fault is a division
// by zero or an invalid operation.
const FixHint kGrainWeightHint{"Grain Weight must be more than 0.", kGrainWeight};
const FixHint kThicknessHint{"Mash Thickness must be more than 0.", kThickness};
const FixHint kSecondRestHint{"Desired Second Rest Temp must be below Boiling Temp of Water.",
                              kSecondRest};

// Inputs that every field reads, but on which the formulas fault.
struct FormulaFaultCase {
    const char* name;
    // Picks both the worked example to start from and the units the formulas run in.
    UnitSystem units;
    // Fields not listed keep the worked example's text.
    std::vector<FieldText> changes;
    std::optional<FixHint> hint;
};

void PrintTo(const FormulaFaultCase& c, std::ostream* out) {
    *out << c.name;
}

class FormulaFaultHintTest : public testing::TestWithParam<FormulaFaultCase> {};

TEST_P(FormulaFaultHintTest, NamesTheFieldThatMadeItFault) {
    const FormulaFaultCase& c = GetParam();
    // Stays outside the try block, so a fault thrown while the record is built fails the test and
    // is not mistaken for a formula fault.
    const MashData mash = MashOf(ChangedExample(c.units, c.changes));
    try {
        // The strike formula runs first, so a case meant for the boost formula must leave this one
        // able to finish.
        StrikeTemp(mash, c.units);
        BoostVolume(mash, c.units);
        ADD_FAILURE() << "no fault";
    } catch (const Exception& fault) {
        // No field is being read at this point, so the hint has to come from the fault and the
        // mash values alone.
        EXPECT_EQ(FixHintFor(fault, {mash, std::nullopt}), c.hint) << fault.what();
    }
}

// The hint follows the stored value, not the typed one: 1e-50 is stored as zero and blamed, while
// a weight of 1e-37 stays above zero and makes the strike overflow, which has no hint. The texts
// "." and "" count as zero.
INSTANTIATE_TEST_SUITE_P(
    Faults, FormulaFaultHintTest,
    testing::Values(
        FormulaFaultCase{
            "ZeroGrainWeight", UnitSystem::Us, {{kGrainWeight, "0"}}, kGrainWeightHint},
        // 0 / 0 is an invalid operation rather than a division by zero.
        FormulaFaultCase{"ZeroGrainWeightAndTun",
                         UnitSystem::Us,
                         {{kGrainWeight, "."}, {kThermalMass, ""}},
                         kGrainWeightHint},
        FormulaFaultCase{"ZeroThickness", UnitSystem::Us, {{kThickness, "0"}}, kThicknessHint},
        // The grain weight divides first, so it is the one to fix first.
        FormulaFaultCase{"ZeroGrainWeightAndThickness",
                         UnitSystem::Metric,
                         {{kGrainWeight, "0"}, {kThickness, "0"}},
                         kGrainWeightHint},
        FormulaFaultCase{"TinyThicknessStoredAsZero",
                         UnitSystem::Metric,
                         {{kThickness, "1e-50"}},
                         kThicknessHint},
        FormulaFaultCase{
            "SecondRestAtBoiling", UnitSystem::Us, {{kSecondRest, "212"}}, kSecondRestHint},
        FormulaFaultCase{"EveryRestAtBoiling",
                         UnitSystem::Metric,
                         {{kFirstRest, "100"}, {kSecondRest, "100"}},
                         kSecondRestHint},
        // An overflow of the arithmetic comes from no one field.
        FormulaFaultCase{"StrikeTooLarge", UnitSystem::Us, {{kGrainWeight, "1e-37"}}, std::nullopt},
        FormulaFaultCase{"BoostTooLarge",
                         UnitSystem::Us,
                         {{kGrainTemp, "152"}, {kSecondRest, "1e38"}, {kBoil, "-1e38"}},
                         std::nullopt}),
    [](const testing::TestParamInfo<FormulaFaultCase>& info) {
        // Names the test, as in
        // Faults/FormulaFaultHintTest.NamesTheFieldThatMadeItFault/ZeroThickness, which is also
        // the form to use in a test filter.
        return std::string(info.param.name);
    });

// A text the run cannot read, and the field it was reading it from.
struct ReadingFaultCase {
    const char* name;
    // Goes only to FixHintFor; ReadNumber sees just the text and cannot know the field.
    std::optional<Field> field;
    const char* text;
    std::optional<FixHint> hint;
};

void PrintTo(const ReadingFaultCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadingFaultHintTest : public testing::TestWithParam<ReadingFaultCase> {};

TEST_P(ReadingFaultHintTest, NamesTheFieldBeingRead) {
    const ReadingFaultCase& c = GetParam();
    try {
        // Only the fault matters here, so the number is dropped; a text that does read is reported
        // on the next line.
        ReadNumber(c.text);
        ADD_FAILURE() << "'" << c.text << "' reads";
    } catch (const Exception& fault) {
        // The record would have made a formula fault too: the field being read wins.
        MashData mash = MashOf(kWorkedExample);
        mash.GrainWeight = StoredReal();
        EXPECT_EQ(FixHintFor(fault, {mash, c.field}), c.hint) << fault.what();
    }
}

// Malformed texts and numbers too large to store need different advice, so both kinds appear. The
// last case repeats the text "1,5" without a field and expects no hint, so the zero grain weight
// in the record must not be blamed in its place.
INSTANTIATE_TEST_SUITE_P(
    Faults, ReadingFaultHintTest,
    testing::Values(
        ReadingFaultCase{
            "DecimalCommaInThickness", kThickness, "1,5",
            FixHint{"Mash Thickness must be a number, with a point for decimals.", kThickness}},
        ReadingFaultCase{"TrailingSpaceInBoilingTemp", kBoil, "212 ",
                         FixHint{"Boiling Temp of Water must be a number, with a point for "
                                 "decimals.",
                                 kBoil}},
        ReadingFaultCase{"FirstRestTooLargeToStore", kFirstRest, "1e39",
                         FixHint{"Desired First Rest Temp must be a smaller number.", kFirstRest}},
        ReadingFaultCase{"ThermalMassTooLargeToStore", kThermalMass, "9e38",
                         FixHint{"Thermal Mass of Tun must be a smaller number.", kThermalMass}},
        ReadingFaultCase{"UnreadableFromNoKnownField", std::nullopt, "1,5", std::nullopt}),
    [](const testing::TestParamInfo<ReadingFaultCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
}  // namespace kettlewise
