// PLACEHOLDER until the typed line lands.
#include "platform/layer.h"

namespace platform {

void Layer::input_line_into_variables(std::string& variable) { variable.clear(); }

}  // namespace platform
