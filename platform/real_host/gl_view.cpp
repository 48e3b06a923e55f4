/*
 * Draws the page with OpenGL 1.1 fixed-function calls. `init` allocates a 1024x512 page texture
 * and maps the unit square onto the viewport, `upload` fills its top-left corner, and `draw`
 * clears the area and then draws that corner where `page_viewport` puts it. Smoothed presentations
 * go through a framebuffer object from `prepare_prescale`, whose texture takes a sharp enlarged
 * copy that is then drawn with linear filtering; if that fails, the page texture is drawn linearly
 * and `fbo_failed_` stops further tries.
 */
#include "platform/real_host/gl_view.h"

#include <GL/glew.h>

#include "platform/page.h"

namespace platform {
namespace {

// Textures have power-of-two sides, which OpenGL 1.1 needs; the page fills a corner.
constexpr int kTextureWidth = 1024;
constexpr int kTextureHeight = 512;
// Texture coordinates of the page's right and bottom edges; a page 640 wide would give 640/1024 =
// 0.625.
constexpr float kPageS = static_cast<float>(kPageWidth) / kTextureWidth;
constexpr float kPageT = static_cast<float>(kPageHeight) / kTextureHeight;

// Smallest power of two not below n: 600 gives 1024, and 1024 stays 1024.
int power_of_two_at_least(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

void set_filter(GLint filter) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

}  // namespace

void GlView::init() {
  fbo_arb_ = GLEW_ARB_framebuffer_object != 0;
  // The ARB entry points win when both are offered; with neither, both flags stay false and
  // smoothing falls back to linear filtering.
  fbo_ext_ = !fbo_arb_ && GLEW_EXT_framebuffer_object != 0;

  glGenTextures(1, &page_texture_);
  glBindTexture(GL_TEXTURE_2D, page_texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  set_filter(GL_NEAREST);
  // Storage only: the null pointer leaves it unfilled until the first upload.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kTextureWidth, kTextureHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // Rows of 4-byte words are always 4-aligned, and row length 0 takes the upload's own width as
  // the row stride.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DITHER);
  glDisable(GL_LIGHTING);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The unit square then fills whatever viewport is set, so draw_quad needs no sizes.
  glOrtho(0, 1, 0, 1, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
}

void GlView::upload(const std::uint32_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, page_texture_);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kPageWidth, kPageHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  has_picture_ = true;
}

// The unit square with the page's top edge at y 1.
void GlView::draw_quad(float s1, float t_top, float t_bottom) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, t_bottom);
  glVertex2f(0, 0);
  glTexCoord2f(s1, t_bottom);
  glVertex2f(1, 0);
  glTexCoord2f(s1, t_top);
  glVertex2f(1, 1);
  glTexCoord2f(0, t_top);
  glVertex2f(0, 1);
  glEnd();
}

void GlView::bind_framebuffer(unsigned fbo) {
  if (fbo_arb_) glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  else glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, fbo);
}

// True when fbo_ can take a picture of `size`; its texture only grows, so a smaller size reuses
// it.
bool GlView::prepare_prescale(Size size) {
  if (fbo_failed_ || !has_framebuffer_objects()) return false;
  if (fbo_ == 0) {
    if (fbo_arb_) glGenFramebuffers(1, &fbo_);
    else glGenFramebuffersEXT(1, &fbo_);
    glGenTextures(1, &fbo_texture_);
  }
  if (size.width > fbo_size_.width || size.height > fbo_size_.height) {
    // E.g. a 1280x800 request allocates 2048x1024.
    fbo_size_ = {power_of_two_at_least(size.width), power_of_two_at_least(size.height)};
    glBindTexture(GL_TEXTURE_2D, fbo_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    set_filter(GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fbo_size_.width, fbo_size_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    bind_framebuffer(fbo_);
    GLenum status = 0;
    if (fbo_arb_) {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fbo_texture_, 0);
      status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    } else {
      glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, fbo_texture_, 0);
      status = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
    }
    bind_framebuffer(0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
      fbo_failed_ = true;  // the driver offers the extension but not this use of it
      return false;
    }
  }
  return true;
}

void GlView::draw(Presentation presentation, int area_width, int area_height) {
  glViewport(0, 0, area_width, area_height);
  glClear(GL_COLOR_BUFFER_BIT);
  if (!has_picture_) return;
  const Viewport target = page_viewport(presentation, area_width, area_height);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, page_texture_);

  if (is_smoothed(presentation)) {
    const Size pre = sharp_prescale(target);
    if (prepare_prescale(pre)) {
      bind_framebuffer(fbo_);
      glViewport(0, 0, pre.width, pre.height);
      // prepare_prescale may have left fbo_texture_ bound while allocating, so the page texture is
      // bound again.
      glBindTexture(GL_TEXTURE_2D, page_texture_);
      // The filter is texture state and the fallback path sets it to linear, so each path sets it
      // on every draw.
      set_filter(GL_NEAREST);
      draw_quad(kPageS, 0, kPageT);
      bind_framebuffer(0);
      glViewport(target.x, target.y, target.width, target.height);
      glBindTexture(GL_TEXTURE_2D, fbo_texture_);
      // The off-screen picture has its top row at the top of its used part.
      draw_quad(static_cast<float>(pre.width) / static_cast<float>(fbo_size_.width),
                static_cast<float>(pre.height) / static_cast<float>(fbo_size_.height), 0);
    } else {
      glViewport(target.x, target.y, target.width, target.height);
      set_filter(GL_LINEAR);
      draw_quad(kPageS, 0, kPageT);
    }
  } else {
    glViewport(target.x, target.y, target.width, target.height);
    set_filter(GL_NEAREST);
    draw_quad(kPageS, 0, kPageT);
  }
  glDisable(GL_TEXTURE_2D);
}

}  // namespace platform
