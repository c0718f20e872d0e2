/*
 * Turns a fault of a calculation run into a hint that names the field to change. FixHintFor first
 * asks whether a field was being read: if so, the type of the fault picks the wording for that
 * field. Otherwise only division faults get a hint, and the mash figures are searched for the zero
 * divisor. Every other fault yields no hint.
 */
#include "FixHints.h"

#include "Faults.h"
#include "MashFields.h"
#include "Texts.h"

namespace kettlewise {

namespace {

FixHint HintNaming(Field field, std::string_view rest) {
    std::string line = FieldCaption(field);
    line.append(rest);
    return {line, field};
}

std::optional<FixHint> ReadingHint(const std::exception& fault, Field field) {
    if (dynamic_cast<const EConvertError*>(&fault) != nullptr) {
        return HintNaming(field, texts::kFixANumber.us);
    }
    if (dynamic_cast<const EOverflow*>(&fault) != nullptr) {
        return HintNaming(field, texts::kFixSmaller.us);
    }
    return std::nullopt;
}

// The formulas divide by the grain weight, then the mash thickness (both
// read before any arithmetic), then, for the boost, by the boiling
// temperature less the second rest.
std::optional<FixHint> ZeroDivisorHint(const MashData& mash) {
    // The tests follow the order of the divisions, so with both weight and thickness at zero the
    // hint names the weight, whose division faults first.
    if (mash.GrainWeight.IsZero()) {
        return HintNaming(Field::GrainWeightEditBox, texts::kFixMoreThanZero.us);
    }
    if (mash.MashThickness.IsZero()) {
        return HintNaming(Field::MashThicknessEditBox, texts::kFixMoreThanZero.us);
    }
    if (mash.SecondRestTemp.Load() == mash.BoilTemp.Load()) {
        std::string rest(texts::kFixBelowBefore.us);
        rest.append(FieldCaption(Field::BoilTempEditBox)).append(texts::kFixBelowAfter.us);
        return HintNaming(Field::SecondRestTempEditBox, rest);
    }
    return std::nullopt;
}

}  // namespace

std::optional<FixHint> FixHintFor(const std::exception& fault, const FaultedRun& run) {
    if (run.fieldBeingRead) {
        return ReadingHint(fault, *run.fieldBeingRead);
    }
    // Zero divided by zero raises EInvalidOp rather than EZeroDivide, so both count.
    const bool zeroDivisor = dynamic_cast<const EZeroDivide*>(&fault) != nullptr ||
                             dynamic_cast<const EInvalidOp*>(&fault) != nullptr;
    return zeroDivisor ? ZeroDivisorHint(run.mash) : std::nullopt;
}

}  // namespace kettlewise
