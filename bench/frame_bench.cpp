// The cost of turning the page into what the window uploads: the main-loop thread's copy
// of the page into a frame slot, the window thread's palette conversion to RGBA, and the
// comparison that skips an unchanged frame. Target: page to frame within 0.2 ms.
#include <benchmark/benchmark.h>

#include "platform/frame_slots.h"
#include "platform/headless_host.h"
#include "platform/layer.h"
#include "platform/real_host/frame_picture.h"

namespace {

// A busy page: text on every row and a colour in every cell column.
void fill_page(platform::Layer& layer) {
  layer.set_screen_mode(9);
  for (int row = 0; row < 24; ++row) layer.print({"The quick brown fox jumps over the lazy dog 0123456789 VX-208"});
  for (int x = 0; x < 640; x += 3) layer.draw_line(static_cast<float>(x), 200, static_cast<float>(x), 349, static_cast<float>(x % 16));
}

void BM_PublishFrame(benchmark::State& state) {
  platform::HeadlessHost host;
  fill_page(host.layer());
  platform::FrameSlots slots;
  for (auto _ : state) {
    slots.publish(host.layer().screen().page());
    benchmark::DoNotOptimize(slots.take_newest());
  }
}
BENCHMARK(BM_PublishFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameToRgba(benchmark::State& state) {
  platform::HeadlessHost host;
  fill_page(host.layer());
  platform::FrameSlots slots;
  slots.publish(host.layer().screen().page());
  const platform::Frame* frame = slots.take_newest();
  platform::FramePicture picture;
  for (auto _ : state) {
    picture.convert(*frame);
    benchmark::DoNotOptimize(picture.rgba());
  }
}
BENCHMARK(BM_FrameToRgba)->Unit(benchmark::kMicrosecond);

// The whole road from page to uploadable picture, for a page that changes every time.
void BM_PageToPicture(benchmark::State& state) {
  platform::HeadlessHost host;
  fill_page(host.layer());
  platform::FrameSlots slots;
  platform::FramePicture picture;
  float colour = 0;
  for (auto _ : state) {
    host.layer().draw_point(0, 0, colour = colour == 15 ? 0 : colour + 1);
    slots.publish(host.layer().screen().page());
    benchmark::DoNotOptimize(picture.update(*slots.take_newest()));
  }
}
BENCHMARK(BM_PageToPicture)->Unit(benchmark::kMicrosecond);

// An unchanged frame: one comparison, no conversion (and no upload).
void BM_UnchangedFrame(benchmark::State& state) {
  platform::HeadlessHost host;
  fill_page(host.layer());
  platform::FrameSlots slots;
  platform::FramePicture picture;
  slots.publish(host.layer().screen().page());
  picture.update(*slots.take_newest());
  for (auto _ : state) {
    slots.publish(host.layer().screen().page());
    benchmark::DoNotOptimize(picture.update(*slots.take_newest()));
  }
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
