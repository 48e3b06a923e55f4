// PLACEHOLDER until the printed-number conversion lands.
#include "platform/number_text.h"

#include <cstdio>

namespace platform {

std::string number_to_text(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "% g", static_cast<double>(value));
  return text;
}

}  // namespace platform
