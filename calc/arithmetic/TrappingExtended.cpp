#include "TrappingExtended.h"

#include "Faults.h"

namespace kettlewise {

namespace {

// A non-finite result from finite operands is the fault the hardware would trap.
TrappingExtended Checked(const Extended& result) {
    if (boost::multiprecision::isnan(result)) {
        throw EInvalidOp();
    }
    if (boost::multiprecision::isinf(result)) {
        throw EOverflow();
    }
    return TrappingExtended(result);
}

}  // namespace

TrappingExtended Add(const TrappingExtended& a, const TrappingExtended& b) {
    return Checked(a.Value() + b.Value());
}

TrappingExtended Subtract(const TrappingExtended& a, const TrappingExtended& b) {
    return Checked(a.Value() - b.Value());
}

TrappingExtended Multiply(const TrappingExtended& a, const TrappingExtended& b) {
    return Checked(a.Value() * b.Value());
}

TrappingExtended Divide(const TrappingExtended& dividend, const TrappingExtended& divisor) {
    if (divisor.Value() == 0) {
        if (dividend.Value() == 0) {
            throw EInvalidOp();
        }
        throw EZeroDivide();
    }
    return Checked(dividend.Value() / divisor.Value());
}

StoredReal Store(const TrappingExtended& value) {
    return StoredReal::Store(value.Value());
}

}  // namespace kettlewise
