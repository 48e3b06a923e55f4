#include "platform/layer.h"

#include <fpu_control.h>

#include <utility>
#include <vector>

namespace platform {

Layer::Layer(Host& host)
    : host_(host),
      runtime_(host),
      screen_(runtime_, host),
      handover_(screen_, frames_, host),
      keyboard_(runtime_, host, handover_),
      sound_(runtime_, host, handover_),
      clock_(host),
      files_(runtime_) {}

void Layer::prepare_game_thread() {
#if defined(__x86_64__) || defined(__i386__)
  // Only the precision control changes: extended (64-bit mantissa) arithmetic.
  fpu_control_t word;
  _FPU_GETCW(word);
  word = static_cast<fpu_control_t>((word & ~_FPU_EXTENDED) | _FPU_EXTENDED);
  _FPU_SETCW(word);
#endif
}

void Layer::play_tone(double frequency, double ticks) {
  const bool frequency_ok = frequency == 0 || (frequency >= 37 && frequency <= 32767);
  if (!frequency_ok || ticks < 0 || ticks > 65535) {
    runtime_.raise_error(kIllegalFunctionCall);
    return;
  }
  if (ticks == 0) return;
  // Made as it plays: the longest tone lasts about an hour. Finding its cut runs the whole
  // wave once, so a stop or a hold takes effect meanwhile, as in the hold that follows.
  sound_.queue_sound(TonePiece({{frequency, 1.0, frames_in(ticks / 18.2, 1), 0}}, [this] { runtime_.check_in_wait(); }));
}

void Layer::play_melody(std::string_view text) {
  std::vector<Tone> tones;
  if (!read_melody(text, melody_, tones)) {
    runtime_.raise_error(kIllegalFunctionCall);
    return;
  }
  // A text without notes is queued too, as an empty piece (a fresh stream takes its lead-in
  // block); a long one is stoppable while its cuts are found.
  sound_.queue_sound(TonePiece(std::move(tones), [this] { runtime_.check_in_wait(); }));
}

void Layer::end_program() {
  files_.close_all();
  screen_.set_text_view(kTextRows, kTextRows);
  screen_.locate_cursor(kTextRows, 1);
  screen_.print_text("", true);
  screen_.print_text("Press any key to continue", false);
  keyboard_.clear_type_ahead();
  for (;;) {
    runtime_.check_in_wait();
    if (runtime_.stopping()) break;
    if (keyboard_.take_key()) break;
    handover_.at_rest();
    host_.sleep_ms(100);
  }
  runtime_.stop_now(0);
}

void Layer::shut_down() { files_.close_all(); }

int Layer::run_routine(const std::function<void(Layer&)>& routine) {
  prepare_game_thread();
  clock_.start();
  int exit_code = 0;
  try {
    routine(*this);
  } catch (const GameStopped& stopped) {
    exit_code = stopped.exit_code;
  } catch (...) {
    // Any other exception is the host's to report; the files are closed first all the same.
    shut_down();
    throw;
  }
  shut_down();
  return exit_code;
}

void Layer::main_loop_cycle() {
  sound_.service();
  if (host_.wants_frames()) handover_.main_loop_cycle(host_.process_ms());
}

}  // namespace platform
