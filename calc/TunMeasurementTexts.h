#pragma once

#include <array>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "FillIn.h"
#include "TunMeasurement.h"
#include "Units.h"

namespace kettlewise {

// Every text the tun measurement shows, in one table (TunMeasurementTexts.cpp)
// for both unit systems. Texts are ASCII. %1, %2, ... stand for the values
// FillIn puts in, as in QString::arg.

// The texts of one unit system.
struct TunUnitTexts {
    std::array<std::string_view, kTunFieldCount> captions;  // "Grain Weight (lb):"
    std::string_view volumeUnit;                            // "gallons"
    std::string_view temperatureUnit;                       // "degrees F"
    // How far a thermometer may be off: the number ReadingError reads, then its unit.
    std::string_view readingError;      // "1"
    std::string_view readingErrorUnit;  // "degree F"
    std::string_view explanation;       // what thermal mass is, in this system's volume
};

struct TunMeasurementTexts {
    std::string_view title;
    // The readings as messages name them: "grain weight", ...
    std::array<std::string_view, kTunFieldCount> fieldNouns;
    std::string_view tunTempTip;
    std::string_view preheatedTun;
    std::string_view howToReadMash;
    std::string_view keepCaption;
    std::string_view useCaption;
    std::string_view closeCaption;
    // %1 thermal mass, %2 volume unit.
    std::string_view result;
    // %1 lowest, %2 highest, %3 volume unit, %4 reading error, %5 its unit,
    // %6 strike temperature shift, %7 temperature unit.
    std::string_view spread;
    // %1 date, %2 thermal mass, %3 volume unit.
    std::string_view keptDay;
    // %1 mean, %2 volume unit, %3 lowest, %4 highest.
    std::string_view keptDaysMean;
    // Indexed by TunRefusalReason. Missing, Unreadable and NotPositive: %1 the
    // reading's noun, %2 (Unreadable) the calculator's message for the text.
    // MashAtTunTemp: %1 preheatedTun. MashNearTunTemp: %1 reading error, %2 its
    // unit, %3 preheatedTun.
    std::array<std::string_view, kTunRefusalCount> refusals;
    std::array<TunUnitTexts, std::size(kUnitSystems)> units;
};

const TunMeasurementTexts& TunTexts();
const TunUnitTexts& TunTexts(UnitSystem units);

}  // namespace kettlewise
