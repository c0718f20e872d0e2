/*
 * Puts a table of texts on a form's controls, found by object name. Each entry is looked up, its
 * text chosen for the unit system, and passed to the setter for its property. The setters report
 * whether the control's type can take that property, and a false answer ends the program, so a
 * mismatch between table and form shows at once.
 */
#include "ControlTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "Utf8QString.h"

namespace kettlewise {

namespace {

QObject* ControlNamed(QWidget& form, const QString& name) {
    // findChild searches only the descendants, so the form's own name is compared first.
    return form.objectName() == name ? &form : form.findChild<QObject*>(name);
}

// Whether the control takes the text as that property.
bool ShowTitle(QObject& control, const QString& text) {
    if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(text);
        return true;
    }
    // A widget inside another window is refused, as its window title would not show.
    if (auto* window = qobject_cast<QWidget*>(&control); window != nullptr && window->isWindow()) {
        window->setWindowTitle(text);
        return true;
    }
    return false;
}

bool ShowCaption(QObject& control, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        label->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(text);
    } else if (auto* item = qobject_cast<QAction*>(&control)) {
        item->setText(text);
    } else {
        return false;
    }
    return true;
}

bool ShowTip(QObject& control, const QString& text) {
    // A QAction is no QWidget, so it can take a caption but not a tip.
    auto* widget = qobject_cast<QWidget*>(&control);
    if (widget != nullptr) {
        widget->setToolTip(text);
    }
    return widget != nullptr;
}

bool Show(QObject& control, ControlProperty property, const QString& text) {
    switch (property) {
        case ControlProperty::Title:
            return ShowTitle(control, text);
        case ControlProperty::Caption:
            return ShowCaption(control, text);
        case ControlProperty::Tip:
            return ShowTip(control, text);
    }
    return false;
}

}  // namespace

void ShowControlTexts(QWidget& form, std::span<const ControlText> texts, UnitSystem units) {
    for (const ControlText& entry : texts) {
        const QString name = ToQString(entry.control);
        QObject* control = ControlNamed(form, name);
        // The null check must come first, because Show dereferences the control.
        if (control == nullptr ||
            !Show(*control, entry.property, ToQString(entry.text.In(units)))) {
            qFatal("%s has no control named %s for its text", qPrintable(form.objectName()),
                   qPrintable(name));
        }
    }
}

}  // namespace kettlewise
