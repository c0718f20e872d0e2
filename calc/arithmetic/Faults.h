#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FillIn.h"
#include "Texts.h"
#include "VisibleText.h"

namespace kettlewise {

// Base of every fault the program reports to the user; what() is the text the
// error box shows (without its closing point).
class Exception : public std::runtime_error {
public:
    // What to mend, where the code that raised or passed on the fault knows it:
    // one plain line for the error box, and the control name of the field that
    // gets the focus once the box is closed.
    struct Fix {
        std::string line;
        std::string field;
    };

    using std::runtime_error::runtime_error;

    void AttachFix(Fix fix) { fix_ = std::make_shared<const Fix>(std::move(fix)); }
    // Null when nothing was attached.
    const Fix* AttachedFix() const { return fix_.get(); }

private:
    // Shared, so that copying the fault cannot fail.
    std::shared_ptr<const Fix> fix_;
};

class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(std::string(texts::kFaultInvalidOp.Text())) {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(std::string(texts::kFaultZeroDivide.Text())) {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(std::string(texts::kFaultOverflow.Text())) {}
};

// Underflow is masked by the default control word, so nothing raises it today;
// the class completes the fault table callers catch by.
class EUnderflow : public EMathError {
public:
    EUnderflow() : EMathError(std::string(texts::kFaultUnderflow.Text())) {}
};

// A field holds text that is not a number. The message names the text as it
// was read, so the user sees which entry to mend, and shows it visibly (see
// VisibleText): what was pasted in it can be seen, and the box stays narrow.
class EConvertError : public Exception {
public:
    explicit EConvertError(std::string_view text)
        : Exception(FillIn(texts::kFaultNotANumber.Text(), {VisibleText(text)})) {}
};

}  // namespace kettlewise
