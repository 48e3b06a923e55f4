/*
 * Builds test names from readable case names, keeping letters and digits only.
 */
#include "tests/support/case_name.h"

#include <cctype>

namespace testing_support {

std::string case_name(const char* readable) {
  std::string name;
  for (const char* p = readable; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      name += *p;
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  return name;
}

}  // namespace testing_support
