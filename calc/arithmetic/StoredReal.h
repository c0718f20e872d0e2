#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Extended.h"

namespace kettlewise {

// The 6-byte real every mash quantity is stored in.
//   byte 0      biased exponent e (bias 129); e = 0 means zero
//   bytes 1..5  39 fraction bits f, least significant byte first
//   bit 7 of byte 5  sign
// value = (-1)^sign * (1 + f / 2^39) * 2^(e - 129)
// Range 2^-128 to (2^40 - 1) * 2^87; no negative zero, infinity or NaN.
class StoredReal {
public:
    using Bytes6 = std::array<std::uint8_t, 6>;

    static constexpr int kExponentBias = 129;
    static constexpr int kFractionBits = 39;
    static constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;

    constexpr StoredReal() = default;

    // Any six bytes are a value; an exponent byte of zero is +0 whatever the rest holds.
    static constexpr StoredReal FromBytes(const Bytes6& bytes) { return StoredReal(bytes); }
    constexpr Bytes6 Bytes() const { return bytes_; }

    constexpr std::uint8_t ExponentByte() const { return bytes_[0]; }
    constexpr std::uint64_t Fraction() const {
        std::uint64_t fraction = bytes_[5] & 0x7Fu;
        for (int index = 4; index >= 1; --index) {
            fraction = (fraction << 8) | bytes_[index];
        }
        return fraction;
    }
    constexpr bool IsNegative() const { return (bytes_[5] & 0x80u) != 0; }
    constexpr bool IsZero() const { return ExponentByte() == 0; }

    // Packs the three fields; fraction must fit in 39 bits.
    static constexpr StoredReal Pack(bool negative, std::uint8_t exponentByte,
                                     std::uint64_t fraction) {
        Bytes6 bytes{};
        bytes[0] = exponentByte;
        for (int index = 1; index <= 5; ++index) {
            bytes[index] = static_cast<std::uint8_t>(fraction >> (8 * (index - 1)));
        }
        if (negative) {
            bytes[5] |= 0x80u;
        }
        return StoredReal(bytes);
    }

    // Exact.
    Extended Load() const;

    // The one rounding to this format: keeps 40 significant bits and rounds by
    // the first dropped bit alone (ties away from zero); a carry raises the
    // exponent. Magnitudes below 2^-128 give +0 without a fault; magnitudes
    // that round to 2^127 or more, infinities and NaNs raise EOverflow.
    static StoredReal Store(const Extended& value);
    // The same rounding, giving nothing where Store raises EOverflow.
    static std::optional<StoredReal> StoreInRange(const Extended& value);

    friend constexpr bool operator==(const StoredReal&, const StoredReal&) = default;

private:
    constexpr explicit StoredReal(const Bytes6& bytes) : bytes_(bytes) {}

    Bytes6 bytes_{};
};

}  // namespace kettlewise
