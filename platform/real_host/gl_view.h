// What the window draws with OpenGL: the page as a texture (nearest filtering, so the
// window shows it exactly), placed as the presentation says.
//
// The smoothed presentations use the framebuffer-object extension when the driver offers
// it: the page is first drawn enlarged by whole factors with sharp pixels into an
// off-screen texture, which is then drawn to the screen with linear filtering. Without the
// extension the page texture itself is drawn with linear filtering. Window thread only.
#pragma once

#include <cstdint>

#include "platform/real_host/presentation.h"

namespace platform {

class GlView {
 public:
  // After GLEW is initialised, with the window's context current.
  void init();
  // A new picture: kPageWidth x kPageHeight RGBA words, row 0 at the top.
  void upload(const std::uint32_t* rgba);
  // Draws the page into the window's drawing area of the given size (black around it).
  void draw(Presentation presentation, int area_width, int area_height);
  bool has_framebuffer_objects() const { return fbo_ext_ || fbo_arb_; }

 private:
  void draw_quad(float s1, float t_top, float t_bottom);
  bool prepare_prescale(Size size);
  void bind_framebuffer(unsigned fbo);

  unsigned page_texture_ = 0;
  bool has_picture_ = false;
  bool fbo_ext_ = false;
  bool fbo_arb_ = false;
  unsigned fbo_ = 0;
  unsigned fbo_texture_ = 0;
  Size fbo_size_{};       // the texture's allocated size
  bool fbo_failed_ = false;
};

}  // namespace platform
