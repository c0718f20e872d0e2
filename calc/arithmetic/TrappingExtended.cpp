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

// The logarithm of 0 is the pole the hardware reports as a division by zero.
void CheckLogarithmOperand(const TrappingExtended& value) {
    if (value.Value() == 0) {
        throw EZeroDivide();
    }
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

TrappingExtended NaturalLog(const TrappingExtended& value) {
    CheckLogarithmOperand(value);
    return Checked(boost::multiprecision::log(value.Value()));
}

TrappingExtended Log10(const TrappingExtended& value) {
    CheckLogarithmOperand(value);
    return Checked(boost::multiprecision::log10(value.Value()));
}

TrappingExtended Exponential(const TrappingExtended& value) {
    return Checked(boost::multiprecision::exp(value.Value()));
}

// As e^(exponent x ln base): the formulas' powers have exponents near 1 and
// bases near 1, where this is as close as pow, and the page's module then
// carries no general pow.
TrappingExtended Power(const TrappingExtended& base, const TrappingExtended& exponent) {
    if (base.Value() < 0) {
        throw EInvalidOp();
    }
    if (base.Value() == 0 && exponent.Value() > 0) {
        return base;
    }
    return Exponential(Multiply(exponent, NaturalLog(base)));
}

StoredReal Store(const TrappingExtended& value) {
    return StoredReal::Store(value.Value());
}

}  // namespace kettlewise
