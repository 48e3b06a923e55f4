// Figures of the real host, measured in a real window (run it under a display, e.g.
// Xvfb): the latency from a page change to the first shown frame holding it (read back
// from the screen with XGetImage), battle-like frames read back from the screen (how many
// were shown, how many shown torn), the CPU of all the process's threads while the game
// waits for a key, and a battle-like loop of 20,000 keyboard polls against a bare loop of
// 20,000 sched_yield calls. Targets: latency p95 <= 20 ms; every battle-like frame shown
// and none torn; CPU <= 1 % of one core; polls within 10 % of the bare loop. It prints the
// figures and asserts none of them.
//
// Not a Google Benchmark program: freeglut needs the process's first thread, and the
// figures come from one run of the whole host.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/real_host/real_host.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPolls = 20'000;
constexpr int kPollRounds = 25;
constexpr int kLatencySamples = 120;
constexpr int kCpuSeconds = 10;
constexpr int kBattleSeconds = 10;
constexpr int kCodeBits = 16;     // the frame number's bits, drawn as 4x4 squares
constexpr int kCodeTopY = 0;      // the number at the top of the page ...
constexpr int kCodeBottomY = 346;  // ... and at the bottom, drawn last
constexpr int kOneColour = 15, kZeroColour = 9;

double ms_since(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

struct ThreadUse {
  std::string name;
  double cpu_seconds = 0;
  unsigned long long runs = 0;  // times it was put on a CPU: about its wake-ups
};

// A thread's CPU time and runs so far, from its schedstat file (nanoseconds; the stat
// file's ticks of 10 ms are too coarse for threads that wake for microseconds at a time).
ThreadUse thread_use(const std::filesystem::path& task) {
  ThreadUse use;
  std::ifstream comm(task / "comm");
  std::getline(comm, use.name);
  std::ifstream in(task / "schedstat");
  unsigned long long run_ns = 0, wait_ns = 0;
  in >> run_ns >> wait_ns >> use.runs;
  use.cpu_seconds = static_cast<double>(run_ns) / 1e9;
  return use;
}

// Every thread's CPU so far, threads that have ended included.
double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Each thread's use so far, by thread id.
std::map<std::string, ThreadUse> thread_uses() {
  std::map<std::string, ThreadUse> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    out[entry.path().filename().string()] = thread_use(entry.path());
  }
  return out;
}

// Between the game routine and the thread that watches the screen.
std::atomic<int> g_expected{-1};       // the colour number the marker should show, -1: none
std::atomic<bool> g_seen{false};
Clock::time_point g_changed_at;         // written before g_expected (release)
std::vector<double> g_latencies;        // watcher only until the routine has joined it
int g_keys_read = 0;                    // keeps the polls' results alive

Window find_window(Display* display, const char* caption) {
  for (int attempt = 0; attempt < 500; ++attempt) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &n) != 0) {
      for (unsigned i = 0; i < n && found == 0; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
          if (std::string(name) == caption) found = children[i];
          XFree(name);
        }
      }
      if (children != nullptr) XFree(children);
    }
    if (found != 0) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// Polls the marker pixel of the window every 0.5 ms and stamps when it shows the colour.
void watch_screen(std::atomic<bool>& done) {
  Display* display = XOpenDisplay(nullptr);
  const Window window = find_window(display, "Untitled");
  while (!done.load()) {
    const int expected = g_expected.load(std::memory_order_acquire);
    if (expected < 0 || window == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(500));
      continue;
    }
    XImage* image = XGetImage(display, window, 4, 4, 1, 1, AllPlanes, ZPixmap);
    if (image != nullptr) {
      const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
      XDestroyImage(image);
      if (pixel == platform::kEgaPalette[static_cast<std::size_t>(expected)]) {
        g_latencies.push_back(ms_since(g_changed_at));
        g_expected.store(-1, std::memory_order_relaxed);
        g_seen.store(true, std::memory_order_release);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  XCloseDisplay(display);
}

// Battle-like frames as the screen shows them: each read takes the columns of both codes
// in one XGetImage, so one read sees one shown frame.
struct BattleWatch {
  int shown = 0;  // shown frames: reads that differ from the read before
  int torn = 0;   // shown frames that were blank or whose two codes differ
  std::set<int> numbers;
};

// The frame number drawn at row `y`, or -1 for a code that is blank or not a code.
int read_code(XImage* image, int y) {
  int number = 0;
  for (int bit = 0; bit < kCodeBits; ++bit) {
    const unsigned long pixel = XGetPixel(image, 4 * bit + 1, y + 1) & 0xFFFFFF;
    if (pixel == platform::kEgaPalette[kOneColour]) number |= 1 << bit;
    else if (pixel != platform::kEgaPalette[kZeroColour]) return -1;
  }
  return number;
}

void watch_battle(std::atomic<bool>& done, BattleWatch& watch, int first_number) {
  Display* display = XOpenDisplay(nullptr);
  const Window window = find_window(display, "Untitled");
  int last_top = -2, last_bottom = -2;
  bool started = false;  // what the screen showed before the first battle-like frame does not count
  while (!done.load() && window != 0) {
    XImage* image = XGetImage(display, window, 0, 0, 4 * kCodeBits, platform::kPageHeight, AllPlanes, ZPixmap);
    if (image != nullptr) {
      const int top = read_code(image, kCodeTopY), bottom = read_code(image, kCodeBottomY);
      XDestroyImage(image);
      const bool whole = top >= 0 && top == bottom;
      started = started || (whole && top >= first_number);
      if (started && (top != last_top || bottom != last_bottom)) {
        ++watch.shown;
        if (whole) watch.numbers.insert(top);
        else ++watch.torn;
      }
      last_top = top;
      last_bottom = bottom;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  XCloseDisplay(display);
}

void draw_code(platform::Layer& layer, int number, int y) {
  for (int bit = 0; bit < kCodeBits; ++bit) {
    const float colour = (number >> bit & 1) ? kOneColour : kZeroColour;
    for (int row = y; row < y + 4; ++row) {
      layer.draw_line(static_cast<float>(4 * bit), static_cast<float>(row), static_cast<float>(4 * bit + 3),
                      static_cast<float>(row), colour);
    }
  }
}

// One battle-like frame: a clear, the number at the top, status rows and some hundreds of
// single points, the number at the bottom last, then the keyboard loop: 20,000 polls, and
// more until the frame has lasted `least_ms`.
void battle_like_frame(platform::Layer& layer, int number, double least_ms) {
  const auto start = Clock::now();
  layer.clear_screen();
  draw_code(layer, number, kCodeTopY);
  layer.locate_cursor(2, 20);
  layer.print({"frame", platform::Layer::printed_number(static_cast<float>(number))});
  layer.locate_cursor(3, 20);
  layer.print({"units  12   money  1000   hull  100"});
  for (int sprite = 0; sprite < 6; ++sprite) {
    for (int cell = 0; cell < 120; ++cell) {
      layer.draw_point(static_cast<float>(100 + 60 * sprite + cell % 8), static_cast<float>(100 + number % 100 + cell / 8),
                       static_cast<float>(2 + sprite));
    }
  }
  draw_code(layer, number, kCodeBottomY);
  for (int i = 0; i < kPolls; ++i) {
    layer.after_statement(1);
    g_keys_read += layer.read_key().empty() ? 0 : 1;
    layer.after_statement(2);
  }
  while (ms_since(start) < least_ms) g_keys_read += layer.read_key().empty() ? 0 : 1;
}

// Battle-like frames for kBattleSeconds while a watcher reads every shown frame back.
// The frames are numbered from `first_number` on, so that the last frame of an earlier run,
// still on the screen, does not count.
void battle_like_figures(platform::Layer& layer, double least_frame_ms, int first_number) {
  std::atomic<bool> done{false};
  BattleWatch watch;
  std::thread watcher([&done, &watch, first_number] { watch_battle(done, watch, first_number); });
  const auto start = Clock::now();
  int produced = 0;
  while (ms_since(start) < kBattleSeconds * 1000.0) battle_like_frame(layer, first_number + produced++, least_frame_ms);
  const double frame_ms = ms_since(start) / produced;
  // The last frame's own keyboard loop is over; a little more polling lets it be shown.
  const auto tail = Clock::now();
  while (ms_since(tail) < 200) g_keys_read += layer.read_key().empty() ? 0 : 1;
  done.store(true);
  watcher.join();
  char pacing[64] = "";
  if (least_frame_ms > 0) std::snprintf(pacing, sizeof pacing, ", frames polling at least %.0f ms", least_frame_ms);
  std::printf("battle-like frames over %d s: produced %d, shown %zu, torn %d (%.1f ms a frame%s; target shown = produced "
              "and torn 0 when frames last >= 17 ms)\n",
              kBattleSeconds, produced, watch.numbers.size(), watch.torn, frame_ms, pacing);
}

void measure(platform::Layer& layer) {
  layer.set_screen_mode(9);
  layer.print({"Measuring the real host"});

  // --- Keyboard polls against bare yields, interleaved so both see the same machine ---
  std::vector<double> bare, polls;
  for (int round = 0; round < kPollRounds; ++round) {
    auto t = Clock::now();
    for (int i = 0; i < kPolls; ++i) sched_yield();
    bare.push_back(ms_since(t));
    t = Clock::now();
    for (int i = 0; i < kPolls; ++i) {
      layer.after_statement(1);
      g_keys_read += layer.read_key().empty() ? 0 : 1;
      layer.after_statement(2);
    }
    polls.push_back(ms_since(t));
  }
  const double bare_ms = percentile(bare, 0.5), polls_ms = percentile(polls, 0.5);
  std::printf("20,000 sched_yield calls (bare loop):        %8.3f ms (median of %d)\n", bare_ms, kPollRounds);
  std::printf("20,000 read_key polls (battle-like loop):    %8.3f ms (median of %d)\n", polls_ms, kPollRounds);
  std::printf("layer's share over the bare loop:            %+7.1f %% (target <= +10 %%)\n",
              (polls_ms / bare_ms - 1) * 100);

  // --- Latency: a marker block changes colour; when does the screen show it? ---
  std::atomic<bool> done{false};
  std::thread watcher([&done] { watch_screen(done); });
  unsigned seed = 12345;
  int missed = 0;
  for (int i = 0; i < kLatencySamples; ++i) {
    const int colour = 1 + i % 15;
    g_seen.store(false);
    for (int y = 0; y < 16; ++y) layer.draw_line(0, static_cast<float>(y), 15, static_cast<float>(y), static_cast<float>(colour));
    g_changed_at = Clock::now();
    g_expected.store(colour, std::memory_order_release);
    const auto start = Clock::now();
    // The routine polls the keyboard meanwhile, as the battle's keyboard loop does.
    while (!g_seen.load(std::memory_order_acquire) && ms_since(start) < 1000) g_keys_read += layer.read_key().empty() ? 0 : 1;
    if (!g_seen.load()) {
      ++missed;
      g_expected.store(-1);
    }
    seed = seed * 1103515245u + 12345u;
    layer.host().sleep_ms(10 + (seed >> 16) % 40);  // all phases of the 16 ms main-loop cycle
  }
  done.store(true);
  watcher.join();
  std::printf("page change to shown frame, %zu samples:    p50 %.1f ms, p95 %.1f ms, max %.1f ms (target p95 <= 20 ms)%s\n",
              g_latencies.size(), percentile(g_latencies, 0.5), percentile(g_latencies, 0.95),
              percentile(g_latencies, 1.0), missed ? " (some never shown!)" : "");

  // --- Battle-like frames, every shown one read back: as fast as this machine polls, and
  // paced to 20 ms, where every frame can be shown at 60 frames a second ---
  battle_like_figures(layer, 0, 1);
  battle_like_figures(layer, 20, 30000);

  // --- CPU while the game waits for a key ---
  std::thread stopper([&layer] {
    std::this_thread::sleep_for(std::chrono::seconds(kCpuSeconds));
    layer.runtime().request_stop();
  });
  const auto threads_before = thread_uses();
  const double cpu_before = process_cpu_seconds();
  const auto t = Clock::now();
  try {
    layer.wait_for_key_or_seconds();  // the stop ends the wait (by ending the routine)
  } catch (const platform::GameStopped&) {
  }
  const double cpu = process_cpu_seconds() - cpu_before;
  const auto threads_after = thread_uses();
  const double wall = ms_since(t) / 1000;
  stopper.join();
  std::printf("CPU of all threads while waiting for a key: %.3f s in %.1f s = %.2f %% of one core (target <= 1 %%)\n",
              cpu, wall, cpu / wall * 100);
  // Each thread's share; the window thread is the process's first, the game thread is this one.
  const std::string window_id = std::to_string(getpid()), game_id = std::to_string(gettid());
  for (const auto& [id, thread] : threads_after) {
    const auto before = threads_before.find(id);
    const bool known = before != threads_before.end();
    const double used = thread.cpu_seconds - (known ? before->second.cpu_seconds : 0);
    const unsigned long long runs = thread.runs - (known ? before->second.runs : 0);
    const std::string role = id == window_id ? " (window)" : id == game_id ? " (game)" : "";
    if (used > 0) {
      std::printf("  thread %s %s%s: %.4f s = %.3f %%, %.0f runs a second\n", id.c_str(), thread.name.c_str(),
                  role.c_str(), used, used / wall * 100, static_cast<double>(runs) / wall);
    }
  }
  std::fflush(stdout);
  layer.after_statement(3);  // the stop ends the routine here
}

}  // namespace

int main(int argc, char** argv) {
  platform::RealHost host(argc, argv);
  return host.run(measure);
}
