/*
 * Gives tests their own Xlib connection, opened once by the constructor with retries and used by
 * every query: window lookup by exact caption and _NET_WM_PID, size, size hints, image capture,
 * focus and the close message. Lookups and size checks poll every 20 ms up to a deadline, so
 * windows still being mapped or resized are caught without fixed sleeps. Captures turn each pixel
 * into 0xRRGGBB through the image's own channel masks. Keys and clicks do not use the connection:
 * they spawn xdotool and wait for it to exit.
 */
#include "tests/host/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

// Handed to posix_spawnp so that xdotool inherits this process's environment.
extern char** environ;

namespace host_test {
namespace {

using Clock = std::chrono::steady_clock;

// Puts "xdotool" in as argv[0]; the strings stay in `args`, which outlives argv. True only if the
// spawn worked and xdotool exited normally with status 0; a failed spawn returns at once without
// waiting.
bool run_xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  // Waiting keeps calls in order, so a mousemove has finished before the following click is
  // spawned.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Counts the zero bits below the lowest set bit, which is the shift that brings a channel down to
// bit 0. A mask of 0xFF0000 gives 16; a zero mask gives 0.
int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

// A failed request (a window that just went away, a capture of a window partly off the
// screen) must fail the test that made it, not end the test program.
int on_x_error(Display*, XErrorEvent*) { return 0; }

}  // namespace

// Up to 20 attempts 100 ms apart; if all fail, display_ stays null and connected() reports false.
XSession::XSession() {
  XSetErrorHandler(&on_x_error);
  // A busy server now and then refuses a connection for a moment.
  for (int attempt = 0; attempt < 20 && display_ == nullptr; ++attempt) {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}
XSession::~XSession() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

int XSession::screen_width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
int XSession::screen_height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

// Only a single 32-bit CARDINAL equal to pid counts; a missing property or any other type or
// format reads as not belonging.
bool XSession::belongs_to(Window window, pid_t pid) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(display_, "_NET_WM_PID", False);
  bool same = false;
  if (XGetWindowProperty(display_, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr) {
    // Format 32 properties come back as longs.
    if (format == 32 && count == 1) same = *reinterpret_cast<const long*>(data) == static_cast<long>(pid);
    XFree(data);
  }
  return same;
}

// Each pass reads the root's direct children and takes the first that matches the caption exactly,
// is viewable and belongs to pid. The do-while makes one pass even when seconds is 0.
Window XSession::find_window(const std::string& caption, pid_t pid, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
      Window found = 0;
      for (unsigned i = 0; i < count && found == 0; ++i) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, children[i], &name) != 0 && name != nullptr) {
          if (caption == name && XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
              attributes.map_state == IsViewable && belongs_to(children[i], pid)) {
            found = children[i];
          }
          XFree(name);
        }
      }
      if (children != nullptr) XFree(children);
      if (found != 0) return found;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < end);
  return 0;
}

bool XSession::exists(Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  bool found = false;
  if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) != 0) {
    for (unsigned i = 0; i < count; ++i) found = found || children[i] == window;
    if (children != nullptr) XFree(children);
  }
  return found;
}

void XSession::size(Window window, int& width, int& height) {
  // Zeroed so that a failed query, its error swallowed by on_x_error, reports 0 × 0.
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window, &attributes);
  width = attributes.width;
  height = attributes.height;
}

bool XSession::wait_for_size(Window window, int width, int height, double seconds) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    int w = 0, h = 0;
    size(window, w, h);
    if (w == width && h == height) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (Clock::now() < end);
  return false;
}

bool XSession::fixed_size_hints(Window window, int& min_w, int& min_h, int& max_w, int& max_h) {
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display_, window, &hints, &supplied) == 0) return false;
  if ((hints.flags & PMinSize) == 0 || (hints.flags & PMaxSize) == 0) return false;
  min_w = hints.min_width;
  min_h = hints.min_height;
  max_w = hints.max_width;
  max_h = hints.max_height;
  return true;
}

Picture XSession::capture(Window window) {
  Picture picture;
  size(window, picture.width, picture.height);
  XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(picture.width),
                            static_cast<unsigned>(picture.height), AllPlanes, ZPixmap);
  // A failed grab returns an empty Picture, width and height 0, not the size read above.
  if (image == nullptr) return {};
  const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
  picture.rgb.resize(static_cast<std::size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      const auto r = static_cast<std::uint32_t>((p & image->red_mask) >> rs);
      const auto g = static_cast<std::uint32_t>((p & image->green_mask) >> gs);
      const auto b = static_cast<std::uint32_t>((p & image->blue_mask) >> bs);
      // With masks 0xFF0000, 0xFF00 and 0xFF the word equals the pixel; narrower channels are not
      // scaled up.
      picture.rgb[static_cast<std::size_t>(y) * picture.width + x] = (r << 16) | (g << 8) | b;
    }
  }
  XDestroyImage(image);
  return picture;
}

void XSession::focus(Window window) {
  XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  // Flushed so the focus change reaches the server before any keys sent over xdotool's separate
  // connection.
  XSync(display_, False);
}

void XSession::send_close(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // An empty event mask delivers the message to the client that created the window.
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XSession::hold_server() {
  // Synced so the grab holds on return; until release_server, other clients, xdotool among them,
  // get no requests served.
  XGrabServer(display_);
  XSync(display_, False);
}

void XSession::release_server() {
  XUngrabServer(display_);
  XSync(display_, False);
}

bool send_keys(const std::vector<std::string>& keys) {
  std::vector<std::string> args = {"key", "--delay", "40"};
  args.insert(args.end(), keys.begin(), keys.end());
  return run_xdotool(args);
}

bool click(Window window, int x, int y) {
  return run_xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y)}) &&
         run_xdotool({"click", "1"});
}

}  // namespace host_test
