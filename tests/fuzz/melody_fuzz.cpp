// libFuzzer target for the melody reader: any text is either refused cleanly (state and
// tones untouched) or read into tones no longer in all than the longest tone; a short
// piece, made as the stream makes it in chunks the input chooses, equals the direct
// rendering sample for sample.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/sound_synth.h"
#include "platform/sound_tones.h"

namespace {

constexpr std::size_t kCompareFrames = 4 * 44100;  // longer pieces are read, not rendered

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::MelodyState state;
  if (size > 0) state.octave = data[0] % 7;  // the octave a text before it left
  const platform::MelodyState before = state;

  std::vector<platform::Tone> tones;
  if (!platform::read_melody(text, state, tones)) {
    require(state == before && tones.empty());
    return 0;
  }
  std::size_t frames = 0;
  for (const platform::Tone& tone : tones) frames += tone.frames + tone.rest;
  require(frames <= platform::kLongestToneFrames);
  if (frames > kCompareFrames) return 0;

  platform::MelodyState again = before;
  platform::Samples direct;
  require(platform::render_melody(text, again, direct) && again == state);
  platform::TonePiece piece(tones);
  require(piece.frames() == direct.size());
  platform::Samples made(direct.size());
  const std::size_t chunk = 1 + (size > 1 ? data[size - 1] * 31u : 4095u);
  for (std::size_t done = 0; done < made.size();) {
    const std::size_t take = std::min(chunk, made.size() - done);
    piece.render(made.data() + done, take);
    done += take;
  }
  require(made == direct);
  return 0;
}
