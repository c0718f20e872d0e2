#pragma once

#include <exception>
#include <optional>
#include <string>

#include "Mash.h"
#include "MashFields.h"

namespace kettlewise {

// Where a calculation run stood when it faulted, filled in by the run's one
// catch. EConvertError carries only the text it could not read, so the run
// names the field itself: it notes the field before reading its text and
// clears it once the value is in the record, and a fault of the formulas
// leaves it empty.
struct FaultedRun {
    // The record as the run left it.
    MashData mash;
    // The field whose text the run was reading when the fault came.
    std::optional<Field> fieldBeingRead;
};

// The plain line the error box adds under a fault's message, and the field
// that gets the focus once the box is closed.
struct FixHint {
    std::string line;
    Field focus;

    friend bool operator==(const FixHint&, const FixHint&) = default;
};

// The hint for a fault of a calculation run; nothing where the run does not
// know which field to fix. Never fails.
//   EConvertError while reading Mash Thickness ->
//     {"Mash Thickness must be a number, with a point for decimals.", MashThicknessEditBox}
//   EOverflow while reading Grain Temp ->
//     {"Grain Temp must be a smaller number.", GrainTempEditBox}
//   EZeroDivide or EInvalidOp from the formulas, in the order they divide:
//     grain weight 0   -> {"Grain Weight must be more than 0.", GrainWeightEditBox}
//     mash thickness 0 -> {"Mash Thickness must be more than 0.", MashThicknessEditBox}
//     second rest at the boiling temperature ->
//       {"Desired Second Rest Temp must be below Boiling Temp of Water.", SecondRestTempEditBox}
//   EOverflow from the formulas, any other fault -> nothing
std::optional<FixHint> FixHintFor(const std::exception& fault, const FaultedRun& run);

}  // namespace kettlewise
