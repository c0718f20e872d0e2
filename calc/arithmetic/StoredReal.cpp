/*
 * Converts between the 6-byte real and extended precision. Load widens without rounding; Store and
 * StoreInRange share one rounding and differ only in how they report a value that does not fit.
 * The rounding works on the integer fields from BitsOfExtended, so extended arithmetic adds no
 * second rounding.
 */
#include "StoredReal.h"

#include "Faults.h"

namespace kettlewise {

namespace {

// The stored significand is the top 40 of the extended 64 bits.
constexpr int kDroppedBits = 64 - (StoredReal::kFractionBits + 1);
constexpr std::uint64_t kStoredSignificandLimit = std::uint64_t{1}
                                                  << (StoredReal::kFractionBits + 1);
// Exponent byte 1, since byte 0 means zero.
constexpr int kSmallestExponent = 1 - StoredReal::kExponentBias;   // 2^-128
constexpr int kLargestExponent = 255 - StoredReal::kExponentBias;  // below 2^127

}  // namespace

Extended StoredReal::Load() const {
    if (IsZero()) {
        return Extended(0);
    }
    // The leading 1 is not stored, so it is put back above the 39 fraction bits. For 1.0 the
    // fraction is 0, and 2^39 shifted by 24 gives 2^63 with exponent 0.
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
    // Must come first: BitsOfExtended reads finite values only.
    if (!boost::multiprecision::isfinite(value)) {
        return std::nullopt;
    }
    const ExtendedBits bits = BitsOfExtended(value);
    // Zero of either sign, and magnitudes below the smallest stored one, are +0.
    if (bits.significand == 0 || bits.exponent < kSmallestExponent) {
        return StoredReal();
    }

    // Ties away from zero: the first dropped bit alone decides.
    const bool roundUp = ((bits.significand >> (kDroppedBits - 1)) & 1u) != 0;
    std::uint64_t significand = (bits.significand >> kDroppedBits) + (roundUp ? 1u : 0u);
    int exponent = bits.exponent;
    // Rounding up 2^40 - 1 carries into a 41st bit; halving gives 2^39 again, with the exponent
    // one higher.
    if (significand == kStoredSignificandLimit) {
        significand >>= 1;
        ++exponent;
    }
    // Tested after the carry, which can itself push the exponent from 126 to 127.
    if (exponent > kLargestExponent) {
        return std::nullopt;
    }
    return Pack(bits.negative, static_cast<std::uint8_t>(exponent + kExponentBias),
                significand & kFractionMask);
}

}  // namespace kettlewise
