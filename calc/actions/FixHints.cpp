#include "FixHints.h"

#include "Faults.h"
#include "FillIn.h"
#include "MashFields.h"
#include "Texts.h"

namespace kettlewise {

namespace {

// %1 in the pattern names the field.
FixHint HintNaming(Field field, std::string_view pattern) {
    return {FillIn(pattern, {FieldCaption(field)}), field};
}

std::optional<FixHint> ReadingHint(const std::exception& fault, Field field) {
    if (dynamic_cast<const EConvertError*>(&fault) != nullptr) {
        return HintNaming(field, texts::kFixANumber.Text());
    }
    if (dynamic_cast<const EOverflow*>(&fault) != nullptr) {
        return HintNaming(field, texts::kFixSmaller.Text());
    }
    return std::nullopt;
}

// The formulas divide by the grain weight, then the mash thickness (both
// read before any arithmetic), then, for the boost, by the boiling
// temperature less the second rest.
std::optional<FixHint> ZeroDivisorHint(const MashData& mash) {
    if (mash.GrainWeight.IsZero()) {
        return HintNaming(Field::GrainWeightEditBox, texts::kFixMoreThanZero.Text());
    }
    if (mash.MashThickness.IsZero()) {
        return HintNaming(Field::MashThicknessEditBox, texts::kFixMoreThanZero.Text());
    }
    if (mash.SecondRestTemp.Load() == mash.BoilTemp.Load()) {
        const Field secondRest = Field::SecondRestTempEditBox;
        const std::string line =
            FillIn(texts::kFixBelow.Text(),
                   {FieldCaption(secondRest), FieldCaption(Field::BoilTempEditBox)});
        return FixHint{line, secondRest};
    }
    return std::nullopt;
}

}  // namespace

std::optional<FixHint> FixHintFor(const std::exception& fault, const FaultedRun& run) {
    if (run.fieldBeingRead) {
        return ReadingHint(fault, *run.fieldBeingRead);
    }
    const bool zeroDivisor = dynamic_cast<const EZeroDivide*>(&fault) != nullptr ||
                             dynamic_cast<const EInvalidOp*>(&fault) != nullptr;
    return zeroDivisor ? ZeroDivisorHint(run.mash) : std::nullopt;
}

}  // namespace kettlewise
