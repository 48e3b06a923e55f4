// One tone of a short sequence the routine plays note by note (the unit-lost sound, the
// machine gun's hit): frequency in hertz and length in clock ticks, as the layer takes them.
#pragma once

namespace game {

struct Tone {
  double frequency;
  double ticks;
};

}  // namespace game
