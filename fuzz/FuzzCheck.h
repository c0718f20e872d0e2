#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kettlewise {

// Ends the run as a finding that libFuzzer records with its input.
[[noreturn]] inline void FuzzFailure(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "finding: %.*s [%.*s]\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Require(bool condition, std::string_view what, std::string_view detail = {}) {
    if (!condition) {
        FuzzFailure(what, detail);
    }
}

}  // namespace kettlewise
