// A known picture for the window tests: all sixteen colours, text and two circles, drawn
// through the layer's own operations, so the test can draw the same picture on the
// headless host and compare the window with that page pixel for pixel.
#pragma once

#include "platform/layer.h"

namespace host_probe {

void draw_test_picture(platform::Layer& layer);

}  // namespace host_probe
