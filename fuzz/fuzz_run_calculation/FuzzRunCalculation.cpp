// RunCalculation on arbitrary field texts through the headless slots. Each
// input line is the text of one input field, in the order of the Field enum;
// every seven lines make one run on the same slots, so that later runs start
// from the labels of earlier ones. Only the four floating-point faults and
// EConvertError may escape. A run's labels and fault depend on the inputs
// alone: a fresh run on the same texts gives the same. A run that finishes
// read only readable texts and leaves each label a sentence or at rest, a
// boost only with a strike sentence and a second rest, and no amount below 0;
// one that meets an unreadable text names the first in read order; after any
// fault the labels the run did not write are at rest.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CalculatorActions.h"
#include "Faults.h"
#include "FuzzCheck.h"
#include "NumericText.h"
#include "ResultText.h"

namespace kettlewise {
namespace {

constexpr std::array kInputFields = {
    Field::FirstRestEditBox,      Field::GrainWeightEditBox,  Field::MashThicknessEditBox,
    Field::GrainTempEditBox,      Field::VesselFactorEditBox, Field::BoilTempEditBox,
    Field::SecondRestTempEditBox,
};

// The order in which a run reads the fields: the strike inputs and the thermal
// mass, then, when there is a second rest, it and the boiling temperature.
constexpr std::array kStrikeReads = {Field::FirstRestEditBox, Field::GrainWeightEditBox,
                                     Field::GrainTempEditBox, Field::MashThicknessEditBox,
                                     Field::VesselFactorEditBox};
constexpr std::array kBoostReads = {Field::SecondRestTempEditBox, Field::BoilTempEditBox};

using InputTexts = std::array<std::string_view, kInputFields.size()>;

enum class Ending { Finished, MathFault, Unreadable };

struct Outcome {
    Ending ending = Ending::Finished;
    std::string message;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Run(CalculatorActions& actions) {
    try {
        actions.RunCalculation();
        return {};
    } catch (const EInvalidOp& fault) {
        return {Ending::MathFault, fault.what()};
    } catch (const EZeroDivide& fault) {
        return {Ending::MathFault, fault.what()};
    } catch (const EOverflow& fault) {
        return {Ending::MathFault, fault.what()};
    } catch (const EUnderflow& fault) {
        return {Ending::MathFault, fault.what()};
    } catch (const EConvertError& fault) {
        return {Ending::Unreadable, fault.what()};
    } catch (const std::exception& fault) {
        FuzzFailure("RunCalculation raised an unexpected exception", fault.what());
    }
}

void Fill(TextSlots& slots, const InputTexts& inputs) {
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        slots.WriteField(kInputFields[index], inputs[index]);
    }
}

// The fields a run reads, in order, as far as it gets.
std::vector<Field> FieldsRead(TextSlots& slots) {
    std::vector<Field> read(kStrikeReads.begin(), kStrikeReads.end());
    if (!slots.ReadField(Field::SecondRestTempEditBox).empty()) {
        read.insert(read.end(), kBoostReads.begin(), kBoostReads.end());
    }
    return read;
}

// As the reader sees it: the run must name the first such field.
bool IsUnreadable(std::string_view text) {
    try {
        ReadNumber(text);
        return false;
    } catch (const EConvertError&) {
        return true;
    } catch (const EOverflow&) {
        return false;
    }
}

std::optional<Field> FirstUnreadable(TextSlots& slots) {
    for (const Field field : FieldsRead(slots)) {
        if (IsUnreadable(slots.ReadField(field))) {
            return field;
        }
    }
    return std::nullopt;
}

// Whether a sentence tells the brewer to add an amount below 0.
bool ShowsAmountBelowZero(std::string_view sentence) {
    return sentence.find("Add -") != std::string_view::npos ||
           sentence.find(" to -") != std::string_view::npos;
}

bool IsStrikeRead(Field field) {
    return std::find(kStrikeReads.begin(), kStrikeReads.end(), field) != kStrikeReads.end();
}

void CheckOneRun(TextSlots& slots, CalculatorActions& actions, const InputTexts& inputs) {
    Fill(slots, inputs);
    const Outcome outcome = Run(actions);
    const std::string& strike = slots.Text(Field::StrikeResultsLabel);
    const std::string& boost = slots.Text(Field::BoostResultsLabel);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        Require(slots.Text(kInputFields[index]) == inputs[index], "an input field was changed");
    }

    TextSlots freshSlots;
    Fill(freshSlots, inputs);
    CalculatorActions fresh(freshSlots);
    Require(Run(fresh) == outcome, "a fresh run ended otherwise", outcome.message);
    Require(freshSlots.Text(Field::StrikeResultsLabel) == strike,
            "the strike label depends on earlier runs", strike);
    Require(freshSlots.Text(Field::BoostResultsLabel) == boost,
            "the boost label depends on earlier runs", boost);

    const bool secondRest = !slots.ReadField(Field::SecondRestTempEditBox).empty();
    const std::optional<Field> unreadable = FirstUnreadable(slots);
    switch (outcome.ending) {
        case Ending::Finished:
            // A run refused for a strike input below 0 reads no second rest or boiling.
            Require(!unreadable || (strike == StrikeLabelAtRest() && !IsStrikeRead(*unreadable)),
                    "a run finished over an unreadable text");
            Require(IsStrikeSentence(strike) || strike == StrikeLabelAtRest(),
                    "a finished run left the strike label neither a sentence nor at rest", strike);
            Require(boost == BoostLabelAtRest() ||
                        (secondRest && IsStrikeSentence(strike) && IsBoostSentence(boost)),
                    "a finished run left the boost label neither its sentence nor at rest", boost);
            Require(!ShowsAmountBelowZero(strike), "an amount below 0 is shown", strike);
            Require(!ShowsAmountBelowZero(boost), "an amount below 0 is shown", boost);
            return;
        case Ending::Unreadable: {
            Require(unreadable.has_value(), "EConvertError without an unreadable text",
                    outcome.message);
            const std::string named =
                "'" + VisibleText(slots.ReadField(*unreadable)) + "' is not a valid number";
            Require(outcome.message == named, "EConvertError names another text", outcome.message);
            Require(IsStrikeRead(*unreadable) ? strike == StrikeLabelAtRest()
                                              : IsStrikeSentence(strike),
                    "the strike label after an unreadable text", strike);
            break;
        }
        case Ending::MathFault:
            Require(strike == StrikeLabelAtRest() || (secondRest && IsStrikeSentence(strike)),
                    "the strike label after a fault", strike);
            break;
    }
    Require(boost == BoostLabelAtRest(), "a faulted run left the boost label not at rest", boost);
}

}  // namespace
}  // namespace kettlewise

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kettlewise;
    TextSlots slots;
    CalculatorActions actions(slots);
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    InputTexts inputs;
    std::size_t filled = 0;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        inputs[filled++] = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (filled == inputs.size()) {
            CheckOneRun(slots, actions, inputs);
            filled = 0;
        }
    }
    return 0;
}
