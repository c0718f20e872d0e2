#pragma once

#include "Extended.h"
#include "StoredReal.h"

namespace kettlewise {

// An extended value under the trapping arithmetic of the floating-point
// support layer, the only arithmetic the formulas use. It has no operators:
// a stray `/` in a formula does not compile, where the masked operators of
// Extended would turn a zero divisor into a later overflow.
class TrappingExtended {
public:
    explicit TrappingExtended(const Extended& value) : value_(value) {}
    // Exact, as StoredReal::Load; built in place, as the formulas load often.
    explicit TrappingExtended(const StoredReal& stored) : value_(stored.Load()) {}

    const Extended& Value() const { return value_; }

private:
    Extended value_;
};

// The operands are finite; a result that is not raises its fault:
//   x / 0 with x != 0     -> EZeroDivide
//   0 / 0, inf - inf, ... -> EInvalidOp
//   finite overflow       -> EOverflow
// Underflow is masked: tiny results go to zero without a fault.
//
// The order in which C++ evaluates the arguments of a call is unspecified,
// so an argument list holds at most one call that can fault: with two, the
// fault reported for inputs that make both fail would be unspecified too.
// Name one of them first instead.
TrappingExtended Add(const TrappingExtended& a, const TrappingExtended& b);
TrappingExtended Subtract(const TrappingExtended& a, const TrappingExtended& b);
TrappingExtended Multiply(const TrappingExtended& a, const TrappingExtended& b);
TrappingExtended Divide(const TrappingExtended& dividend, const TrappingExtended& divisor);

// The functions of the cooling and boiling formulas, within a few units in the
// last place of extended, with the same faults:
//   NaturalLog(0), Log10(0)         -> EZeroDivide
//   of a value below 0              -> EInvalidOp
//   Power of a base below 0         -> EInvalidOp (0 to a power above 0 is 0,
//                                      to any other EZeroDivide)
//   a result too large              -> EOverflow
TrappingExtended NaturalLog(const TrappingExtended& value);
TrappingExtended Log10(const TrappingExtended& value);
TrappingExtended Exponential(const TrappingExtended& value);
TrappingExtended Power(const TrappingExtended& base, const TrappingExtended& exponent);

// StoredReal::Load and StoredReal::Store for the formulas.
inline TrappingExtended Load(const StoredReal& value) {
    return TrappingExtended(value);
}
StoredReal Store(const TrappingExtended& value);

}  // namespace kettlewise
