/*
 * Works out a tun's thermal mass from the typed readings of one brew day, by a heat balance.
 * MeasureTun turns the texts into numbers, refuses those that cannot give a result, computes the
 * mass, then repeats the sum with the mash reading off by the reading error to find the spread.
 * The refusals come before the arithmetic they protect, so their order matters. A refusal is an
 * ordinary result with its message ready, while faults such as a number too large to store pass to
 * the caller. TunResultText turns either outcome into the label's text.
 */
#include "TunMeasurement.h"

#include <optional>
#include <utility>

#include "Faults.h"
#include "Mash.h"
#include "NumericText.h"
#include "TrappingExtended.h"
#include "TunMeasurementTexts.h"

namespace kettlewise {

namespace {

// The reason's number picks the pattern, so the table's refusals must stand in the order of
// TunRefusalReason.
TunRefusal Refusal(TunRefusalReason reason, std::initializer_list<std::string_view> values) {
    const std::string_view pattern = TunTexts().refusals[static_cast<std::size_t>(reason)];
    return {reason, FillIn(pattern, values)};
}

std::string_view NounOf(TunField field) {
    return TunTexts().fieldNouns[TunFieldIndex(field)];
}

// The readings as numbers, or the refusal of the first one that is not.
struct ReadReadings {
    TunReading reading;
    bool tunTempGiven = false;
    std::optional<TunRefusal> refusal;
};

// Goes through the readings in the order of kTunFields and stops at the first bad one, so the user
// is told of one at a time.
ReadReadings ReadTexts(const TunReadingTexts& texts) {
    ReadReadings read;
    std::array<StoredReal, kTunFieldCount> values{};
    for (const TunField field : kTunFields) {
        const std::string& text = texts[TunFieldIndex(field)];
        if (text.empty()) {
            if (field == TunField::TunTemp) {
                // Only the tun temperature may be empty. Its value stays unset here, and the grain
                // temperature takes its place below.
                continue;
            }
            read.refusal = Refusal(TunRefusalReason::Missing, {NounOf(field)});
            return read;
        }
        // Text that is not a number is refused in the calculator's words;
        // a number too large to store stays a fault.
        try {
            values[TunFieldIndex(field)] = ReadNumber(text);
        } catch (const EConvertError& fault) {
            read.refusal = Refusal(TunRefusalReason::Unreadable, {NounOf(field), fault.what()});
            return read;
        }
    }
    const auto at = [&](TunField field) { return values[TunFieldIndex(field)]; };
    read.tunTempGiven = !texts[TunFieldIndex(TunField::TunTemp)].empty();
    read.reading = {at(TunField::GrainWeight),
                    at(TunField::GrainTemp),
                    read.tunTempGiven ? at(TunField::TunTemp) : at(TunField::GrainTemp),
                    at(TunField::StrikeVolume),
                    at(TunField::StrikeTemp),
                    at(TunField::MashTemp)};
    return read;
}

// Both ends count, and they may come in either order, so strike water cooler than the grain is
// allowed for too.
bool IsBetween(const StoredReal& value, const StoredReal& one, const StoredReal& other) {
    const Extended x = value.Load();
    const Extended a = one.Load();
    const Extended b = other.Load();
    return (a <= x && x <= b) || (b <= x && x <= a);
}

// The refusal of readings that cannot measure a tun, before any arithmetic.
std::optional<TunRefusal> RefusalOfReadings(const TunReading& reading) {
    const std::pair<TunField, StoredReal> amounts[] = {
        {TunField::GrainWeight, reading.GrainWeight},
        {TunField::StrikeVolume, reading.StrikeVolume}};
    for (const auto& [field, amount] : amounts) {
        // BrewOf divides by the grain weight, so zero must not get past this point.
        if (amount.IsZero() || amount.IsNegative()) {
            return Refusal(TunRefusalReason::NotPositive, {NounOf(field)});
        }
    }
    // Mixing grain and water cannot end outside their two temperatures: with grain at 68 and
    // strike water at 172, a mash at 180 is refused.
    if (!IsBetween(reading.MashTemp, reading.GrainTemp, reading.StrikeTemp)) {
        return Refusal(TunRefusalReason::Contradicting, {});
    }
    // Equal temperatures would make the divisor in TunThermalMass zero. With no tun temperature
    // typed, this also catches a mash at the grain's temperature.
    if (reading.MashTemp.Load() == reading.TunTemp.Load()) {
        return Refusal(TunRefusalReason::MashAtTunTemp, {TunTexts().preheatedTun});
    }
    return std::nullopt;
}

// The mash reading off by the reading error, down and up.
std::array<TunReading, 2> ReadingsOffByError(const TunReading& reading, UnitSystem units) {
    // Only the mash temperature is varied; the other readings are taken as exact.
    const TrappingExtended error = Load(ReadingError(units));
    TunReading below = reading;
    TunReading above = reading;
    below.MashTemp = Store(Subtract(Load(reading.MashTemp), error));
    above.MashTemp = Store(Add(Load(reading.MashTemp), error));
    return {below, above};
}

// The brew of the measuring day for the strike formula: the first rest at the
// mash temperature, u*g quarts (litres) on W of grain.
MashData BrewOf(const TunReading& reading, StoredReal thermalMass, UnitSystem units) {
    MashData brew;
    brew.GrainTemp = reading.GrainTemp;
    brew.GrainWeight = reading.GrainWeight;
    brew.FirstRestTemp = reading.MashTemp;
    brew.MashTemp = reading.MashTemp;
    const TrappingExtended water =
        Multiply(TrappingExtended(WaterPerVolumeUnit(units)), Load(reading.StrikeVolume));
    // At four quarts to the gallon, 3.13 gallons on 10 pounds make 12.52 / 10 = 1.252 quarts per
    // pound.
    brew.MashThickness = Store(Divide(water, Load(reading.GrainWeight)));
    brew.VesselFactor = thermalMass;
    return brew;
}

Extended Magnitude(const TrappingExtended& value) {
    return abs(value.Value());
}

// How far the strike temperature for this same brew moves when the thermal mass goes from the
// measured value to either end of the spread. The larger move is given, without its sign.
StoredReal StrikeTempShift(const TunReading& reading, StoredReal thermalMass,
                           const StoredReal& lowest, const StoredReal& highest, UnitSystem units) {
    const MashData brew = BrewOf(reading, thermalMass, units);
    const TrappingExtended strike = Load(StrikeTemp(brew, units));
    const TrappingExtended low = Load(StrikeTemp(BrewOf(reading, lowest, units), units));
    const TrappingExtended high = Load(StrikeTemp(BrewOf(reading, highest, units), units));
    const TrappingExtended belowShift = Subtract(strike, low);
    const TrappingExtended aboveShift = Subtract(high, strike);
    const bool aboveIsLarger = Magnitude(aboveShift) > Magnitude(belowShift);
    return StoredReal::Store(Magnitude(aboveIsLarger ? aboveShift : belowShift));
}

// Tt lies outside both ends of the mash reading's error: the result is monotonic
// in Tm on either side of Tt, so the ends bound it.
TunSpread SpreadOf(const TunReading& reading, StoredReal thermalMass,
                   const std::array<TunReading, 2>& ends, UnitSystem units) {
    const StoredReal atBelow = TunThermalMass(ends[0], units);
    const StoredReal atAbove = TunThermalMass(ends[1], units);
    // Which end is lower depends on the tun. With a tun cooler than the mash, a lower mash reading
    // gives a higher mass, since more heat left the water and the tun rose less; with a hotter tun
    // it is the other way round.
    const bool belowIsLower = atBelow.Load() < atAbove.Load();
    StoredReal lowest = belowIsLower ? atBelow : atAbove;
    const StoredReal highest = belowIsLower ? atAbove : atBelow;
    // A tun cannot hold less than no heat, so the range stops at zero, and the strike shift is
    // worked out from that zero as well.
    if (lowest.IsNegative()) {
        lowest = StoredReal();
    }
    return {lowest, highest, StrikeTempShift(reading, thermalMass, lowest, highest, units)};
}

// Needs a text with some character other than a space: otherwise find_first_not_of gives npos and
// substr throws std::out_of_range.
std::string Unpadded(std::string text) {
    return text.substr(text.find_first_not_of(' '));
}

}  // namespace

std::string_view TunFieldName(TunField field) {
    // The names must follow the order of TunField; the assertion below checks their number, not
    // their order.
    static constexpr auto kNames = std::to_array<std::string_view>({
        "TunGrainWeightEditBox",
        "TunGrainTempEditBox",
        "TunTempEditBox",
        "StrikeVolumeEditBox",
        "StrikeTempEditBox",
        "MashTempEditBox",
    });
    static_assert(kNames.size() == kTunFieldCount, "one name for each reading");
    return kNames.at(TunFieldIndex(field));
}

// The heat the strike water gave up, less the heat the grain took, is what the tun took; divided
// by the tun's rise it becomes the volume of water that would take as much. For 3.13 gallons at
// 172.83 on grain and tun at 68, mashing at 152, the water gives 12.52 * 20.83, about 260.8, and
// the tun rises by 84. The mash must differ from the tun temperature.
StoredReal TunThermalMass(const TunReading& reading, UnitSystem units) {
    const TrappingExtended water(WaterPerVolumeUnit(units));
    const TrappingExtended mash = Load(reading.MashTemp);
    const TrappingExtended strikeDrop = Subtract(Load(reading.StrikeTemp), mash);
    const TrappingExtended strikeWater = Multiply(water, Load(reading.StrikeVolume));
    const TrappingExtended strikeHeat = Multiply(strikeWater, strikeDrop);
    const TrappingExtended grainRise = Subtract(mash, Load(reading.GrainTemp));
    const TrappingExtended grainWater =
        Multiply(TrappingExtended(GrainHeatCapacity(units)), Load(reading.GrainWeight));
    const TrappingExtended grainHeat = Multiply(grainWater, grainRise);
    const TrappingExtended tunHeat = Subtract(strikeHeat, grainHeat);
    // Negative for a tun hotter than the mash. The heat left over is then negative too when the
    // tun gave heat, and the quotient comes out positive.
    const TrappingExtended tunRise = Subtract(mash, Load(reading.TunTemp));
    return Store(Divide(tunHeat, Multiply(water, tunRise)));
}

// Read from the same text the messages show, so the figure named to the user is the one calculated
// with.
StoredReal ReadingError(UnitSystem units) {
    return ReadNumber(TunTexts(units).readingError);
}

TunResult MeasureTun(const TunReadingTexts& texts, UnitSystem units) {
    const ReadReadings read = ReadTexts(texts);
    if (read.refusal) {
        return *read.refusal;
    }
    const TunReading& reading = read.reading;
    if (std::optional<TunRefusal> refusal = RefusalOfReadings(reading)) {
        return *refusal;
    }
    const std::array<TunReading, 2> ends = ReadingsOffByError(reading, units);
    // If the tun temperature lay within the error, the divisor could be zero or change sign
    // between the two ends, and they would no longer bound the result. With an error of 0.5 and a
    // mash at 152, a tun from 151.5 to 152.5 is refused.
    if (IsBetween(reading.TunTemp, ends[0].MashTemp, ends[1].MashTemp)) {
        const TunUnitTexts& unitTexts = TunTexts(units);
        return Refusal(
            TunRefusalReason::MashNearTunTemp,
            {unitTexts.readingError, unitTexts.readingErrorUnit, TunTexts().preheatedTun});
    }
    const StoredReal thermalMass = TunThermalMass(reading, units);
    // The grain took more heat than the water gave, or a hotter tun would have had to gain heat.
    // Exactly zero is still a result. The message depends on whether the tun temperature was typed
    // or taken from the grain.
    if (thermalMass.IsNegative()) {
        return Refusal(read.tunTempGiven ? TunRefusalReason::NothingLeftTunAtEnteredTemp
                                         : TunRefusalReason::NothingLeftTunAtGrainTemp,
                       {});
    }
    return TunMeasured{thermalMass, SpreadOf(reading, thermalMass, ends, units)};
}

bool IsMeasured(const TunResult& result) {
    return std::holds_alternative<TunMeasured>(result);
}

std::string TunResultText(const TunResult& result, UnitSystem units) {
    if (const TunRefusal* refusal = std::get_if<TunRefusal>(&result)) {
        return refusal->message;
    }
    const TunMeasured& measured = std::get<TunMeasured>(result);
    const TunMeasurementTexts& texts = TunTexts();
    const TunUnitTexts& unitTexts = TunTexts(units);
    std::string text =
        FillIn(texts.result, {ThermalMassText(measured.thermalMass), unitTexts.volumeUnit});
    text.append(1, ' ');
    // The order of these values is tied to the places in the spread pattern, so change both
    // together.
    text.append(FillIn(
        texts.spread,
        {ThermalMassText(measured.spread.lowest), ThermalMassText(measured.spread.highest),
         unitTexts.volumeUnit, unitTexts.readingError, unitTexts.readingErrorUnit,
         Unpadded(FormatResult(measured.spread.strikeTempShift)), unitTexts.temperatureUnit}));
    return text;
}

// KeptDays writes this text into each remembered line and drops a line whose result no longer
// matches, so a change of format here would lose days already kept.
std::string ThermalMassText(StoredReal value) {
    return Unpadded(FormatResult(value));
}

}  // namespace kettlewise
