#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "HeatLoss.h"
#include "StoredReal.h"
#include "TunMeasurement.h"
#include "Units.h"

namespace kettlewise {

// A rest's cooling kept with its brew day, for the tun's loss rate.
struct KeptLoss {
    LossReadingTexts readings;
    StoredReal rate;  // per minute

    friend bool operator==(const KeptLoss&, const KeptLoss&) = default;
};

// A brew day kept for its thermal mass, and its loss rate when measured.
struct KeptDay {
    std::string date;  // "YYYY-MM-DD"
    TunReadingTexts readings;
    StoredReal thermalMass;
    std::optional<KeptLoss> loss;

    friend bool operator==(const KeptDay&, const KeptDay&) = default;
};

// The mean of the kept days' thermal masses (their sum in extended, divided
// by their number, stored) and the lowest and highest of them; the mean of
// the loss rates kept, the same way, when any is.
struct KeptDaysSummary {
    StoredReal mean;
    StoredReal lowest;
    StoredReal highest;
    std::optional<StoredReal> meanLossRate;
};

// True for a date of the Gregorian calendar written "YYYY-MM-DD".
//   "2026-12-25", "2024-02-29" -> true
//   "2026-02-29", "2026-13-01", "2026-1-5", "2026-12-25 " -> false
bool IsCalendarDate(std::string_view date);

// The brew days kept in one unit system, in the order they were kept, with the
// lines of a kept text that this version cannot read: those are kept as they
// are, in their place, so that a hand edit or a later version's format loses
// nothing.
class KeptDays {
public:
    explicit KeptDays(UnitSystem units) : units_(units) {}

    UnitSystem Units() const { return units_; }
    const std::vector<KeptDay>& Days() const { return days_; }

    // Measures the readings again and keeps the day with its result, and
    // with the loss rate of `lossReadings` when they measure one. Keeps
    // nothing, and returns false, for a refusal of the tun's readings or a
    // date IsCalendarDate rejects. Faults of the measurements propagate, as
    // in MeasureTun.
    bool Keep(std::string_view date, const TunReadingTexts& readings,
              const std::optional<LossReadingTexts>& lossReadings = std::nullopt);

    // Removes the day at `index`; an index past the end removes nothing.
    void Remove(std::size_t index);

    // The first day kept with these readings, whatever its date; nullptr for none.
    const KeptDay* DayWith(const TunReadingTexts& readings) const;

    // The lines of the kept text that are no day (see Parsed).
    std::size_t UnreadableLineCount() const { return lines_.size() - days_.size(); }

    // Nothing while no day is kept.
    std::optional<KeptDaysSummary> Summary() const;

    // One line a day, the lines joined by '\n', no '\n' after the last:
    //   date;W;Tg;Tt;g;Ts;Tm;result     e.g. "2026-12-25;10;68;;3.13;172.83;152;0.30"
    // with the readings as typed (an empty tun temperature stays empty) and the
    // result as ThermalMassText writes it. A day with a loss rate is followed
    // by its loss line, its own line with the rest's readings and the loss:
    //   day's line;T1;T2;t;Ta;loss      e.g. "2026-12-25;...;0.30;152;149;60;68;3.57"
    // the readings as typed and the loss as HourlyLossText writes it. A
    // version that knows no loss rate reads the days as before and keeps
    // the loss lines it cannot read as they are. No reading that gives a
    // result holds ';' or '\n'. The unreadable lines Parsed met come back as
    // they were, in their place. The empty text for nothing kept.
    std::string Serialised() const;

    // The days of a text Serialised wrote. A line is no day, never an error,
    // when it does not have eight parts, its date is not a calendar date, its
    // readings give no result (a refusal or a fault) or a result other than
    // the one it names; it is kept as an unreadable line. A line of thirteen
    // parts whose first eight are a day is that day's loss line: it gives
    // the first such day without a loss yet the rate its readings measure
    // when that is the loss it names (else it is an unreadable line), and is
    // dropped when no such day is kept (a version that knows no loss rate
    // removed it). Empty lines are dropped. Raises no fault.
    static KeptDays Parsed(UnitSystem units, std::string_view text);

private:
    // Gives its day the loss a loss line names; false where the line is to
    // stay as an unreadable line.
    bool TakeLossLine(std::string_view line);

    UnitSystem units_;
    std::vector<KeptDay> days_;
    // Every line kept, days and unreadable lines, in their order: a day's
    // line is its Serialised form, which is also the text it was read from.
    std::vector<std::string> lines_;
};

// The mean loss rate per minute of the days kept in one system, as
// KeptDays::Serialised wrote them; nothing for none.
std::optional<StoredReal> KeptLossRate(UnitSystem units, std::string_view keptDays);

// A day as the dialog lists it: "2026-12-25: 0.30 gallons", or with a loss
// rate "2026-12-25: 0.30 gallons, loses 3.57% an hour".
std::string KeptDayText(const KeptDay& day, UnitSystem units);

// "Mean of the kept days: 0.31 gallons, from 0.28 to 0.35.", followed with
// losses kept by "Mean heat loss of the kept days: 3.57% an hour, which the
// mash steps use."
std::string KeptDaysSummaryText(const KeptDaysSummary& summary, UnitSystem units);

}  // namespace kettlewise
