#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kettlewise {

// The controls the calculator actions read and write, named as in the window.
// BoostResultsLabel stays last: the number of fields is counted from it.
enum class Field {
    FirstRestEditBox,
    GrainWeightEditBox,
    MashThicknessEditBox,
    GrainTempEditBox,
    VesselFactorEditBox,
    BoilTempEditBox,
    SecondRestTempEditBox,
    StrikeResultsLabel,
    BoostResultsLabel,
};

// A field's place in tables of all fields: 0 to kFieldCount - 1.
constexpr std::size_t FieldIndex(Field field) {
    return static_cast<std::size_t>(field);
}

inline constexpr std::size_t kFieldCount = FieldIndex(Field::BoostResultsLabel) + 1;

// Every field, in the order of the enum.
inline constexpr std::array<Field, kFieldCount> kFields = [] {
    std::array<Field, kFieldCount> fields{};
    for (std::size_t index = 0; index < kFieldCount; ++index) {
        fields[index] = static_cast<Field>(index);
    }
    return fields;
}();

// Field texts are UTF-8 and read as at most this many characters.
inline constexpr std::size_t kMaxFieldLength = 255;

// Control name of a field, as in the window ("FirstRestEditBox", ...).
std::string_view FieldName(Field field);

// What a result label shows while it holds no sentence.
inline constexpr std::string_view kStrikeLabelAtRest = "Strike Liquor:";
inline constexpr std::string_view kBoostLabelAtRest = "Temperature Boost:";

// What a field holds before anything is typed, for the window and TextSlots
// alike: the system settings' US defaults "0.30" and "212", the labels at
// rest, the other edit boxes empty.
std::string_view StartingText(Field field);

// How the calculator actions reach the window's controls.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;

    // The field's text, cut to its first kMaxFieldLength characters.
    virtual std::string ReadField(Field field) = 0;
    // Replaces an edit box's text or a label's caption; writing the text it
    // already holds changes nothing.
    virtual void WriteField(Field field, std::string_view text) = 0;
    // Moves the keyboard focus to an edit box.
    virtual void FocusField(Field field) = 0;
};

// FieldAccess over plain strings, for use without a window. The focused field
// is remembered so that callers can see where the focus would be.
class TextSlots : public FieldAccess {
public:
    // Every field at its StartingText.
    TextSlots();

    std::string ReadField(Field field) override;
    void WriteField(Field field, std::string_view text) override;
    void FocusField(Field field) override;

    // The full text of a slot, uncut.
    const std::string& Text(Field field) const;
    Field FocusedField() const { return focused_; }

private:
    std::array<std::string, kFieldCount> texts_;
    Field focused_ = Field::FirstRestEditBox;
};

}  // namespace kettlewise
