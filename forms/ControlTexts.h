#pragma once

#include <span>

#include "Texts.h"
#include "Units.h"

class QWidget;

namespace kettlewise {

// Shows a form's texts from the text table (Texts.h) on its controls, found by
// object name, the form itself by its own: titles, captions and tool tips. The
// form descriptions hold none, so that the window and the page cannot say
// different things. A text without its control stops the program: only a form
// description out of step with the table gets there.
void ShowControlTexts(QWidget& form, std::span<const ControlText> texts, UnitSystem units);

}  // namespace kettlewise
