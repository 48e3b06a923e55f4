// PLACEHOLDER until synthesis lands.
#include "platform/sound_synth.h"

namespace platform {

void render_triangle(double, double seconds, double, Samples& out) {
  out.resize(out.size() + static_cast<std::size_t>(44100 * seconds));
}

bool render_melody(std::string_view, MelodyState&, Samples&) { return true; }

}  // namespace platform
