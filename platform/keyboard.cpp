/*
 * The window thread translates each key-down against the runtime's current hold state, acts on the
 * result, and then sets the key-hit flag. The game thread polls the ring through read_key. It can
 * also wait on the key-hit flag, which every key-down event sets whatever its action. Both the
 * poll and each step of the wait pass through the frame hand-over's rest point.
 */
#include "platform/keyboard.h"

#include "platform/frame_handover.h"
#include "platform/host.h"
#include "platform/runtime.h"

namespace platform {

void Keyboard::key_down(const KeyEvent& event) {
  // The hold state is read at the moment of the press, on the window thread.
  const KeyAction action = translate_key_press(event, runtime_.held());
  switch (action.kind) {
    case KeyAction::Kind::close:
      // Without a host handler, a close request only stops the runtime.
      if (close_request_) close_request_();
      else runtime_.request_stop();
      break;
    case KeyAction::Kind::hold:
      runtime_.request_hold();
      break;
    case KeyAction::Kind::release_hold:
      runtime_.clear_hold();
      break;
    case KeyAction::Kind::switch_presentation:
      if (switch_presentation_) switch_presentation_();
      break;
    case KeyAction::Kind::store:
      ring_.push(action.code);  // a full ring drops the code silently
      break;
    case KeyAction::Kind::nothing:
      break;
  }
  // The flag is set after every action, including nothing, so any key-down ends a wait.
  key_hit_.store(true, std::memory_order_release);
}

std::string Keyboard::read_key() {
  ++polls_;
  host_.yield();
  frames_.at_rest();
  const std::optional<KeyCode> code = ring_.pop();
  return code ? key_code_text(*code) : std::string{};
}

void Keyboard::wait_for_key_or_seconds() {
  // The flag is cleared first, so a press made before the call does not end the wait.
  key_hit_.store(false, std::memory_order_release);
  for (;;) {
    runtime_.check_in_wait();
    if (key_hit()) return;
    if (runtime_.stopping()) return;
    frames_.at_rest();
    host_.sleep_ms(9);
  }
}

}  // namespace platform
