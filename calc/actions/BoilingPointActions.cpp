/*
 * Turns a typed altitude or air pressure into one sentence about the boiling point. Recalculate
 * drops the last finding, then ResultText picks the source, reads it and computes; found_ is set
 * only when the sentence gives a temperature, which is what CanUse and Use go by. What differs
 * between the two sources sits in one constant each. The entry of remembered_ for the current
 * system may lag behind the field, so Remembered reads the field again.
 */
#include "BoilingPointActions.h"

#include "BoilingPoint.h"
#include "Faults.h"
#include "FillIn.h"
#include "NumericText.h"
#include "Texts.h"

namespace kettlewise {

namespace {

struct Source {
    BoilingSource source;
    BoilingPointField field;
    const TranslatedText* noun;
    const TranslatedText* found;       // %1 the reading, %2 the boiling point, %3 its unit
    const TranslatedText* outOfRange;  // %1 and %2 the ends of the answered range
};

const Source kAltitude{BoilingSource::Altitude, BoilingPointField::AltitudeEditBox,
                       &texts::kAltitudeEditBoxNoun, &texts::kBoilingPointFromAltitude,
                       &texts::kBoilingPointAltitudeOutOfRange};
const Source kAirPressure{BoilingSource::AirPressure, BoilingPointField::AirPressureEditBox,
                          &texts::kAirPressureEditBoxNoun, &texts::kBoilingPointFromPressure,
                          &texts::kBoilingPointPressureOutOfRange};

std::string OutOfRangeText(const Source& source, UnitSystem units) {
    const BoilingRange range = AnsweredRange(source.source, units);
    const int decimals = ShownDecimals(source.source, units);
    return FillIn(source.outOfRange->In(units), {FormatDecimals(range.lowest, decimals),
                                                 FormatDecimals(range.highest, decimals)});
}

}  // namespace

void BoilingPointActions::StartIn(UnitSystem units, const RememberedAltitudes& remembered) {
    units_ = units;
    remembered_ = remembered;
    ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
}

void BoilingPointActions::Open(UnitSystem units) {
    if (units != units_) {
        // Must run before units_ changes: Remembered files the altitude on screen under the
        // current system, and would otherwise store feet as metres or the reverse.
        remembered_ = Remembered();
        units_ = units;
        // An altitude or pressure typed in one system would be misread in the other.
        fields_.WriteField(BoilingPointField::AirPressureEditBox, "");
        ShowSettingsIn(fields_, remembered_[UnitSystemIndex(units_)]);
    }
    Recalculate();
}

void BoilingPointActions::Recalculate() {
    // ResultText leaves found_ alone on its refusals, so without this Use would still offer the
    // temperature of an earlier reading.
    found_.reset();
    fields_.WriteField(BoilingPointField::BoilingPointResultLabel, ResultText());
}

std::string BoilingPointActions::ResultText() {
    // The pressure includes the weather: it wins over the altitude.
    const bool pressureTyped = !fields_.ReadField(kAirPressure.field).empty();
    const Source& source = pressureTyped ? kAirPressure : kAltitude;
    const std::string text = fields_.ReadField(source.field);
    if (text.empty()) {
        return std::string(StartingText(BoilingPointField::BoilingPointResultLabel));
    }
    // Stays empty when the calculation gives no value or an overflow is caught; both end in the
    // sentence naming the range.
    std::optional<StoredReal> boilingTemp;
    StoredReal reading;
    try {
        reading = ReadNumber(text);
        boilingTemp = BoilingPointOf({source.source, reading}, units_);
    } catch (const EConvertError& fault) {
        // %1 the field's noun, %2 the calculator's message for the text.
        return FillIn(texts::kTunUnreadable.Text(), {source.noun->Text(), fault.what()});
    } catch (const EOverflow&) {
        // Too large to store is beyond the range as well.
    }
    if (!boilingTemp) {
        return OutOfRangeText(source, units_);
    }
    // The sentence and Use share this one text, so the field receives the very figure the label
    // showed.
    found_ = BoilingTempText(*boilingTemp);
    return FillIn(source.found->In(units_),
                  {FormatDecimals(reading, ShownDecimals(source.source, units_)), *found_,
                   texts::kUnitTemperature.In(units_)});
}

std::optional<std::string> BoilingPointActions::Use() {
    // Works from the fields as they stand now, so neither the label nor the value returned can
    // stem from older text.
    Recalculate();
    return found_;
}

RememberedAltitudes BoilingPointActions::Remembered() {
    RememberedAltitudes remembered = remembered_;
    remembered[UnitSystemIndex(units_)] = SettingsShownIn(fields_);
    return remembered;
}

}  // namespace kettlewise
