#pragma once

#include <array>
#include <cstddef>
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
//       static constexpr std::array<FieldSpec, 8> kSpecs = {{  // in the enum's order
//           {"TunGrainWeightEditBox", FieldKind::EditBox, nullptr}, ...,
//           {"KeptDaysSummaryLabel", FieldKind::Label, &texts::kKeptDaysSummaryLabelStart}}};
//   };
//
// The window binds such a form through WidgetFields (forms/), the page through
// a FormPage (web/Binding.cpp).

namespace kettlewise {

enum class FieldKind { EditBox, Label };

// One field of a form.
struct FieldSpec {
    // The control's object name, which is also the id of its element on the page.
    std::string_view name;
    FieldKind kind;
    // What it holds before anything is typed, in the window and without one
    // alike, in the active language (its US text); null for nothing.
    const TranslatedText* startingText;
};

template <typename FieldEnum>
struct FormFields;

template <typename FieldEnum>
inline constexpr std::size_t kFieldCountOf =
    std::tuple_size_v<decltype(FormFields<FieldEnum>::kSpecs)>;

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
const FieldSpec& SpecOf(FieldEnum field) {
    return FormFields<FieldEnum>::kSpecs.at(FieldIndex(field));
}

// Control name of a field ("FirstRestEditBox", ...).
template <typename FieldEnum>
std::string_view FieldName(FieldEnum field) {
    return SpecOf(field).name;
}

template <typename FieldEnum>
std::string_view StartingText(FieldEnum field) {
    const TranslatedText* text = SpecOf(field).startingText;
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
