#include "platform/real_host/real_host.h"

#include <GL/freeglut.h>
#include <X11/Xlib.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <thread>

#include "platform/critical_error.h"
#include "platform/real_host/glut_window.h"
#include "platform/real_host/message_box.h"
#include "platform/real_host/program_folder.h"

namespace platform {
namespace {

std::string g_program_name = "vx208";

// freeglut's fatal errors (no display, no OpenGL visual, no context) end the program.
void on_glut_error(const char* format, va_list args) {
  char message[512];
  std::vsnprintf(message, sizeof message, format, args);
  std::fprintf(stderr, "%s: cannot open the window: %s\n", g_program_name.c_str(), message);
  std::fflush(stderr);
  std::_Exit(RealHost::kNoWindowExit);
}

void sleep_until(const timespec& deadline) {
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

timespec monotonic_now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now;
}

}  // namespace

RealHost::RealHost(int argc, char** argv) : window_(std::make_unique<GlutWindow>()) {
  const ProgramFolder folder = enter_program_folder("/proc/self/exe", argc > 0 ? argv[0] : nullptr);
  g_program_name = folder.program_name;
  if (!folder.message.empty()) std::fprintf(stderr, "%s\n", folder.message.c_str());
  // Xlib is used from several threads: the window's, the waker's and the message boxes',
  // each of the last two on connections of their own.
  XInitThreads();
  prepare_message_boxes();
  glutInitErrorFunc(&on_glut_error);
  glutInit(&argc, argv);

  switch (audio_.open()) {
    case AudioOutput::OpenResult::ok:
      break;
    case AudioOutput::OpenResult::no_device:
      std::fprintf(stderr, "%s: cannot open the audio output device (set ALSOFT_DRIVERS=null to play without sound)\n",
                   g_program_name.c_str());
      std::exit(kNoAudioDeviceExit);
    case AudioOutput::OpenResult::no_context:
      std::fprintf(stderr, "%s: cannot create a context on the audio output device\n", g_program_name.c_str());
      std::exit(kNoAudioContextExit);
  }

  layer_ = std::make_unique<Layer>(*this);
  layer_->keyboard().on_close_request([this] { request_close(); });
  layer_->keyboard().on_switch_presentation([this] { window_->switch_presentation(); });
  stop_signals_.start([this] { request_close(); });
}

RealHost::~RealHost() = default;

int RealHost::run(const std::function<void(Layer&)>& routine) {
  GlutWindow::Hooks hooks;
  hooks.take_frame = [this] { return layer_->frames().take_newest(); };
  hooks.key_down = [this](const KeyEvent& event) { key_down(event); };
  hooks.close_request = [this] { request_close(); };
  hooks.should_end = [this] { return game_done_.load(std::memory_order_acquire); };
  window_->create(std::move(hooks));

  std::thread main_loop([this] {
    try {
      run_main_loop();
    } catch (...) {
      // Without its duties the game would hang in a sound hold or show no frames: it stops.
      report_fault("the main loop", std::current_exception());
      layer_->runtime().request_stop();
    }
  });
  std::thread game([this, &routine] { run_game(routine); });
  window_->run();

  // The loop ends when the game thread has stopped, or when the window was closed: then
  // the game stops at its next statement or inside its wait.
  layer_->runtime().request_stop();
  game.join();
  main_loop_done_.store(true, std::memory_order_release);
  main_loop.join();
  audio_.close();
  return faulted_.load(std::memory_order_acquire) ? kFaultExit : exit_code_;
}

void RealHost::run_game(const std::function<void(Layer&)>& routine) {
  try {
    exit_code_ = layer_->run_routine([this, &routine](Layer& layer) {
      install_critical_error_handler(*this);  // after the floating-point set-up, before the first statement
      routine(layer);
    });
  } catch (...) {
    report_fault("the game", std::current_exception());  // the layer has closed the files
  }
  game_done_.store(true, std::memory_order_release);
  window_->wake();  // the window leaves its loop now, not at its next tick
}

void RealHost::frame_published() { window_->wake(); }

// An exception other than the game's own stop ends the program in order instead of by
// std::terminate: one line on stderr (for the first fault only) and exit code kFaultExit.
void RealHost::report_fault(const char* part, std::exception_ptr fault) {
  std::string what = "an unknown exception";
  try {
    std::rethrow_exception(fault);
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (!faulted_.exchange(true, std::memory_order_acq_rel)) {
    std::fprintf(stderr, "%s: %s stopped on %s\n", g_program_name.c_str(), part, what.c_str());
    std::fflush(stderr);
  }
}

// Every 16 ms on a fixed schedule; a late cycle moves the schedule instead of catching up.
void RealHost::run_main_loop() {
  constexpr long kCycleNs = kMainLoopCycleMs * 1'000'000L;
  timespec next = monotonic_now();
  while (!main_loop_done_.load(std::memory_order_acquire)) {
    layer_->main_loop_cycle();
    next.tv_nsec += kCycleNs;
    if (next.tv_nsec >= 1'000'000'000L) {
      next.tv_nsec -= 1'000'000'000L;
      ++next.tv_sec;
    }
    const timespec now = monotonic_now();
    const long behind_ns = (now.tv_sec - next.tv_sec) * 1'000'000'000L + (now.tv_nsec - next.tv_nsec);
    if (behind_ns > kCycleNs) next = now;
    sleep_until(next);
  }
}

// While a message box is open the game takes no keys; only a close request gets through.
void RealHost::key_down(const KeyEvent& event) {
  if (open_boxes_.load(std::memory_order_acquire) > 0) {
    if (translate_key_press(event, layer_->runtime().held()).kind == KeyAction::Kind::close) request_close();
    return;
  }
  layer_->keyboard().key_down(event);
}

void RealHost::request_close() { layer_->runtime().request_stop(); }

// --- Time ---

std::uint64_t RealHost::process_ms() {
  const timespec now = monotonic_now();
  return static_cast<std::uint64_t>(now.tv_sec) * 1000 + static_cast<std::uint64_t>(now.tv_nsec / 1'000'000);
}

std::uint32_t RealHost::local_time_ms() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  const auto second_of_day = static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return second_of_day * 1000 + static_cast<std::uint32_t>(now.tv_nsec / 1'000'000);
}

void RealHost::sleep_ms(std::uint32_t ms) {
  timespec rest{static_cast<std::time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1'000'000L};
  while (nanosleep(&rest, &rest) == -1 && errno == EINTR) {
  }
}

void RealHost::yield() { sched_yield(); }

// --- Message boxes ---

// The box runs on a thread of its own, so that the game thread makes no X call: it only
// waits for the answer, as it waits for any modal box.
DialogAnswer RealHost::show_box(const MessageBox& box) {
  open_boxes_.fetch_add(1, std::memory_order_acq_rel);
  DialogAnswer answer = DialogAnswer::no;
  std::exception_ptr fault;
  std::thread shower([&] {
    try {
      answer = run_message_box(box, [this] { return layer_->runtime().stopping(); });
    } catch (...) {
      fault = std::current_exception();
    }
  });
  shower.join();
  open_boxes_.fetch_sub(1, std::memory_order_acq_rel);
  if (fault) std::rethrow_exception(fault);
  return answer;
}

DialogAnswer RealHost::ask_yes_no(const std::string& caption, const std::string& text) {
  return show_box({caption, text, MessageBox::Buttons::yes_no, window_->x_window()});
}

void RealHost::show_ok(const std::string& caption, const std::string& text) {
  show_box({caption, text, MessageBox::Buttons::ok, window_->x_window()});
}

}  // namespace platform
