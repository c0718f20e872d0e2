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

constexpr char kPartSeparator = ';';
constexpr char kLineSeparator = '\n';
// The date, the readings and the result.
constexpr std::size_t kPartCount = 1 + kTunReadingCount + 1;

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
    return KeptDay{std::string(date), readings, measured->thermalMass};
}

std::string LineOf(const KeptDay& day) {
    std::string line = day.date;
    for (const std::string& reading : day.readings) {
        line.append(1, kPartSeparator).append(reading);
    }
    return line.append(1, kPartSeparator).append(ThermalMassText(day.thermalMass));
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

bool KeptDays::Keep(std::string_view date, const TunReadingTexts& readings) {
    std::optional<KeptDay> day = MeasuredDay(date, readings, units_);
    if (day) {
        lines_.push_back(LineOf(*day));
        days_.push_back(std::move(*day));
    }
    return day.has_value();
}

void KeptDays::Remove(std::size_t index) {
    if (index >= days_.size()) {
        return;
    }
    // Equal lines are equal days: the first of them goes.
    lines_.erase(std::find(lines_.begin(), lines_.end(), LineOf(days_[index])));
    days_.erase(days_.begin() + static_cast<std::ptrdiff_t>(index));
}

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
    for (const KeptDay& day : days_) {
        sum = Add(sum, Load(day.thermalMass));
    }
    const TrappingExtended count{Extended(days_.size())};
    return KeptDaysSummary{Store(Divide(sum, count)), lowest->thermalMass, highest->thermalMass};
}

std::string KeptDays::Serialised() const {
    std::string text;
    for (const std::string& line : lines_) {
        if (!text.empty()) {
            text += kLineSeparator;
        }
        text += line;
    }
    return text;
}

KeptDays KeptDays::Parsed(UnitSystem units, std::string_view text) {
    KeptDays kept(units);
    for (const std::string_view line : Split(text, kLineSeparator)) {
        if (line.empty()) {
            continue;
        }
        kept.lines_.emplace_back(line);
        try {
            if (std::optional<KeptDay> day = DayOfLine(line, units)) {
                kept.days_.push_back(std::move(*day));
            }
        } catch (const Exception&) {
            // Readings too large to calculate with: the line cannot be a kept day.
        }
    }
    return kept;
}

std::string KeptDayText(const KeptDay& day, UnitSystem units) {
    // %1 date, %2 thermal mass, %3 volume unit.
    return FillIn(texts::kTunKeptDay.In(units),
                  {day.date, ThermalMassText(day.thermalMass), texts::kTunVolumeUnit.In(units)});
}

std::string KeptDaysSummaryText(const KeptDaysSummary& summary, UnitSystem units) {
    // %1 mean, %2 volume unit, %3 lowest, %4 highest.
    return FillIn(texts::kTunKeptDaysMean.In(units),
                  {ThermalMassText(summary.mean), texts::kTunVolumeUnit.In(units),
                   ThermalMassText(summary.lowest), ThermalMassText(summary.highest)});
}

}  // namespace kettlewise
