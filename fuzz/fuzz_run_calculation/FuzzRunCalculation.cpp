// RunCalculation on arbitrary field texts through the headless slots. Each
// input line is the text of one input field, in the order of the Field enum;
// every seven lines make one run on the same slots, so that later runs start
// from the labels of earlier ones. Only the four floating-point faults may
// escape, and afterwards each label holds its previous text or a complete
// sentence; a fault leaves the boost sentence as it was, and a run that ends
// normally writes the strike sentence.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "CalculatorActions.h"
#include "Faults.h"
#include "FuzzCheck.h"
#include "ResultText.h"

namespace kettlewise {
namespace {

constexpr std::array kInputFields = {
    Field::FirstRestEditBox,      Field::GrainWeightEditBox,  Field::MashThicknessEditBox,
    Field::GrainTempEditBox,      Field::VesselFactorEditBox, Field::BoilTempEditBox,
    Field::SecondRestTempEditBox,
};

using InputTexts = std::array<std::string_view, kInputFields.size()>;

// True when the run raised one of the four faults.
bool RunFaulted(CalculatorActions& actions) {
    try {
        actions.RunCalculation();
        return false;
    } catch (const EInvalidOp&) {
        return true;
    } catch (const EZeroDivide&) {
        return true;
    } catch (const EOverflow&) {
        return true;
    } catch (const EUnderflow&) {
        return true;
    } catch (const std::exception& fault) {
        FuzzFailure("RunCalculation raised an unexpected exception", fault.what());
    }
}

void CheckOneRun(TextSlots& slots, CalculatorActions& actions, const InputTexts& inputs) {
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        slots.WriteField(kInputFields[index], inputs[index]);
    }
    const std::string strikeBefore = slots.Text(Field::StrikeResultsLabel);
    const std::string boostBefore = slots.Text(Field::BoostResultsLabel);
    const bool faulted = RunFaulted(actions);
    const std::string& strike = slots.Text(Field::StrikeResultsLabel);
    const std::string& boost = slots.Text(Field::BoostResultsLabel);

    Require(strike == strikeBefore || IsStrikeSentence(strike), "strike label garbled", strike);
    Require(boost == boostBefore || IsBoostSentence(boost), "boost label garbled", boost);
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        Require(slots.Text(kInputFields[index]) == inputs[index], "an input field was changed");
    }
    const bool boostExpected = !slots.ReadField(Field::SecondRestTempEditBox).empty();
    if (faulted) {
        Require(boost == boostBefore, "a faulted run wrote the boost sentence", boost);
        // Only a fault in the boost step comes after the strike sentence.
        Require(strike == strikeBefore || boostExpected,
                "a run that faulted before the boost step wrote the strike sentence", strike);
        return;
    }
    Require(IsStrikeSentence(strike), "a finished run left no strike sentence", strike);
    Require(boostExpected ? IsBoostSentence(boost) : boost == boostBefore,
            "boost sentence written without a second rest or missing with one", boost);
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
