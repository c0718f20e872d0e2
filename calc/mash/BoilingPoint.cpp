/*
 * Turns an altitude or air pressure into the boiling temperature of water, and works out which
 * readings get an answer. BoilingPointOf goes from the reading to pascals, then to kelvin, checks
 * the kelvin limits and only then converts to the user's degrees. AnsweredRange runs the same
 * formulas backwards from those limits. Impossible inputs are tested before the trapping
 * arithmetic meets them, so they come back as an empty optional instead of a fault.
 */
#include "BoilingPoint.h"

#include <string>

#include "NumericText.h"

namespace kettlewise {

namespace {

// significand / 10^decimals, rounded once to extended: the nearest extended
// value to a decimal constant (10^n is exact for the n used here).
TrappingExtended DecimalConstant(long long significand, unsigned decimals) {
    // Both operands are exact, so the division is the only rounding: 225577 and 10 give
    // 2.25577e-5.
    return Divide(TrappingExtended(Extended(significand)), TrappingExtended(PowerOfTen(decimals)));
}

// Built from integers because a plain literal such as 0.3048 would be a double, already rounded to
// 53 bits.
struct BoilingConstants {
    TrappingExtended seaLevelPascals = DecimalConstant(101325, 0);
    TrappingExtended lapsePerMetre = DecimalConstant(225577, 10);
    TrappingExtended atmosphereExponent = DecimalConstant(525588, 5);
    TrappingExtended pascalsPerBar = DecimalConstant(100000, 0);
    TrappingExtended antoineA = DecimalConstant(508354, 5);
    TrappingExtended antoineB = DecimalConstant(1663125, 3);
    TrappingExtended antoineC = DecimalConstant(-45622, 3);
    TrappingExtended metresPerFoot = DecimalConstant(3048, 4);
    TrappingExtended pascalsPerInchOfMercury = DecimalConstant(3386389, 3);
    TrappingExtended pascalsPerHectopascal = DecimalConstant(100, 0);
    TrappingExtended kelvinAtZeroCelsius = DecimalConstant(27315, 2);
    TrappingExtended fahrenheitPerCelsius = DecimalConstant(18, 1);
    TrappingExtended fahrenheitAtZeroCelsius = DecimalConstant(32, 0);
    TrappingExtended one = DecimalConstant(1, 0);
};

// Made when first needed rather than as the program starts, where the page
// would wait for it.
const BoilingConstants& Constants() {
    // A local static is initialised once, on the first call, even when threads arrive together.
    static const BoilingConstants kConstants;
    return kConstants;
}

TrappingExtended DegreesOfKelvin(const TrappingExtended& kelvin, UnitSystem units) {
    const BoilingConstants& k = Constants();
    const TrappingExtended celsius = Subtract(kelvin, k.kelvinAtZeroCelsius);
    if (units == UnitSystem::Metric) {
        return celsius;
    }
    // Scaled before the offset is added: 373.15 K is 100 C, then 180 + 32 = 212 F.
    return Add(Multiply(celsius, k.fahrenheitPerCelsius), k.fahrenheitAtZeroCelsius);
}

// The pressure a reading gives; nothing for an altitude above the atmosphere.
std::optional<TrappingExtended> PressureOf(const BoilingReading& reading, UnitSystem units) {
    if (reading.source == BoilingSource::AirPressure) {
        return PressureInPascals(reading.value, units);
    }
    const BoilingConstants& k = Constants();
    const TrappingExtended metres = AltitudeInMetres(reading.value, units);
    // StandardPressure raises EInvalidOp for a base below 0, so the base is tested here first. At
    // 50000 m it is 1 - 1.127885 = -0.127885, and the reading gives nothing. Altitudes below sea
    // level pass, with a base above 1.
    if (Subtract(k.one, Multiply(k.lapsePerMetre, metres)).Value() <= 0) {
        return std::nullopt;
    }
    return StandardPressure(metres);
}

// The inverse formulas, for the ends of the answered range.
TrappingExtended AntoinePascals(const TrappingExtended& kelvin) {
    const BoilingConstants& k = Constants();
    // The Antoine equation as written, giving log10 of the pressure in bar. At 344 K it is 5.08354
    // - 1663.125 / 298.378, about -0.4903, so the pressure is about 0.3233 bar.
    const TrappingExtended exponent =
        Subtract(k.antoineA, Divide(k.antoineB, Add(kelvin, k.antoineC)));
    const TrappingExtended ten = DecimalConstant(10, 0);
    return Multiply(k.pascalsPerBar, Power(ten, exponent));
}

TrappingExtended StandardAltitude(const TrappingExtended& pascals) {
    const BoilingConstants& k = Constants();
    // Undoing the power 5.25588 takes its reciprocal as the exponent. A pressure above 101325 Pa
    // makes the ratio exceed 1, so the altitude comes out negative.
    const TrappingExtended inverse = Divide(k.one, k.atmosphereExponent);
    const TrappingExtended ratio = Power(Divide(pascals, k.seaLevelPascals), inverse);
    return Divide(Subtract(k.one, ratio), k.lapsePerMetre);
}

// The reading, in its unit, that gives `kelvin`.
TrappingExtended ReadingAt(int kelvin, BoilingSource source, UnitSystem units) {
    const BoilingConstants& k = Constants();
    const TrappingExtended pascals = AntoinePascals(TrappingExtended(Extended(kelvin)));
    if (source == BoilingSource::AirPressure) {
        // Divides by the same factors that PressureInPascals multiplies by; the two must stay in
        // step or the range will not match the readings answered.
        return Divide(
            pascals, units == UnitSystem::Us ? k.pascalsPerInchOfMercury : k.pascalsPerHectopascal);
    }
    const TrappingExtended metres = StandardAltitude(pascals);
    return units == UnitSystem::Us ? Divide(metres, k.metresPerFoot) : metres;
}

// Rounded to `decimals` towards the inside of the range: up for its lower
// end, down for its upper end.
StoredReal RoundedInwards(const TrappingExtended& value, int decimals, bool lowerEnd) {
    const TrappingExtended scale(PowerOfTen(static_cast<unsigned>(decimals)));
    const Extended scaled = Multiply(value, scale).Value();
    // With one decimal, 323.34 becomes 3233.4, goes up to 3234 and gives 323.4 as a lower end.
    // Negative ends work too: ceil moves a lower end between -558 and -557 to -557, which is still
    // inside the range.
    const Extended whole =
        lowerEnd ? boost::multiprecision::ceil(scaled) : boost::multiprecision::floor(scaled);
    return Store(Divide(TrappingExtended(whole), scale));
}

}  // namespace

TrappingExtended AltitudeInMetres(StoredReal altitude, UnitSystem units) {
    if (units == UnitSystem::Metric) {
        return Load(altitude);
    }
    // Cannot overflow: a stored real is below 2^127, far inside the extended range.
    return Multiply(Load(altitude), Constants().metresPerFoot);
}

TrappingExtended PressureInPascals(StoredReal pressure, UnitSystem units) {
    const BoilingConstants& k = Constants();
    // A pressure of zero or below passes through unchanged in sign; AntoineBoilingKelvin turns it
    // away.
    return Multiply(Load(pressure),
                    units == UnitSystem::Us ? k.pascalsPerInchOfMercury : k.pascalsPerHectopascal);
}

TrappingExtended StandardPressure(const TrappingExtended& metres) {
    const BoilingConstants& k = Constants();
    // At 1609 m the base is 1 - 0.036295 = 0.963705, and its power is about 0.8234 of the sea
    // level pressure.
    const TrappingExtended base = Subtract(k.one, Multiply(k.lapsePerMetre, metres));
    return Multiply(k.seaLevelPascals, Power(base, k.atmosphereExponent));
}

std::optional<TrappingExtended> AntoineBoilingKelvin(const TrappingExtended& pascals) {
    // Log10 would raise EZeroDivide for 0 and EInvalidOp below it.
    if (pascals.Value() <= 0) {
        return std::nullopt;
    }
    const BoilingConstants& k = Constants();
    // For 84550 Pa the logarithm of 0.8455 is about -0.0729, the denominator 5.1564 and the
    // quotient 322.534; subtracting the negative antoineC adds 45.622, giving 368.156 K.
    const TrappingExtended logBars = Log10(Divide(pascals, k.pascalsPerBar));
    const TrappingExtended denominator = Subtract(k.antoineA, logBars);
    // A denominator of 0 would make the division below raise EZeroDivide.
    if (denominator.Value() <= 0) {
        return std::nullopt;
    }
    return Subtract(Divide(k.antoineB, denominator), k.antoineC);
}

std::optional<StoredReal> BoilingPointOf(const BoilingReading& reading, UnitSystem units) {
    const std::optional<TrappingExtended> pascals = PressureOf(reading, units);
    const std::optional<TrappingExtended> kelvin =
        pascals ? AntoineBoilingKelvin(*pascals) : std::nullopt;
    // Both limits are themselves answered. Comparing in kelvin, before any conversion or storing,
    // keeps the limits the same for both unit systems.
    if (!kelvin || kelvin->Value() < kLowestBoilingKelvin ||
        kelvin->Value() > kHighestBoilingKelvin) {
        return std::nullopt;
    }
    return Store(DegreesOfKelvin(*kelvin, units));
}

int ShownDecimals(BoilingSource source, UnitSystem units) {
    if (source == BoilingSource::Altitude) {
        return 0;
    }
    // An inch of mercury is about 33.9 hPa, so it needs the finer step: 0.01 inHg is about 0.34
    // hPa.
    return units == UnitSystem::Us ? 2 : 1;
}

BoilingRange AnsweredRange(BoilingSource source, UnitSystem units) {
    // Higher pressure, lower altitude: the pressure's lower end is the
    // coolest boil, the altitude's the hottest.
    const bool byPressure = source == BoilingSource::AirPressure;
    const int lowKelvin = byPressure ? kLowestBoilingKelvin : kHighestBoilingKelvin;
    const int highKelvin = byPressure ? kHighestBoilingKelvin : kLowestBoilingKelvin;
    const int decimals = ShownDecimals(source, units);
    // For an altitude in metres, 375 K gives the lowest reading, -557, and 344 K the highest,
    // 8659. Changing either kelvin limit moves these ends with it.
    return {RoundedInwards(ReadingAt(lowKelvin, source, units), decimals, true),
            RoundedInwards(ReadingAt(highKelvin, source, units), decimals, false)};
}

std::string BoilingTempText(StoredReal temperature) {
    return FormatDecimals(temperature, 1);
}

}  // namespace kettlewise
