// Timings of the calculation on the worked brewing example, on texts that fill
// a field to its limit and on malformed texts. Each case first checks once,
// outside the timing, that its input takes the path the case is named after.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CalculatorActions.h"
#include "Faults.h"
#include "Mash.h"
#include "MashFields.h"
#include "NumericText.h"
#include "WorkedExample.h"

namespace {

using kettlewise::CalculatorActions;
using kettlewise::EConvertError;
using kettlewise::EOverflow;
using kettlewise::Exception;
using kettlewise::Field;
using kettlewise::kMaxFieldLength;
using kettlewise::kWorkedExample;
using kettlewise::MashData;
using kettlewise::ReadNumber;
using kettlewise::StoredReal;
using kettlewise::TextSlots;
using kettlewise::UnitSystem;

// The number behind zeros that fill the field to its limit.
std::string LeadingZeros(std::string_view number) {
    return std::string(kMaxFieldLength - number.size(), '0').append(number);
}

// The number followed by zeros up to the field limit; it needs a point.
std::string TrailingZeros(std::string_view number) {
    return std::string(number).append(kMaxFieldLength - number.size(), '0');
}

// A full field of digits spoilt by its last character.
std::string MalformedAtTheEnd() {
    return std::string(kMaxFieldLength - 1, '7').append("x");
}

// ---- ReadNumber

enum class Reading { Number, Overflow, Unreadable };

Reading ReadingOf(std::string_view text) {
    try {
        benchmark::DoNotOptimize(ReadNumber(text));
        return Reading::Number;
    } catch (const EOverflow&) {
        return Reading::Overflow;
    } catch (const EConvertError&) {
        return Reading::Unreadable;
    }
}

void BM_ReadNumber(benchmark::State& state, const std::string& text, Reading expected) {
    if (ReadingOf(text) != expected) {
        state.SkipWithError("the text does not read as this case expects");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadingOf(text));
    }
}

BENCHMARK_CAPTURE(BM_ReadNumber, first_rest, "152", Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, mash_thickness, "1.25", Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, vessel_factor, "0.30", Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, leading_space, " 212", Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, exponent, "1.52e2", Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, long_leading_zeros, LeadingZeros("152"), Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, long_fraction, TrailingZeros("1.25"), Reading::Number);
BENCHMARK_CAPTURE(BM_ReadNumber, long_nines_overflow, std::string(kMaxFieldLength, '9'),
                  Reading::Overflow);
BENCHMARK_CAPTURE(BM_ReadNumber, malformed_second_point, "1.2.5", Reading::Unreadable);
BENCHMARK_CAPTURE(BM_ReadNumber, malformed_trailing_space, "212 ", Reading::Unreadable);
BENCHMARK_CAPTURE(BM_ReadNumber, malformed_exponent_range, "1e4999", Reading::Unreadable);
BENCHMARK_CAPTURE(BM_ReadNumber, long_malformed_at_end, MalformedAtTheEnd(), Reading::Unreadable);

// ---- FormatResult

void BM_FormatResult(benchmark::State& state, std::string_view number) {
    const StoredReal value = ReadNumber(number);
    for (auto _ : state) {
        benchmark::DoNotOptimize(kettlewise::FormatResult(value));
    }
}

BENCHMARK_CAPTURE(BM_FormatResult, strike_gallons, "3.125");
BENCHMARK_CAPTURE(BM_FormatResult, strike_degrees, "172.832");
BENCHMARK_CAPTURE(BM_FormatResult, zero, "0");
BENCHMARK_CAPTURE(BM_FormatResult, negative_rounds_to_zero, "-0.001");
BENCHMARK_CAPTURE(BM_FormatResult, fixed_35_digits, "1e35");
BENCHMARK_CAPTURE(BM_FormatResult, exponent_notation, "2e36");

// ---- The formulas, on the worked example

void BM_Formula(benchmark::State& state, StoredReal (*formula)(MashData, UnitSystem)) {
    const MashData mash = kettlewise::MashOf(kWorkedExample);
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula(mash, UnitSystem::Us));
    }
}

BENCHMARK_CAPTURE(BM_Formula, StrikeVolume, &kettlewise::StrikeVolume);
BENCHMARK_CAPTURE(BM_Formula, StrikeTemp, &kettlewise::StrikeTemp);
BENCHMARK_CAPTURE(BM_Formula, BoostWater, &kettlewise::BoostWater);

// ---- A whole calculation run through the headless slots

using FieldTexts = std::vector<std::pair<Field, std::string>>;

FieldTexts WorkedExample() {
    FieldTexts texts;
    for (const auto& [field, text] : kWorkedExample.inputs) {
        texts.emplace_back(field, text);
    }
    return texts;
}

// The worked example with every field filled to its limit.
FieldTexts LongExample() {
    FieldTexts texts = WorkedExample();
    for (auto& [field, text] : texts) {
        text = LeadingZeros(text);
    }
    return texts;
}

// The worked example with some texts replaced: later writes win in the slots.
FieldTexts WorkedExampleWith(const FieldTexts& replacements) {
    FieldTexts texts = WorkedExample();
    texts.insert(texts.end(), replacements.begin(), replacements.end());
    return texts;
}

TextSlots SlotsHolding(const FieldTexts& texts) {
    TextSlots slots;
    for (const auto& [field, text] : texts) {
        slots.WriteField(field, text);
    }
    return slots;
}

enum class Outcome { BothSentences, StrikeSentenceOnly, Fault };

// What one run does to slots that hold the texts and resting captions.
Outcome FirstRunOutcome(const FieldTexts& texts) {
    TextSlots slots = SlotsHolding(texts);
    try {
        CalculatorActions(slots).RunCalculation();
    } catch (const Exception&) {
        return Outcome::Fault;
    }
    return slots.Text(Field::BoostResultsLabel) == kettlewise::BoostLabelAtRest()
               ? Outcome::StrikeSentenceOnly
               : Outcome::BothSentences;
}

void BM_RunCalculation(benchmark::State& state, const FieldTexts& texts, Outcome expected) {
    if (FirstRunOutcome(texts) != expected) {
        state.SkipWithError("the run does not end as this case expects");
        return;
    }
    TextSlots slots = SlotsHolding(texts);
    CalculatorActions actions(slots);
    for (auto _ : state) {
        try {
            actions.RunCalculation();
        } catch (const Exception&) {
            // The fault path is what the fault cases time.
        }
    }
}

BENCHMARK_CAPTURE(BM_RunCalculation, worked_example, WorkedExample(), Outcome::BothSentences);
BENCHMARK_CAPTURE(BM_RunCalculation, no_second_rest,
                  WorkedExampleWith({{Field::SecondRestTempEditBox, ""}}),
                  Outcome::StrikeSentenceOnly);
BENCHMARK_CAPTURE(BM_RunCalculation, long_leading_zeros, LongExample(), Outcome::BothSentences);
// The first unreadable text ends the run.
BENCHMARK_CAPTURE(BM_RunCalculation, malformed_texts,
                  WorkedExampleWith({{Field::FirstRestEditBox, "152 "},
                                     {Field::GrainTempEditBox, "\t68"},
                                     {Field::SecondRestTempEditBox, "1.5.8"}}),
                  Outcome::Fault);
BENCHMARK_CAPTURE(BM_RunCalculation, zero_grain_weight,
                  WorkedExampleWith({{Field::GrainWeightEditBox, "0"}}), Outcome::Fault);

}  // namespace
