// Test case names from the readable names of parameterised cases: "store, SIGTERM" reads
// store_SIGTERM, the same in every build, so ctest's output and -R selections stay usable.
#pragma once

#include <string>

namespace testing_support {

// Letters and digits kept; every run of anything else becomes one "_" between words.
std::string case_name(const char* readable);

// For INSTANTIATE_TEST_SUITE_P over cases that carry a `name`.
struct ByCaseName {
  template <class ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return case_name(info.param.name);
  }
};

}  // namespace testing_support
