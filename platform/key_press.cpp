// PLACEHOLDER until the key table lands: letters, digits and space only.
#include "platform/key_press.h"

namespace platform {

KeyAction translate_key_press(const KeyEvent& event, bool held) {
  if (held) return {KeyAction::Kind::release_hold, {}};
  if (event.key == Key::pause) return {KeyAction::Kind::hold, {}};
  if (event.typed != 0) return {KeyAction::Kind::store, {event.typed, 0}};
  return {};
}

}  // namespace platform
