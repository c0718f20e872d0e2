/*
 * Ties positions in a field table to the Qt widgets that show them. Bind must run first, as it
 * fills the list that reading, writing and focusing then index with at(), which throws
 * std::out_of_range for a position not bound. The pointers are borrowed from the form's object
 * tree, so the form must outlive their use.
 */
#include "WidgetFields.h"

#include <QLabel>
#include <QLineEdit>

#include "Captions.h"
#include "Utf8QString.h"

namespace kettlewise {

void FieldControls::Bind(QWidget& form, std::span<const FieldDeclaration> fields) {
    controls_.clear();
    for (const FieldDeclaration& field : fields) {
        const QString name = ToQString(field.name);
        Control control;
        if (IsEditBox(field)) {
            control.box = form.findChild<QLineEdit*>(name);
            // The box holds no more than is read, so no typed text is ignored unseen.
            if (control.box != nullptr) {
                control.box->setMaxLength(static_cast<int>(kMaxFieldLength));
            }
        } else {
            control.label = form.findChild<QLabel*>(name);
        }
        // Past this check exactly one pointer is set, so the other methods may use the label
        // whenever the box is null.
        if (control.box == nullptr && control.label == nullptr) {
            qFatal("The form has no control named %s of the field's kind", qPrintable(name));
        }
        controls_.push_back(control);
    }
}

std::string FieldControls::Read(std::size_t index) const {
    const Control& control = controls_.at(index);
    const QString text = control.box != nullptr ? control.box->text() : control.label->text();
    // The cut counts UTF-16 units before conversion, so the UTF-8 result can have more bytes than
    // kMaxFieldLength.
    return ToUtf8(text.left(kMaxFieldLength));
}

void FieldControls::Write(std::size_t index, std::string_view text) {
    const QString newText = ToQString(text);
    const Control& control = controls_.at(index);
    if (control.box != nullptr) {
        // Setting even the same text would move the cursor and clear the selection and undo
        // history.
        if (control.box->text() != newText) {
            control.box->setText(newText);
        }
        return;
    }
    if (control.label->text() != newText) {
        control.label->setText(newText);
        FitToCaption(*control.label);
    }
}

std::optional<std::size_t> FieldControls::BoxLeft(const QWidget& window, const QWidget* old,
                                                  const QWidget* now) const {
    // A null `old` would otherwise match the first label, whose box is null.
    if (old == nullptr || now == nullptr || old->window() != &window || now->window() != &window) {
        return std::nullopt;
    }
    for (std::size_t index = 0; index < controls_.size(); ++index) {
        if (controls_[index].box == old) {
            return index;
        }
    }
    return std::nullopt;
}

void FieldControls::Focus(std::size_t index) {
    const Control& control = controls_.at(index);
    if (control.box == nullptr) {
        // A label a screen reader reaches by Tab, as the result of a run.
        control.label->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Keeps the user's cursor and selection in a box already being edited.
    if (control.box->hasFocus()) {
        return;
    }
    control.box->setFocus(Qt::OtherFocusReason);
    control.box->selectAll();
}

}  // namespace kettlewise
