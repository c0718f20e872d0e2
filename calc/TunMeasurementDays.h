#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "StoredReal.h"
#include "TunMeasurement.h"
#include "Units.h"

namespace kettlewise {

// A brew day kept for its thermal mass.
struct KeptDay {
    std::string date;  // "YYYY-MM-DD"
    TunReadingTexts readings;
    StoredReal thermalMass;

    friend bool operator==(const KeptDay&, const KeptDay&) = default;
};

// The mean of the kept days' thermal masses (their sum in extended, divided
// by their number, stored) and the lowest and highest of them.
struct KeptDaysSummary {
    StoredReal mean;
    StoredReal lowest;
    StoredReal highest;
};

// True for a date of the Gregorian calendar written "YYYY-MM-DD".
//   "2026-12-25", "2024-02-29" -> true
//   "2026-02-29", "2026-13-01", "2026-1-5", "2026-12-25 " -> false
bool IsCalendarDate(std::string_view date);

// The brew days kept in one unit system, in the order they were kept.
class KeptDays {
public:
    explicit KeptDays(UnitSystem units) : units_(units) {}

    UnitSystem Units() const { return units_; }
    const std::vector<KeptDay>& Days() const { return days_; }

    // Measures the readings again and keeps the day with its result. Keeps
    // nothing, and returns false, for a refusal or a date IsCalendarDate
    // rejects. Faults of the measurement propagate, as in MeasureTun.
    bool Keep(std::string_view date, const TunReadingTexts& readings);

    // Removes the day at `index`; an index past the end removes nothing.
    void Remove(std::size_t index);

    // Nothing while no day is kept.
    std::optional<KeptDaysSummary> Summary() const;

    // One line a day, the lines joined by '\n', no '\n' after the last:
    //   date;W;Tg;Tt;g;Ts;Tm;result     e.g. "2026-12-25;10;68;;3.13;172.83;152;0.30"
    // with the readings as typed (an empty tun temperature stays empty) and the
    // result as ThermalMassText writes it. No reading that gives a result holds
    // ';' or '\n'. The empty text for no days.
    std::string Serialised() const;

    // The days of a text Serialised wrote. A line is dropped, never an error,
    // when it does not have eight parts, its date is not a calendar date, its
    // readings give no result (a refusal or a fault) or a result other than
    // the one it names. Raises no fault.
    static KeptDays Parsed(UnitSystem units, std::string_view text);

private:
    UnitSystem units_;
    std::vector<KeptDay> days_;
};

// A day as the dialog lists it: "2026-12-25: 0.30 gallons".
std::string KeptDayText(const KeptDay& day, UnitSystem units);

// "Mean of the kept days: 0.31 gallons, from 0.28 to 0.35."
std::string KeptDaysSummaryText(const KeptDaysSummary& summary, UnitSystem units);

}  // namespace kettlewise
