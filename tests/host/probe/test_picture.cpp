#include "tests/host/probe/test_picture.h"

#include <string>

namespace host_probe {

void draw_test_picture(platform::Layer& layer) {
  layer.set_screen_mode(9);
  layer.print({"Test picture: colours 0-15, text, circles"});
  std::string all;
  for (int c = 33; c < 127; ++c) all += static_cast<char>(c);
  layer.print({all});
  // Sixteen bars, 40 pixels wide, from row 60 to row 139.
  for (int colour = 0; colour < 16; ++colour) {
    for (int y = 60; y < 140; ++y) {
      layer.draw_line(static_cast<float>(colour * 40), static_cast<float>(y), static_cast<float>(colour * 40 + 39),
                      static_cast<float>(y), static_cast<float>(colour));
    }
  }
  layer.draw_circle(160, 250, 24, 2);
  layer.draw_circle(480, 250, 16, 14);
  // Single pixels of every colour in the corners and a diagonal, where scaling would show.
  for (int i = 0; i < 16; ++i) {
    layer.draw_point(static_cast<float>(i), 349, static_cast<float>(i));
    layer.draw_point(639, static_cast<float>(i), static_cast<float>(15 - i));
    layer.draw_point(static_cast<float>(300 + i), static_cast<float>(300 + i), static_cast<float>(i));
  }
}

}  // namespace host_probe
