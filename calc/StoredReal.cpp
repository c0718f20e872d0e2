/*
 * Converts between the stored format, with its 40-bit significand, and the extended one of 64
 * bits. Load widens without loss. Store rounds through StoreInRange and turns its empty answer,
 * given for a value too large or not finite, into EOverflow. A value too small for the format
 * becomes zero instead of a fault.
 */
#include "StoredReal.h"

#include "Faults.h"

namespace kettlewise {

namespace {

// The stored significand is the top 40 of the extended 64 bits.
constexpr int kDroppedBits = 64 - (StoredReal::kFractionBits + 1);
constexpr std::uint64_t kStoredSignificandLimit = std::uint64_t{1}
                                                  << (StoredReal::kFractionBits + 1);
constexpr int kSmallestExponent = 1 - StoredReal::kExponentBias;   // 2^-128
constexpr int kLargestExponent = 255 - StoredReal::kExponentBias;  // below 2^127

}  // namespace

Extended StoredReal::Load() const {
    if (IsZero()) {
        return Extended(0);
    }
    // The fraction leaves out the significand's leading one bit, which StoreInRange masks off, so
    // it is put back here.
    const std::uint64_t significand = (std::uint64_t{1} << kFractionBits) | Fraction();
    return ExtendedFromBits(IsNegative(), significand << kDroppedBits,
                            ExponentByte() - kExponentBias);
}

StoredReal StoredReal::Store(const Extended& value) {
    const std::optional<StoredReal> stored = StoreInRange(value);
    if (!stored) {
        throw EOverflow();
    }
    return *stored;
}

std::optional<StoredReal> StoredReal::StoreInRange(const Extended& value) {
    if (!boost::multiprecision::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0) {
        return StoredReal();
    }
    int binaryExponent = 0;
    const Extended fraction = boost::multiprecision::frexp(abs(value), &binaryExponent);
    --binaryExponent;  // frexp gives [0.5, 1); the format counts from [1, 2)
    // Tested before rounding: a value just below 2^-128 becomes zero even where rounding would
    // have carried it up to 2^-128.
    if (binaryExponent < kSmallestExponent) {
        return StoredReal();
    }
    const auto significand = boost::multiprecision::ldexp(fraction, 64).convert_to<std::uint64_t>();

    // Ties away from zero: the first dropped bit alone decides.
    std::uint64_t stored = significand >> kDroppedBits;
    const bool roundUp = ((significand >> (kDroppedBits - 1)) & 1u) != 0;
    if (roundUp) {
        ++stored;
    }
    // Forty one bits rounded up give 2^40, a bit too wide; 2^39 with the next exponent is the same
    // value. The carry can pass the largest exponent, so that test comes after it.
    if (stored == kStoredSignificandLimit) {
        stored >>= 1;
        ++binaryExponent;
    }
    if (binaryExponent > kLargestExponent) {
        return std::nullopt;
    }
    return Pack(value < 0, static_cast<std::uint8_t>(binaryExponent + kExponentBias),
                stored & kFractionMask);
}

}  // namespace kettlewise
