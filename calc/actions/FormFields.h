#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "TextTypes.h"
#include "Utf8.h"

// The seam between a form's controls and the logic behind it. A form declares
// its fields once: an enum class, one enumerator per control the logic reads or
// writes, and a FormFields specialisation describing each. The logic then runs
// on any FieldAccessOf that form: the window's controls, the page's elements or
// plain TextSlotsOf, which need no window at all.
//
//   enum class TunField { TunGrainWeightEditBox, ..., KeptDaysSummaryLabel };
//   template <> struct FormFields<TunField> {
//       static constexpr std::array<FieldDeclaration, 8> kDeclarations = {{  // in the enum's order
//           {"TunGrainWeightEditBox", FieldRole::Input}, ...,
//           {"KeptDaysSummaryLabel", FieldRole::Result, &texts::kKeptDaysSummaryLabelStart}}};
//   };
//
// The window binds such a form through WidgetFields (forms/), the page through
// a FormPage (web/Binding.cpp); each view filters typing, calculates when a
// field is left and keeps settings by the fields' roles.

namespace kettlewise {

// What a field is to its form's logic, and so what every view does with it.
enum class FieldRole {
    // Typed by the brewer: typing filtered by the typing rule, calculated from
    // when left, emptied by Reset.
    Input,
    // Kept from run to run, under its stored name: any text but an Alt chord,
    // a comma by the typing rule; nothing is calculated when it is left.
    Setting,
    // Written by the form's logic alone: a sentence, a note, a summary.
    Result,
};

// One field of a form.
struct FieldDeclaration {
    // The control's object name, which is also the id of its element on the page.
    std::string_view name;
    FieldRole role;
    // What it holds before anything is typed, in the window and without one
    // alike, in the active language (its US text); null for nothing.
    const TranslatedText* startingText = nullptr;
    // An input a calculation needs filled in.
    bool required = false;
    // A setting's name where it is kept: the window's settings file and the
    // page's storage alike, so that renaming a control loses nothing kept.
    std::string_view storedName = {};
};

constexpr bool IsEditBox(const FieldDeclaration& declared) {
    return declared.role != FieldRole::Result;
}

template <typename FieldEnum>
struct FormFields;

template <typename FieldEnum>
inline constexpr std::size_t kFieldCountOf =
    std::tuple_size_v<decltype(FormFields<FieldEnum>::kDeclarations)>;

// A field's place in tables of all the form's fields: 0 to kFieldCountOf - 1.
template <typename FieldEnum>
constexpr std::size_t FieldIndex(FieldEnum field) {
    return static_cast<std::size_t>(field);
}

// Every field of a form, in the order of its enum.
template <typename FieldEnum>
inline constexpr std::array<FieldEnum, kFieldCountOf<FieldEnum>> kFieldsOf = [] {
    std::array<FieldEnum, kFieldCountOf<FieldEnum>> fields{};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        fields[index] = static_cast<FieldEnum>(index);
    }
    return fields;
}();

template <typename FieldEnum>
constexpr const FieldDeclaration& DeclarationOf(FieldEnum field) {
    return FormFields<FieldEnum>::kDeclarations.at(FieldIndex(field));
}

template <typename FieldEnum>
constexpr FieldRole RoleOf(FieldEnum field) {
    return DeclarationOf(field).role;
}

// The fields of a form that `picked` picks, in the order of its enum.
template <typename FieldEnum, auto picked>
inline constexpr auto kFieldsPicked = [] {
    constexpr std::size_t count = [] {
        std::size_t found = 0;
        for (const FieldDeclaration& declared : FormFields<FieldEnum>::kDeclarations) {
            found += picked(declared) ? 1 : 0;
        }
        return found;
    }();
    std::array<FieldEnum, count> fields{};
    std::size_t next = 0;
    for (const FieldEnum field : kFieldsOf<FieldEnum>) {
        if (picked(DeclarationOf(field))) {
            fields[next++] = field;
        }
    }
    return fields;
}();

// A form's fields of one role; its required inputs.
template <typename FieldEnum, FieldRole role>
inline constexpr auto kFieldsWithRole =
    kFieldsPicked<FieldEnum,
                  [](const FieldDeclaration& declared) { return declared.role == role; }>;
template <typename FieldEnum>
inline constexpr auto kRequiredFields =
    kFieldsPicked<FieldEnum, [](const FieldDeclaration& declared) { return declared.required; }>;

// A setting's place among its form's settings: 0 for the first.
template <typename FieldEnum>
constexpr std::size_t SettingIndex(FieldEnum setting) {
    const auto& settings = kFieldsWithRole<FieldEnum, FieldRole::Setting>;
    for (std::size_t index = 0; index < settings.size(); ++index) {
        if (settings[index] == setting) {
            return index;
        }
    }
    throw std::out_of_range("no setting");
}

// Control name of a field ("FirstRestEditBox", ...).
template <typename FieldEnum>
std::string_view FieldName(FieldEnum field) {
    return DeclarationOf(field).name;
}

template <typename FieldEnum>
std::string_view StartingText(FieldEnum field) {
    const TranslatedText* text = DeclarationOf(field).startingText;
    return text != nullptr ? text->Text() : std::string_view();
}

// Field texts are UTF-8 and read as at most this many characters.
inline constexpr std::size_t kMaxFieldLength = 255;

// How a form's logic reaches its controls.
template <typename FieldEnum>
class FieldAccessOf {
public:
    virtual ~FieldAccessOf() = default;

    // The field's text, cut to its first kMaxFieldLength characters.
    virtual std::string ReadField(FieldEnum field) = 0;
    // Replaces an edit box's text or a label's caption; writing the text it
    // already holds changes nothing.
    virtual void WriteField(FieldEnum field, std::string_view text) = 0;
    // Moves the keyboard focus to an edit box.
    virtual void FocusField(FieldEnum field) = 0;
};

// FieldAccessOf over plain strings, for use without a window. The focused field
// is remembered so that callers can see where the focus would be.
template <typename FieldEnum>
class TextSlotsOf : public FieldAccessOf<FieldEnum> {
public:
    // Every field at its StartingText; the focus on the first field.
    TextSlotsOf() {
        for (const FieldEnum field : kFieldsOf<FieldEnum>) {
            texts_[FieldIndex(field)] = StartingText(field);
        }
    }

    std::string ReadField(FieldEnum field) override {
        return std::string(FirstCharacters(Text(field), kMaxFieldLength));
    }
    void WriteField(FieldEnum field, std::string_view text) override {
        texts_.at(FieldIndex(field)) = text;
    }
    void FocusField(FieldEnum field) override { focused_ = field; }

    // The full text of a slot, uncut.
    const std::string& Text(FieldEnum field) const { return texts_.at(FieldIndex(field)); }
    FieldEnum FocusedField() const { return focused_; }

private:
    std::array<std::string, kFieldCountOf<FieldEnum>> texts_;
    FieldEnum focused_ = FieldEnum{};
};

}  // namespace kettlewise
