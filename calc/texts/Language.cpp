/*
 * Keeps which language the texts are read in and works out which one the brewer wants. The active
 * language is an index that UseLanguage sets and the texts read through ActiveLanguage; a language
 * that is not built in needs LoadLanguage first, which fills its entries and marks it usable. The
 * rest only advises: locale names are split, matched to a table's code and returned as a wish,
 * which takes effect once a caller passes its code to UseLanguage.
 */
#include "Language.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "Texts.h"

namespace kettlewise {

namespace {

std::size_t activeLanguage = 0;
// The languages UseLanguage takes: those built in, and those loaded since.
std::array<bool, kLanguageCodes.size()> usableLanguages = kLanguageBuiltIn;
// Each loaded language's wordings, one after the other, which its entries
// of the loaded texts view.
std::array<std::string, kLanguageCodes.size()> loadedWordings;

// "de_DE.UTF-8@euro" -> language "de", country "DE"; "pt-BR" -> "pt", "BR".
struct LocaleParts {
    std::string_view language;
    std::string_view country;

    explicit LocaleParts(std::string_view locale) {
        locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
        const std::size_t separator = locale.find_first_of("_-");
        language = locale.substr(0, separator);
        if (separator != std::string_view::npos) {
            country = locale.substr(separator + 1);
        }
    }
};

bool IsCLocale(std::string_view locale) {
    return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Passing both ends makes texts of different lengths unequal instead of reading past the
    // shorter one; only A to Z are folded, whatever the C locale.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The code of the table for a locale: the one of its language and country,
// else the first of its language.
std::optional<std::string_view> CodeFor(std::string_view locale) {
    if (IsCLocale(locale)) {
        return kLanguageCodes[0];
    }
    const LocaleParts wished(locale);
    std::optional<std::string_view> sameLanguage;
    for (const std::string_view code : kLanguageCodes) {
        const LocaleParts table(code);
        if (!SameLetters(table.language, wished.language) || wished.language.empty()) {
            continue;
        }
        if (SameLetters(table.country, wished.country)) {
            return code;
        }
        // Kept only as a fallback, since a later table may match the country too; value_or keeps
        // the first one found. With "pt_BR" as the one Portuguese table, "pt_PT" lands here and
        // gets "pt_BR" after the loop.
        sameLanguage = sameLanguage.value_or(code);
    }
    return sameLanguage;
}

}  // namespace

std::size_t ActiveLanguage() {
    return activeLanguage;
}

std::span<const std::string_view> LanguageCodes() {
    return kLanguageCodes;
}

std::string_view LanguageChoices() {
    return kLanguageChoices;
}

// Compares exactly, unlike CodeFor: "pt-BR" or "PT_BR" finds nothing where "pt_BR" does.
std::optional<std::size_t> LanguageOfCode(std::string_view code) {
    const auto found = std::find(kLanguageCodes.begin(), kLanguageCodes.end(), code);
    if (found == kLanguageCodes.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - kLanguageCodes.begin());
}

bool UseLanguage(std::string_view code) {
    const std::optional<std::size_t> language = LanguageOfCode(code);
    if (!language || !usableLanguages[*language]) {
        return false;
    }
    activeLanguage = *language;
    return true;
}

bool LoadLanguage(std::string_view code, std::span<const std::string_view> wordings) {
    const std::optional<std::size_t> language = LanguageOfCode(code);
    // The length is checked up front because the loop below takes two wordings a text without
    // looking for the end.
    if (!language || kLanguageBuiltIn[*language] ||
        wordings.size() != 2 * texts::kLoadedTexts.size()) {
        return false;
    }
    // Copied whole before the old ones go, which the wordings may view.
    std::string copied;
    for (const std::string_view wording : wordings) {
        copied += wording;
    }
    loadedWordings[*language] = std::move(copied);
    // Viewed only after the move: a short string keeps its characters inside the object, so a view
    // of `copied` would not survive it.
    std::string_view rest = loadedWordings[*language];
    // Cuts the next wording off the joined text, using only the sizes from the caller's list,
    // whose characters may have gone with the old string: "cup" and "ml" joined as "cupml" give 3
    // characters, then 2.
    auto next = [&rest, wording = wordings.begin()]() mutable {
        const std::string_view taken = rest.substr(0, (wording++)->size());
        rest.remove_prefix(taken.size());
        return taken;
    };
    for (UnitText* const inLanguages : texts::kLoadedTexts) {
        UnitText& text = inLanguages[*language];
        text.us = next();
        text.metric = next();
    }
    usableLanguages[*language] = true;
    return true;
}

std::string_view ActiveLanguageCode() {
    return kLanguageCodes[activeLanguage];
}

bool TypedCommaIsDecimal(bool localeWritesDecimalComma) {
    return TypedCommaIsDecimalIn(ActiveLanguageCode(), localeWritesDecimalComma);
}

bool TypedCommaIsDecimalIn(std::string_view code, bool localeWritesDecimalComma) {
    const std::size_t language = LanguageOfCode(code).value_or(0);
    return localeWritesDecimalComma ||
           texts::kLanguageDecimalSeparator.inLanguages[language].us == ",";
}

std::optional<LanguageWish> FirstLanguageWished(std::span<const std::string_view> wishes) {
    for (const std::string_view wish : wishes) {
        if (const std::optional<std::string_view> code = CodeFor(wish)) {
            return LanguageWish{wish, *code};
        }
    }
    return std::nullopt;
}

// The wish returned views the text `variable` handed out, so that text must outlive it.
std::optional<LanguageWish> SystemLanguage(const char* (*variable)(const char* name)) {
    std::string_view locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = variable(name);
        // An empty variable counts as unset. The first one set decides even if no table fits it:
        // LC_ALL "xx" hides LANG "de_DE".
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    std::vector<std::string_view> wishes;
    const char* list = variable("LANGUAGE");
    if (list != nullptr && !locale.empty() && !IsCLocale(locale)) {
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            if (colon > 0) {
                wishes.push_back(rest.substr(0, colon));
            }
            // The last entry has no colon, so `colon` equals the size and one more would pass the
            // end: "de:fr" drops 3, then min(3, 2) = 2.
            rest.remove_prefix(std::min(colon + 1, rest.size()));
        }
    }
    if (!locale.empty()) {
        wishes.push_back(locale);
    }
    return FirstLanguageWished(wishes);
}

LanguageWish ChosenLanguage(std::string_view given, std::string_view remembered,
                            std::optional<LanguageWish> system) {
    for (const std::string_view code : {given, remembered}) {
        // Only the code is checked here, not whether its texts are loaded, so UseLanguage can
        // still refuse it.
        if (LanguageOfCode(code)) {
            return {code, code};
        }
    }
    return system.value_or(LanguageWish{kLanguageCodes[0], kLanguageCodes[0]});
}

bool OpensInMetric(const LanguageWish& wish) {
    if (wish.code == kLanguageCodes[0]) {
        return false;
    }
    const LocaleParts parts(wish.wish);
    // A language alone measures as the country of its table, or as most of its speakers.
    const std::string_view country =
        parts.country.empty() ? LocaleParts(wish.code).country : parts.country;
    // "pt" borrows BR from "pt_BR"; "fr" leaves the country empty, which matches no listed one, so
    // it opens in metric.
    return std::none_of(
        kCustomaryCountries.begin(), kCustomaryCountries.end(),
        [&](std::string_view customary) { return SameLetters(country, customary); });
}

}  // namespace kettlewise
