/*
 * Turns one brew day's typed readings into the tun's thermal mass and the range it spans when the
 * mash reading is slightly off. MeasureTun leads: the texts become numbers, unusable readings are
 * turned away, and one heat balance is solved for the mash temperature as read and for it moved
 * down and up. The checks come before the arithmetic because they keep its divisors from being 0.
 * A brew day without a result comes back as a TunRefusal with its finished message, while overflow
 * travels as an exception.
 */
#include "TunMeasurement.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Faults.h"
#include "FillIn.h"
#include "Mash.h"
#include "NumericText.h"
#include "Texts.h"
#include "TrappingExtended.h"

namespace kettlewise {

namespace {

// The message of a refusal. Missing, Unreadable and NotPositive: %1 the
// reading's noun, %2 (Unreadable) the calculator's message for the text.
// MashAtTunTemp: %1 the preheated tun's sentence. MashNearTunTemp: %1 the
// reading error, %2 its unit, %3 the preheated tun's sentence.
std::string_view RefusalPattern(TunRefusalReason reason) {
    switch (reason) {
        case TunRefusalReason::Missing:
            return texts::kTunMissing.Text();
        case TunRefusalReason::Unreadable:
            return texts::kTunUnreadable.Text();
        case TunRefusalReason::NotPositive:
            return texts::kTunNotPositive.Text();
        case TunRefusalReason::Contradicting:
            return texts::kTunContradicting.Text();
        case TunRefusalReason::MashAtTunTemp:
            return texts::kTunMashAtTunTemp.Text();
        case TunRefusalReason::MashNearTunTemp:
            return texts::kTunMashNearTunTemp.Text();
        case TunRefusalReason::NothingLeftTunAtGrainTemp:
            return texts::kTunNothingLeftTunAtGrainTemp.Text();
        case TunRefusalReason::NothingLeftTunAtEnteredTemp:
            return texts::kTunNothingLeftTunAtEnteredTemp.Text();
    }
    return {};
}

TunRefusal Refusal(TunRefusalReason reason, std::initializer_list<std::string_view> values) {
    return {reason, FillIn(RefusalPattern(reason), values)};
}

std::string_view PreheatedTun() {
    return texts::kPreheatedTunLabelCaption.Text();
}

// The readings as numbers, or the refusal of the first one that is not.
struct ReadReadings {
    TunReading reading;
    bool tunTempGiven = false;
    std::optional<TunRefusal> refusal;
};

// Stops at the first refusal, so `refusal` has to be tested before `reading`, which is then still
// unfilled.
ReadReadings ReadTexts(const TunReadingTexts& texts) {
    ReadReadings read;
    std::array<StoredReal, kTunReadingCount> values{};
    for (const TunField field : kTunReadings) {
        const std::string& text = texts[FieldIndex(field)];
        // The tun temperature alone may be empty; its slot keeps the default and is not used, as
        // the grain temperature takes its place below.
        if (text.empty() && field == TunField::TunTempEditBox) {
            continue;
        }
        std::variant<StoredReal, TunRefusal> value = ReadTunReading(text, field);
        if (TunRefusal* refusal = std::get_if<TunRefusal>(&value)) {
            read.refusal = std::move(*refusal);
            return read;
        }
        values[FieldIndex(field)] = std::get<StoredReal>(value);
    }
    const auto at = [&](TunField field) { return values[FieldIndex(field)]; };
    // Taken from the text and not from the value, so that a typed 0 counts as given.
    read.tunTempGiven = !texts[FieldIndex(TunField::TunTempEditBox)].empty();
    // The order is that of TunReading's fields. They share one type, so two swapped entries would
    // still compile and give a wrong result.
    read.reading = {
        at(TunField::TunGrainWeightEditBox),
        at(TunField::TunGrainTempEditBox),
        read.tunTempGiven ? at(TunField::TunTempEditBox) : at(TunField::TunGrainTempEditBox),
        at(TunField::StrikeVolumeEditBox),
        at(TunField::StrikeTempEditBox),
        at(TunField::MashTempEditBox)};
    return read;
}

// Both ends count as inside and may come in either order, so a strike liquor colder than the grain
// is handled too: 60 lies between 68 and 50.
bool IsBetween(const StoredReal& value, const StoredReal& one, const StoredReal& other) {
    const Extended x = value.Load();
    const Extended a = one.Load();
    const Extended b = other.Load();
    return (a <= x && x <= b) || (b <= x && x <= a);
}

// The refusal of readings that cannot measure a tun, before any arithmetic.
std::optional<TunRefusal> RefusalOfReadings(const TunReading& reading) {
    // Zero is refused as well as negative amounts because BrewOf divides by the grain weight.
    const std::pair<TunField, StoredReal> amounts[] = {
        {TunField::TunGrainWeightEditBox, reading.GrainWeight},
        {TunField::StrikeVolumeEditBox, reading.StrikeVolume}};
    for (const auto& [field, amount] : amounts) {
        if (amount.IsZero() || amount.IsNegative()) {
            return NotPositiveRefusal(field);
        }
    }
    if (!IsBetween(reading.MashTemp, reading.GrainTemp, reading.StrikeTemp)) {
        return Refusal(TunRefusalReason::Contradicting, {});
    }
    // Has to come before MeasureTun's test for a nearby tun temperature, which equal temperatures
    // would also meet, or this message would not be seen.
    if (reading.MashTemp.Load() == reading.TunTemp.Load()) {
        return Refusal(TunRefusalReason::MashAtTunTemp, {PreheatedTun()});
    }
    return std::nullopt;
}

// The mash reading off by the reading error, down and up.
std::array<TunReading, 2> ReadingsOffByError(const TunReading& reading, UnitSystem units) {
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
    brew.MashThickness = Store(Divide(water, Load(reading.GrainWeight)));
    brew.VesselFactor = thermalMass;
    return brew;
}

Extended Magnitude(const TrappingExtended& value) {
    return abs(value.Value());
}

// Runs the strike formula three times on the same brew with just the thermal mass changed.
// Magnitudes are compared so that a fall counts as much as a rise. In the header's US example the
// masses 0.255, 0.301 and 0.348 move the strike temperature by about 1.23 and 1.26 degrees, so
// 1.26 is returned.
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
    // The lower mash reading can give the higher mass, so the ends are sorted by result: in the US
    // example 151 degrees gives about 0.348 gallons and 153 gives 0.255.
    const bool belowIsLower = atBelow.Load() < atAbove.Load();
    StoredReal lowest = belowIsLower ? atBelow : atAbove;
    const StoredReal highest = belowIsLower ? atAbove : atBelow;
    // Raised to 0 before the strike temperature shift is worked out, so that the shift belongs to
    // the range shown.
    if (lowest.IsNegative()) {
        lowest = StoredReal();
    }
    return {lowest, highest, StrikeTempShift(reading, thermalMass, lowest, highest, units)};
}

}  // namespace

std::variant<StoredReal, TunRefusal> ReadTunReading(std::string_view text, TunField field) {
    if (text.empty()) {
        return Refusal(TunRefusalReason::Missing, {TunReadingNoun(field)});
    }
    // Text that is not a number is refused in the calculator's words; a
    // number too large to store stays a fault. The calculator reads a lone
    // "." as 0, but no thermometer or scale shows that.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // The exception is built only for its wording and not thrown; it lives until the call
        // ends, long enough for its text to be copied into the message.
        return Refusal(TunRefusalReason::Unreadable,
                       {TunReadingNoun(field), EConvertError(text).what()});
    }
    // Only EConvertError is turned into a refusal; EOverflow passes through to the caller.
    try {
        return ReadNumber(text);
    } catch (const EConvertError& fault) {
        return Refusal(TunRefusalReason::Unreadable, {TunReadingNoun(field), fault.what()});
    }
}

TunRefusal NotPositiveRefusal(TunField field) {
    return Refusal(TunRefusalReason::NotPositive, {TunReadingNoun(field)});
}

// The heat the strike water gave up, less what the grain took, is what the tun took; dividing by u
// times the tun's rise turns it into a volume of water. In the US example 12.52 quarts dropping
// 20.83 degrees give 260.79, taking off the grain's share leaves about 101.19, and 101.19 / (4 *
// 84) is 0.30116. The caller has to rule out a mash temperature equal to the tun's.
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
    const TrappingExtended tunRise = Subtract(mash, Load(reading.TunTemp));
    return Store(Divide(tunHeat, Multiply(water, tunRise)));
}

// Read from the same text that the messages quote, so the error calculated with and the one shown
// cannot differ. That text has to stay a plain number in both systems.
StoredReal ReadingError(UnitSystem units) {
    return ReadNumber(texts::kTunReadingError.In(units));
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
    // The ends are included, so the tun temperature is then clear of all three mash temperatures
    // used below and no division by 0 can follow. A metric mash at 66 refuses a tun from 65.5 to
    // 66.5.
    if (IsBetween(reading.TunTemp, ends[0].MashTemp, ends[1].MashTemp)) {
        return Refusal(TunRefusalReason::MashNearTunTemp,
                       {texts::kTunReadingError.In(units), texts::kTunReadingErrorUnit.In(units),
                        PreheatedTun()});
    }
    const StoredReal thermalMass = TunThermalMass(reading, units);
    // Exactly 0 passes, as a tun that takes up no heat is a valid answer. Below 0, the message
    // depends on whether the tun temperature was typed or assumed.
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
    const std::string_view volumeUnit = texts::kTunVolumeUnit.In(units);
    // %1 thermal mass, %2 volume unit.
    std::string text =
        FillIn(texts::kTunResult.In(units), {ThermalMassText(measured.thermalMass), volumeUnit});
    text.append(1, ' ');
    // %1 lowest, %2 highest, %3 volume unit, %4 reading error, %5 its unit,
    // %6 strike temperature shift, %7 temperature unit.
    text.append(FillIn(
        texts::kTunSpread.In(units),
        {ThermalMassText(measured.spread.lowest), ThermalMassText(measured.spread.highest),
         volumeUnit, texts::kTunReadingError.In(units), texts::kTunReadingErrorUnit.In(units),
         FormatUnpadded(measured.spread.strikeTempShift), texts::kTunTemperatureUnit.In(units)}));
    return text;
}

// Also the form in which kept days store and compare their result, so a change of format here
// would stop earlier lines from being recognised as days.
std::string ThermalMassText(StoredReal value) {
    return FormatUnpadded(value);
}

}  // namespace kettlewise
