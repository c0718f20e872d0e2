#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FormFields.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace kettlewise {

// The controls of a form's fields, found by name under the form's widget once,
// then read and written by their place in the form's field table.
class FieldControls {
public:
    // Stops the program when a field has no control of its kind: only a form
    // description out of step with its fields gets there. Edit boxes take at
    // most kMaxFieldLength characters.
    void Bind(QWidget& form, std::span<const FieldDeclaration> fields);

    // UTF-8, cut to kMaxFieldLength characters.
    std::string Read(std::size_t index) const;
    // A label sizes itself to its new caption.
    void Write(std::size_t index, std::string_view text);
    // Entering an edit box by code selects its whole text, as by keyboard. A
    // label takes the focus where it accepts it.
    void Focus(std::size_t index);

    // The edit box of a field, or null for a label.
    QLineEdit* Box(std::size_t index) const { return controls_.at(index).box; }
    // The index of the box `old` when the focus moved from it to `now` within
    // `window`. Nothing when the focus came from or went to another window:
    // that is an activation change, no exit from a field.
    std::optional<std::size_t> BoxLeft(const QWidget& window, const QWidget* old,
                                       const QWidget* now) const;

private:
    struct Control {
        QLineEdit* box = nullptr;
        QLabel* label = nullptr;
    };
    std::vector<Control> controls_;
};

// FieldAccessOf a form over its widgets. A window derives from it and binds
// once its form description is set up.
template <typename FieldEnum>
class WidgetFields : public FieldAccessOf<FieldEnum> {
public:
    std::string ReadField(FieldEnum field) override { return controls_.Read(FieldIndex(field)); }
    void WriteField(FieldEnum field, std::string_view text) override {
        controls_.Write(FieldIndex(field), text);
    }
    void FocusField(FieldEnum field) override { controls_.Focus(FieldIndex(field)); }

protected:
    // Finds the controls and shows every field's starting text: the form
    // description leaves them empty, so that the window and TextSlotsOf cannot
    // start apart.
    void BindFields(QWidget& form) {
        controls_.Bind(form, FormFields<FieldEnum>::kDeclarations);
        for (const FieldEnum field : kFieldsOf<FieldEnum>) {
            controls_.Write(FieldIndex(field), StartingText(field));
        }
    }

    QLineEdit& BoxOf(FieldEnum field) const { return *controls_.Box(FieldIndex(field)); }
    // The field whose box the focus left for another control of `window`
    // (FieldControls::BoxLeft).
    std::optional<FieldEnum> FieldLeft(const QWidget& window, const QWidget* old,
                                       const QWidget* now) const {
        const std::optional<std::size_t> index = controls_.BoxLeft(window, old, now);
        return index ? std::optional(kFieldsOf<FieldEnum>[*index]) : std::nullopt;
    }

private:
    FieldControls controls_;
};

}  // namespace kettlewise
