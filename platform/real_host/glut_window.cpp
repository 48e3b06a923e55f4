#include "platform/real_host/glut_window.h"

#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/page.h"

namespace platform {
namespace {

GlutWindow* g_window = nullptr;  // freeglut's callbacks carry no context

}  // namespace

void GlutWindow::create(Hooks hooks) {
  hooks_ = std::move(hooks);
  g_window = this;
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA);
  glutInitWindowSize(kCreatedWidth, kCreatedHeight);
  // Centred on the screen: freeglut's default place, without a window manager, is
  // (-1, -1), which would hide the page's top row and left column.
  glutInitWindowPosition(std::max(0, (glutGet(GLUT_SCREEN_WIDTH) - kCreatedWidth) / 2),
                         std::max(0, (glutGet(GLUT_SCREEN_HEIGHT) - kCreatedHeight) / 2));
  glutCreateWindow("Untitled");
  alive_ = true;

  const GLenum glew = glewInit();
  if (glew != GLEW_OK) {
    std::fprintf(stderr, "cannot use OpenGL in the window: %s\n",
                 reinterpret_cast<const char*>(glewGetErrorString(glew)));
    std::exit(1);
  }
  view_.init();

  display_ = glXGetCurrentDisplay();
  window_ = static_cast<Window>(glXGetCurrentDrawable());
  set_decorations();
  set_process_id();
  set_fixed_size(kCreatedWidth, kCreatedHeight);
  keys_.install(display_, window_);
  waker_.open(display_, window_);

  glutDisplayFunc(&on_display);
  glutReshapeFunc(&on_reshape);
  glutKeyboardFunc(&on_keyboard);
  glutSpecialFunc(&on_special);
  glutCloseFunc(&on_close);
  glutTimerFunc(kTickMs, &on_tick, 0);
}

void GlutWindow::run() {
  glutMainLoop();
  stop_waking();  // the window is gone
}

// Wakes from other threads stop before freeglut destroys the window (at the end of the
// loop, or at once after the close callback).
void GlutWindow::stop_waking() { waker_.stop(); }

// --- Size and decorations (Xlib on freeglut's own connection, on this thread) ---

void GlutWindow::set_fixed_size(int width, int height) {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = PMinSize | PMaxSize;
  hints->min_width = hints->max_width = width;
  hints->min_height = hints->max_height = height;
  XSetWMNormalHints(display_, window_, hints);
  XFree(hints);
}

void GlutWindow::allow_any_size() {
  XSizeHints* hints = XAllocSizeHints();
  hints->flags = 0;
  XSetWMNormalHints(display_, window_, hints);
  XFree(hints);
}

// Caption, system menu and minimise box; no maximise box and no resizing border.
void GlutWindow::set_decorations() {
  struct {
    unsigned long flags, functions, decorations;
    long input_mode;
    unsigned long status;
  } motif = {1 | 2, 4 | 8 | 32, 2 | 8 | 16 | 32, 0, 0};
  const Atom atom = XInternAtom(display_, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display_, window_, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&motif), 5);
}

// The process the window belongs to (_NET_WM_PID), which freeglut leaves unset: window
// managers and the window tests tell this program's window from others of its caption.
void GlutWindow::set_process_id() {
  const long pid = static_cast<long>(getpid());
  XChangeProperty(display_, window_, XInternAtom(display_, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
}

// --- Frames ---

void GlutWindow::show_first_frame() {
  shown_first_frame_ = true;
  windowed_width_ = kPageWidth;
  windowed_height_ = kPageHeight;
  if (presentation_ == Presentation::window) {
    set_fixed_size(kPageWidth, kPageHeight);
    glutReshapeWindow(kPageWidth, kPageHeight);
  }
}

// The newest frame, if there is one, made into the picture; whether the picture changed.
bool GlutWindow::look_for_frame() {
  const Frame* frame = hooks_.take_frame();
  if (frame == nullptr || !picture_.update(*frame)) return false;
  view_.upload(picture_.rgba());
  if (!shown_first_frame_) show_first_frame();
  return true;
}

// The game has ended: no more wakes, and out of the loop at the end of this pass.
bool GlutWindow::leave_if_ended() {
  if (!hooks_.should_end()) return false;
  stop_waking();
  glutLeaveMainLoop();
  return true;
}

void GlutWindow::tick() {
  if (leave_if_ended()) return;
  if (alive_) {
    keys_.flush_unreported(hooks_.key_down);
    if (look_for_frame()) glutPostRedisplay();
  }
  glutTimerFunc(kTickMs, &on_tick, 0);
}

// --- Presentations ---

void GlutWindow::switch_presentation() {
  const Presentation next = next_presentation(presentation_);
  if (!is_full_screen(presentation_) && is_full_screen(next)) {
    allow_any_size();
    enter_full_screen();
  } else if (is_full_screen(presentation_) && !is_full_screen(next)) {
    leave_full_screen();
    set_fixed_size(windowed_width_, windowed_height_);
    glutReshapeWindow(windowed_width_, windowed_height_);
  }
  presentation_ = next;
  glutPostRedisplay();
}

// Whether a window manager that knows _NET_WM_STATE_FULLSCREEN runs; freeglut then asks
// it. Without one freeglut's own fallback misplaces the window (it takes the window's
// position for the size of a frame around it), so the window covers the screen by itself.
bool GlutWindow::window_manager_does_full_screen() {
  const Atom supported = XInternAtom(display_, "_NET_SUPPORTED", True);
  const Atom full_screen = XInternAtom(display_, "_NET_WM_STATE_FULLSCREEN", True);
  if (supported == None || full_screen == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_), supported, 0, 4096, False, XA_ATOM, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    const Atom* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) found = found || atoms[i] == full_screen;
    XFree(data);
  }
  return found;
}

void GlutWindow::enter_full_screen() {
  managed_full_screen_ = window_manager_does_full_screen();
  if (managed_full_screen_) {
    glutFullScreen();
    return;
  }
  windowed_x_ = glutGet(GLUT_WINDOW_X);
  windowed_y_ = glutGet(GLUT_WINDOW_Y);
  XMoveResizeWindow(display_, window_, 0, 0, static_cast<unsigned>(glutGet(GLUT_SCREEN_WIDTH)),
                    static_cast<unsigned>(glutGet(GLUT_SCREEN_HEIGHT)));
}

void GlutWindow::leave_full_screen() {
  if (managed_full_screen_) {
    glutLeaveFullScreen();
    return;
  }
  XMoveWindow(display_, window_, windowed_x_, windowed_y_);
}

// --- freeglut's callbacks ---

// Also where a wake lands: freeglut reads it as an exposure and redraws, or, when the wake
// was the game's end, leaves the loop at once instead of at the next tick.
void GlutWindow::on_display() {
  if (g_window->leave_if_ended()) return;
  if (g_window->alive_) g_window->look_for_frame();
  g_window->view_.draw(g_window->presentation_, g_window->width_, g_window->height_);
  glutSwapBuffers();
}

void GlutWindow::on_reshape(int width, int height) {
  g_window->width_ = width;
  g_window->height_ = height;
  glutPostRedisplay();
}

void GlutWindow::on_keyboard(unsigned char c, int, int) {
  g_window->keys_.on_character(c, glutGetModifiers(), g_window->hooks_.key_down);
}

void GlutWindow::on_special(int key, int, int) {
  g_window->keys_.on_special(key, glutGetModifiers(), g_window->hooks_.key_down);
}

void GlutWindow::on_close() {
  g_window->alive_ = false;
  g_window->stop_waking();
  g_window->hooks_.close_request();
}

void GlutWindow::on_tick(int) { g_window->tick(); }

}  // namespace platform
