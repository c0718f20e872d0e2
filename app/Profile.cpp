/*
 * Turns the settings text into a `Profile` and back, in a way that lets several runs share one
 * file. `ProfileStore` keeps in `known_` what it last read or wrote; a save compares the new
 * profile with it and puts only the differences into the text the file holds at that moment. Kept
 * days in an existing file are merged line by line instead of overwritten. `Load` belongs before
 * the first `Save`, since until then `known_` holds the defaults and changes would be measured
 * against those.
 */
#include "Profile.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "Language.h"
#include "SettingsFile.h"

namespace kettlewise {

namespace {

constexpr std::string_view kGeneralSection = "General";
constexpr std::string_view kUnitsKey = "Units";
// The calculator's settings, by the names they are kept under, sorted as in
// the files earlier versions wrote.
constexpr auto kSettingsByStoredName = [] {
    // A sorted copy made at compile time; the shared field list keeps its own order.
    auto settings = kFieldsWithRole<Field, FieldRole::Setting>;
    std::sort(settings.begin(), settings.end(), [](Field a, Field b) {
        return DeclarationOf(a).storedName < DeclarationOf(b).storedName;
    });
    return settings;
}();
// The Mash Steps dialog's and the Boiling Point dialog's, in the order of their fields.
constexpr auto kMashStepsSettings = kFieldsWithRole<MashStepsField, FieldRole::Setting>;
constexpr auto kBoilingPointSettings = kFieldsWithRole<BoilingPointField, FieldRole::Setting>;
constexpr std::string_view kLanguageKey = "Language";
constexpr std::string_view kKeptDaysKey = "KeptDays";
// Serialised days are lines; in the file they stand on one.
constexpr char kDayLineBreak = '\n';
constexpr char kDaySeparator = '|';

std::string SettingIn(const IniText& text, UnitSystem units, std::string_view key,
                      std::string_view fallback) {
    const std::optional<std::string> setting = text.Value(UnitSystemName(units), key);
    // An absent key gives the fallback directly; a present one, even if empty, goes through
    // `UsableSetting` first.
    return setting ? UsableSetting(*setting, fallback) : std::string(fallback);
}

void WriteIfChanged(IniText& text, std::string_view section, std::string_view key,
                    const std::string& now, const std::string* known) {
    // A null `known` means there is nothing to compare with, so the key is written whatever its
    // value.
    if (known == nullptr || now != *known) {
        text.Set(section, key, now);
    }
}

// A form's settings in one unit system as the file keeps them, each under its
// field's stored name; what the file lacks or cannot be read is the default.
template <typename FieldEnum, std::size_t count>
FormSettings<FieldEnum> FormSettingsIn(const IniText& text, UnitSystem units,
                                       const std::array<FieldEnum, count>& settingsInFileOrder) {
    const FormSettings<FieldEnum> defaults = DefaultFormSettings<FieldEnum>(units);
    FormSettings<FieldEnum> settings;
    for (const FieldEnum setting : settingsInFileOrder) {
        settings[setting] =
            SettingIn(text, units, DeclarationOf(setting).storedName, defaults[setting]);
    }
    return settings;
}

template <typename FieldEnum, std::size_t count>
void WriteFormSettingsIfChanged(IniText& text, UnitSystem units,
                                const std::array<FieldEnum, count>& settingsInFileOrder,
                                const FormSettings<FieldEnum>& now,
                                const FormSettings<FieldEnum>* known) {
    // Compared field by field, so that one changed setting touches one line and another run's
    // edits to the other settings survive.
    for (const FieldEnum setting : settingsInFileOrder) {
        WriteIfChanged(text, UnitSystemName(units), DeclarationOf(setting).storedName, now[setting],
                       known != nullptr ? &(*known)[setting] : nullptr);
    }
}

std::string KeptDaysIn(const IniText& text, UnitSystem units) {
    std::string days = text.Value(UnitSystemName(units), kKeptDaysKey).value_or("");
    std::replace(days.begin(), days.end(), kDaySeparator, kDayLineBreak);
    // The round trip through `KeptDays` gives the days the form it writes itself, which matters
    // because `MergedDays` compares lines by their exact text.
    return KeptDays::Parsed(units, days).Serialised();
}

// The lines are views into `days`, whose text must outlive them. "a\nb" and "a\nb\n" both give a
// and b; an empty text gives no line, while "a\n\nb" has an empty one in the middle.
std::vector<std::string_view> DayLines(std::string_view days) {
    std::vector<std::string_view> lines;
    while (!days.empty()) {
        // Without a further break `find` gives `npos`, which is cut to the rest's length; the
        // second `min` keeps `remove_prefix` from going past the end after the last line.
        const std::size_t end = std::min(days.find(kDayLineBreak), days.size());
        lines.push_back(days.substr(0, end));
        days.remove_prefix(std::min(end + 1, days.size()));
    }
    return lines;
}

bool HasLine(const std::vector<std::string_view>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The days of `file` without those `known` has and `now` does not, followed by
// those `now` has and neither `known` nor `file` does: another run's days stay.
std::string MergedDays(std::string_view file, std::string_view known, std::string_view now) {
    // With file A, C, known A, B and now B, D the result is C, D: A was removed by this run, C was
    // added by another, B was removed by another and is not brought back, and D is new here.
    const std::vector<std::string_view> knownLines = DayLines(known);
    const std::vector<std::string_view> nowLines = DayLines(now);
    std::vector<std::string_view> merged;
    for (const std::string_view line : DayLines(file)) {
        if (!HasLine(knownLines, line) || HasLine(nowLines, line)) {
            merged.push_back(line);
        }
    }
    for (const std::string_view line : nowLines) {
        if (!HasLine(knownLines, line) && !HasLine(merged, line)) {
            merged.push_back(line);
        }
    }
    std::string days;
    for (const std::string_view line : merged) {
        if (!days.empty()) {
            days += kDayLineBreak;
        }
        days += line;
    }
    return days;
}

// A new file gets the key only when days are kept, so that it reads as it did
// before there were any. Otherwise the change is merged into the file's days.
void WriteKeptDaysIfChanged(IniText& text, UnitSystem units, const std::string& now,
                            const std::string* known) {
    if (known == nullptr ? now.empty() : now == *known) {
        return;
    }
    // The days are read from `text`, not taken from `known`, because another run may have changed
    // them since.
    std::string days = known == nullptr ? now : MergedDays(KeptDaysIn(text, units), *known, now);
    std::replace(days.begin(), days.end(), kDayLineBreak, kDaySeparator);
    text.Set(UnitSystemName(units), kKeptDaysKey, days);
}

}  // namespace

std::string ProfilePath(const char* (*variable)(const char* name)) {
    constexpr std::string_view kInConfigFolder = "/kettlewise/kettlewise.ini";
    const char* configHome = variable("XDG_CONFIG_HOME");
    // A relative value such as "conf" is passed over, and HOME decides.
    if (configHome != nullptr && configHome[0] == '/') {
        return configHome + std::string(kInConfigFolder);
    }
    const char* home = variable("HOME");
    if (home == nullptr || home[0] == '\0') {
        // The entry belongs to the C library and a later lookup may overwrite it; the path is
        // copied into a string before returning.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : "";
    }
    return home + std::string("/.config") + std::string(kInConfigFolder);
}

Profile ReadProfile(const IniText& text, UnitSystem unitsByDefault) {
    Profile profile;
    profile.units = unitsByDefault;
    if (const std::optional<std::string> code = text.Value(kGeneralSection, kLanguageKey)) {
        profile.language = LanguageOfCode(*code) ? *code : "";
    }
    if (const std::optional<std::string> name = text.Value(kGeneralSection, kUnitsKey)) {
        profile.units = UnitSystemNamed(*name).value_or(profile.units);
    }
    // Both systems are read, whichever is in use, so that a change of units finds its own
    // settings.
    for (const UnitSystem units : kUnitSystems) {
        profile.settings[UnitSystemIndex(units)] =
            FormSettingsIn(text, units, kSettingsByStoredName);
        profile.keptDays[UnitSystemIndex(units)] = KeptDaysIn(text, units);
        profile.mashSteps[UnitSystemIndex(units)] = FormSettingsIn(text, units, kMashStepsSettings);
        profile.altitudes[UnitSystemIndex(units)] =
            FormSettingsIn(text, units, kBoilingPointSettings);
    }
    return profile;
}

void WriteChangedKeys(IniText& text, const Profile& now, const Profile* known) {
    const std::string units(UnitSystemName(now.units));
    // Without `known` this name only fills the variable: the call below then passes null and the
    // key is written anyway.
    const std::string knownUnits(UnitSystemName(known != nullptr ? known->units : now.units));
    WriteIfChanged(text, kGeneralSection, kUnitsKey, units, known ? &knownUnits : nullptr);
    // Only a language asked for is remembered; the system's may change.
    if (!now.language.empty()) {
        WriteIfChanged(text, kGeneralSection, kLanguageKey, now.language,
                       known ? &known->language : nullptr);
    }
    // Sections and keys sorted, as in the files earlier versions wrote.
    for (const UnitSystem system : {UnitSystem::Metric, UnitSystem::Us}) {
        const std::size_t index = UnitSystemIndex(system);
        WriteFormSettingsIfChanged(text, system, kSettingsByStoredName, now.settings[index],
                                   known != nullptr ? &known->settings[index] : nullptr);
        WriteKeptDaysIfChanged(text, system, now.keptDays[index],
                               known != nullptr ? &known->keptDays[index] : nullptr);
        WriteFormSettingsIfChanged(text, system, kMashStepsSettings, now.mashSteps[index],
                                   known != nullptr ? &known->mashSteps[index] : nullptr);
        WriteFormSettingsIfChanged(text, system, kBoilingPointSettings, now.altitudes[index],
                                   known != nullptr ? &known->altitudes[index] : nullptr);
    }
}

Profile ProfileStore::Load(UnitSystem unitsByDefault) {
    const SettingsRead read = ReadSettingsFile(path_);
    problem_ = read.problem;
    // After a failed read the text is empty, so the defaults become what later saves compare with.
    known_ = ReadProfile(IniText(read.text), unitsByDefault);
    return known_;
}

RememberedKeptDays ProfileStore::ReloadKeptDays(const RememberedKeptDays& now) {
    const SettingsRead read = ReadSettingsFile(path_);
    if (!read.problem.empty()) {
        // `known_` stays as it was, so this run's added and removed days still count as changes at
        // the next reload or save.
        return now;
    }
    const Profile file = ReadProfile(IniText(read.text));
    RememberedKeptDays merged;
    for (const UnitSystem units : kUnitSystems) {
        const std::size_t index = UnitSystemIndex(units);
        merged[index] = MergedDays(file.keptDays[index], known_.keptDays[index], now[index]);
    }
    // Takes the file's days, not the merged ones. With known A, file A, B and now A, C the window
    // gets A, B, C and `known_` becomes A, B, so the next save still sees C as new; with the
    // merged days it would find no difference and C would never reach the file.
    known_.keptDays = file.keptDays;
    return merged;
}

void ProfileStore::Save(const Profile& now) {
    // The edit must do nothing but compute text: `UpdateSettingsFile` may call it twice, first
    // with an empty text when the folder does not exist, to learn whether there is anything to
    // write.
    problem_ = UpdateSettingsFile(path_, [&](const std::string& current) {
        if (now == known_) {
            // Returning the text unchanged makes `UpdateSettingsFile` leave the file alone, and no
            // file or folder is created for a profile without changes.
            return current;
        }
        // A new file gets every key, so that it shows what can be set.
        IniText text(current);
        WriteChangedKeys(text, now, current.empty() ? nullptr : &known_);
        return text.Text();
    });
    if (problem_.empty()) {
        // The file may also hold days from another run that `now` lacks. They are then missing
        // from `known_` too, so the next merge keeps them.
        known_ = now;
    }
}

}  // namespace kettlewise
