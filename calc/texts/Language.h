#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The language the texts are shown in. The views choose it once they know the
// brewer's wishes (the command line, the profile, the system's locale or the
// browser's languages) and before they show a text.

namespace kettlewise {

// The codes of the languages, English first: "en", "cs", ..., "pt_BR", "sv".
std::span<const std::string_view> LanguageCodes();

// The codes joined by '|', as the command line lists its choices: "en|cs|...".
std::string_view LanguageChoices();

// The place of a code in LanguageCodes(); none for a code without a table.
std::optional<std::size_t> LanguageOfCode(std::string_view code);

// Shows every text in the language with this code from now on; false, and
// nothing changes, for a code without a table, or of a language whose texts
// are neither built in nor loaded (LoadLanguage).
bool UseLanguage(std::string_view code);

// Makes a language whose texts are not built in (in the page's module, every
// one but English) one UseLanguage takes, with its texts: each loaded text's
// US wording, then its metric one, in the order of the generated table's
// kLoadedTexts, copied. Loading it again replaces them: a text of it read
// before is gone then. False, and nothing changes, for a code without a
// table, a language built in, or a list of another length.
bool LoadLanguage(std::string_view code, std::span<const std::string_view> wordings);

// The code of the active language.
std::string_view ActiveLanguageCode();

// Whether a comma typed into a number is meant as its decimal point: where the
// brewer's locale writes decimals with a comma, or the language shown does
// ("de", "fr", ...; not "en"), whichever the view asks in.
bool TypedCommaIsDecimal(bool localeWritesDecimalComma);
// The same as if the language with this code were shown (English for a code
// without a table), loaded or not: for the page's typing rule, which the build
// writes for every language.
bool TypedCommaIsDecimalIn(std::string_view code, bool localeWritesDecimalComma);

// What the brewer asked for: a locale name or a language tag, and the code
// of the language with a table it names.
struct LanguageWish {
    std::string_view wish;  // "de_DE.UTF-8"
    std::string_view code;  // "de"
};

// The first of the brewer's wishes, most wanted first, that names a language
// with a table, or none. A wish is a locale name or a language tag:
// "de_DE.UTF-8", "pt-BR", "fr", "sv_SE@euro". The language decides, a country
// only between tables of one language: "pt_PT" and "pt" find "pt_BR", "en_GB"
// finds "en". "C" and "POSIX" name English.
std::optional<LanguageWish> FirstLanguageWished(std::span<const std::string_view> wishes);

// The language of the system's messages, as a POSIX program finds it: the
// first locale named by LC_ALL, LC_MESSAGES or LANG; unless that is "C" or
// "POSIX", the GNU list LANGUAGE ("de:fr") comes first. None when nothing
// names a language with a table. `variable` reads the environment (getenv).
std::optional<LanguageWish> SystemLanguage(const char* (*variable)(const char* name));

// The language of a run: the code given on the command line, else the one
// remembered from an earlier run's, else the system's, else English. A code
// is its own wish. Codes without a table count as not given.
LanguageWish ChosenLanguage(std::string_view given, std::string_view remembered,
                            std::optional<LanguageWish> system);

// Whether a fresh profile opens in metric units for this wish: when its
// language is not English and its country, or, without one, its language's,
// measures in metric, which every country does but the United States,
// Liberia and Myanmar. "de_DE" and "fr" open in metric; "es_US", "en_GB" and
// "C" in US units, as English does.
bool OpensInMetric(const LanguageWish& wish);

}  // namespace kettlewise
