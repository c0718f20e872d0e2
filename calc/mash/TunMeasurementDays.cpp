/*
 * Keeps measured brew days as lines of text and reads them back, going by the readings: a line
 * counts as a day only when measuring it again gives the result it names. days_ holds the days
 * understood, lines_ their text plus the lines that could not be read, so that writing the text
 * back does not lose those. A day's hourly loss has a second line that repeats the day's own, and
 * is joined to it once all days are read.
 */
#include "TunMeasurementDays.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "Faults.h"
#include "FillIn.h"
#include "Texts.h"
#include "TrappingExtended.h"

namespace kettlewise {

namespace {

// Nothing is escaped, so a date, reading or result must not contain either separator.
constexpr char kPartSeparator = ';';
constexpr char kLineSeparator = '\n';
// The date, the readings and the result.
constexpr std::size_t kPartCount = 1 + kTunReadingCount + 1;
// A day's parts, then the loss readings and the loss.
constexpr std::size_t kLossPartCount = kPartCount + kLossReadingCount + 1;

// Empty parts are kept, which holds the place of an empty tun temperature: "a;;b" gives "a", ""
// and "b", and an empty text gives one empty part. The views point into `text`, which has to
// outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Refuses signs and spaces too. The caller passes two or four characters, so the value fits an
// int.
std::optional<int> DigitsValue(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        value = value * 10 + (digit - '0');
    }
    return value;
}

// `month` has to be 1 to 12, as it indexes the table. February has 29 days in 2000, which divides
// by 400, and 28 in 1900.
int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The day, when the date is a calendar date and the readings give a result.
std::optional<KeptDay> MeasuredDay(std::string_view date, const TunReadingTexts& readings,
                                   UnitSystem units) {
    if (!IsCalendarDate(date)) {
        return std::nullopt;
    }
    const TunResult result = MeasureTun(readings, units);
    const TunMeasured* measured = std::get_if<TunMeasured>(&result);
    if (!measured) {
        return std::nullopt;
    }
    return KeptDay{std::string(date), readings, measured->thermalMass, std::nullopt};
}

// This text also serves as a day's identity: Remove, Serialised and TakeLossLine find a day by
// comparing it. The mass goes in rounded as shown, so 0.30116 is written as 0.30.
std::string LineOf(const KeptDay& day) {
    std::string line = day.date;
    for (const std::string& reading : day.readings) {
        line.append(1, kPartSeparator).append(reading);
    }
    return line.append(1, kPartSeparator).append(ThermalMassText(day.thermalMass));
}

// The day has to have a loss. The line begins with the whole of LineOf, by which TakeLossLine
// finds the day again.
std::string LossLineOf(const KeptDay& day) {
    std::string line = LineOf(day);
    for (const std::string& reading : day.loss->readings) {
        line.append(1, kPartSeparator).append(reading);
    }
    return line.append(1, kPartSeparator).append(HourlyLossText(day.loss->rate));
}

std::string Joined(const std::vector<std::string_view>& parts, std::size_t count) {
    std::string text;
    for (std::size_t index = 0; index < count; ++index) {
        text.append(index == 0 ? "" : std::string(1, kPartSeparator)).append(parts[index]);
    }
    return text;
}

// The loss a rest's readings measure; nothing for a refusal.
std::optional<KeptLoss> MeasuredLoss(const LossReadingTexts& readings, UnitSystem units) {
    const LossOutcome outcome = MeasureLossReadings(readings, units);
    if (!outcome.measured) {
        return std::nullopt;
    }
    return KeptLoss{readings, outcome.measured->rate};
}

// The day a line names, when its readings give the result it names.
std::optional<KeptDay> DayOfLine(std::string_view line, UnitSystem units) {
    const std::vector<std::string_view> parts = Split(line, kPartSeparator);
    if (parts.size() != kPartCount) {
        return std::nullopt;
    }
    TunReadingTexts readings;
    std::copy(parts.begin() + 1, parts.end() - 1, readings.begin());
    std::optional<KeptDay> day = MeasuredDay(parts.front(), readings, units);
    // Compared as text because the line holds only the rounded result: readings that give 0.30116
    // match a line ending in 0.30, and not one ending in 0.31.
    if (!day || ThermalMassText(day->thermalMass) != parts.back()) {
        return std::nullopt;
    }
    return day;
}

}  // namespace

bool IsCalendarDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    const std::optional<int> year = DigitsValue(date.substr(0, 4));
    const std::optional<int> month = DigitsValue(date.substr(5, 2));
    const std::optional<int> day = DigitsValue(date.substr(8, 2));
    return year && month && day && *month >= 1 && *month <= 12 && *day >= 1 &&
           *day <= DaysInMonth(*year, *month);
}

bool KeptDays::Keep(std::string_view date, const TunReadingTexts& readings,
                    const std::optional<LossReadingTexts>& lossReadings) {
    // Refused loss readings do not stop the day from being kept; it just has no loss. Both
    // measurements are finished before anything is stored, so a fault in either leaves the kept
    // days unchanged.
    std::optional<KeptDay> day = MeasuredDay(date, readings, units_);
    if (day && lossReadings) {
        day->loss = MeasuredLoss(*lossReadings, units_);
    }
    if (day) {
        lines_.push_back(LineOf(*day));
        days_.push_back(std::move(*day));
    }
    return day.has_value();
}

// An index past the end is ignored. The erase needs the day's line to be in lines_, which holds
// because Keep writes it with LineOf and DayOfLine accepts only a line that LineOf would write
// again.
void KeptDays::Remove(std::size_t index) {
    if (index >= days_.size()) {
        return;
    }
    // Equal lines are equal days: the first of them goes.
    lines_.erase(std::find(lines_.begin(), lines_.end(), LineOf(days_[index])));
    days_.erase(days_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Compares the typed texts and not their values, so "10" and "10.0" are different readings; the
// date plays no part. The pointer is good only until days are added or removed.
const KeptDay* KeptDays::DayWith(const TunReadingTexts& readings) const {
    const auto day = std::find_if(days_.begin(), days_.end(),
                                  [&](const KeptDay& kept) { return kept.readings == readings; });
    return day == days_.end() ? nullptr : &*day;
}

std::optional<KeptDaysSummary> KeptDays::Summary() const {
    if (days_.empty()) {
        return std::nullopt;
    }
    const auto lessMass = [](const KeptDay& a, const KeptDay& b) {
        return a.thermalMass.Load() < b.thermalMass.Load();
    };
    const auto [lowest, highest] = std::minmax_element(days_.begin(), days_.end(), lessMass);
    TrappingExtended sum{Extended(0)};
    TrappingExtended lossSum{Extended(0)};
    std::size_t losses = 0;
    for (const KeptDay& day : days_) {
        sum = Add(sum, Load(day.thermalMass));
        if (day.loss) {
            lossSum = Add(lossSum, Load(day.loss->rate));
            ++losses;
        }
    }
    const TrappingExtended count{Extended(days_.size())};
    KeptDaysSummary summary{Store(Divide(sum, count)), lowest->thermalMass, highest->thermalMass,
                            std::nullopt};
    // Divided by the days that have a loss and not by all: with losses on two of three days, the
    // sum is halved. No loss at all leaves the mean empty.
    if (losses > 0) {
        summary.meanLossRate = Store(Divide(lossSum, TrappingExtended(Extended(losses))));
    }
    return summary;
}

std::string KeptDays::Serialised() const {
    std::string text;
    const auto append = [&text](const std::string& line) {
        text.append(text.empty() ? "" : std::string(1, kLineSeparator)).append(line);
    };
    // Equal lines are equal days: each day's line stands once in lines_.
    std::size_t dayIndex = 0;
    // Walks both lists in step, so days_ has to follow the order of its lines in lines_. A line
    // not matching the next day is copied as it is, and a day's loss goes straight after its line.
    for (const std::string& line : lines_) {
        append(line);
        if (dayIndex < days_.size() && line == LineOf(days_[dayIndex])) {
            if (days_[dayIndex].loss) {
                append(LossLineOf(days_[dayIndex]));
            }
            ++dayIndex;
        }
    }
    return text;
}

// True means the line is dealt with, false that the caller has to keep it as text. Only a day
// still without a loss is matched, so two equal days can take one loss line each.
bool KeptDays::TakeLossLine(std::string_view line) {
    const std::vector<std::string_view> parts = Split(line, kPartSeparator);
    if (parts.size() != kLossPartCount) {
        return false;
    }
    const std::string dayLine = Joined(parts, kPartCount);
    const auto day = std::find_if(days_.begin(), days_.end(), [&](const KeptDay& kept) {
        return !kept.loss && LineOf(kept) == dayLine;
    });
    if (day == days_.end()) {
        // The loss of a day no longer kept goes with it.
        return DayOfLine(dayLine, units_).has_value();
    }
    LossReadingTexts readings;
    std::copy(parts.begin() + kPartCount, parts.end() - 1, readings.begin());
    std::optional<KeptLoss> loss = MeasuredLoss(readings, units_);
    if (!loss || HourlyLossText(loss->rate) != parts.back()) {
        return false;
    }
    day->loss = std::move(loss);
    return true;
}

// Lines that cannot be understood stay in lines_ and so are written back by Serialised; empty ones
// are dropped.
KeptDays KeptDays::Parsed(UnitSystem units, std::string_view text) {
    KeptDays kept(units);
    const std::vector<std::string_view> lines = Split(text, kLineSeparator);
    std::vector<std::string_view> lossLines;
    for (const std::string_view line : lines) {
        if (line.empty()) {
            continue;
        }
        try {
            if (std::optional<KeptDay> day = DayOfLine(line, units)) {
                kept.lines_.emplace_back(line);
                kept.days_.push_back(std::move(*day));
                continue;
            }
        } catch (const Exception&) {
            // Readings too large to calculate with: the line cannot be a kept day.
        }
        if (Split(line, kPartSeparator).size() == kLossPartCount) {
            lossLines.push_back(line);
        } else {
            kept.lines_.emplace_back(line);
        }
    }
    // Once every day is read, so that a loss line before its day finds it.
    for (const std::string_view line : lossLines) {
        bool isLossLine = false;
        try {
            isLossLine = kept.TakeLossLine(line);
        } catch (const Exception&) {
            // Readings too large to calculate with: no loss of a kept day.
        }
        if (!isLossLine) {
            // A line put back here comes after all those kept in the first pass, wherever it stood
            // in the text.
            kept.lines_.emplace_back(line);
        }
    }
    return kept;
}

// Nothing both when no day is kept and when none of the kept days has a loss.
std::optional<StoredReal> KeptLossRate(UnitSystem units, std::string_view keptDays) {
    const std::optional<KeptDaysSummary> summary = KeptDays::Parsed(units, keptDays).Summary();
    return summary ? summary->meanLossRate : std::nullopt;
}

std::string KeptDayText(const KeptDay& day, UnitSystem units) {
    const std::string mass = ThermalMassText(day.thermalMass);
    const std::string_view volumeUnit = texts::kTunVolumeUnit.In(units);
    if (day.loss) {
        // %1 date, %2 thermal mass, %3 volume unit, %4 hourly loss.
        return FillIn(texts::kTunKeptDayWithLoss.Text(),
                      {day.date, mass, volumeUnit, HourlyLossText(day.loss->rate)});
    }
    // %1 date, %2 thermal mass, %3 volume unit.
    return FillIn(texts::kTunKeptDay.In(units), {day.date, mass, volumeUnit});
}

std::string KeptDaysSummaryText(const KeptDaysSummary& summary, UnitSystem units) {
    // %1 mean, %2 volume unit, %3 lowest, %4 highest.
    std::string text = FillIn(texts::kTunKeptDaysMean.In(units),
                              {ThermalMassText(summary.mean), texts::kTunVolumeUnit.In(units),
                               ThermalMassText(summary.lowest), ThermalMassText(summary.highest)});
    // The mean loss is a sentence of its own, added only when at least one day has a loss.
    if (summary.meanLossRate) {
        // %1 the mean hourly loss.
        text.append(" ").append(
            FillIn(texts::kTunKeptLossMean.Text(), {HourlyLossText(*summary.meanLossRate)}));
    }
    return text;
}

}  // namespace kettlewise
