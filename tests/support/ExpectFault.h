#pragma once

#include <functional>
#include <string_view>

#include <gtest/gtest.h>

#include "Faults.h"

namespace kettlewise {

// Expects the operation to raise a Fault, the class callers catch by, with
// the text the error box shows.
template <typename Fault>
void ExpectFault(const std::function<void()>& operation, std::string_view message) {
    try {
        operation();
        ADD_FAILURE() << "no fault, expected: " << message;
    } catch (const Exception& fault) {
        EXPECT_NE(dynamic_cast<const Fault*>(&fault), nullptr) << fault.what();
        EXPECT_EQ(fault.what(), message);
    }
}

}  // namespace kettlewise
