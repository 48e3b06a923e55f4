// A piece of sound kept as its tones and made frame by frame as the stream plays it, so that
// a long piece (an hour-long tone, a long melody) never sits whole in memory. Its frames
// equal, sample for sample, what render_tone makes of the same tones one after another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/sound_synth.h"

namespace platform {

class TonePiece {
 public:
  // Runs each tone's wave once to find where it is cut (about the cost of rendering it, with
  // nothing kept), so that the piece's length is known before it is queued. `every_second`
  // is called after each second of wave run so (see kept_frames).
  explicit TonePiece(std::vector<Tone> tones, const std::function<void()>& every_second = {});

  // Frames of the whole piece, cuts made.
  std::size_t frames() const { return frames_; }
  std::size_t frames_left() const { return frames_ - made_; }
  // Writes the next `count` frames, one sample each; `count` is at most frames_left().
  void render(std::int16_t* out, std::size_t count);

 private:
  struct Part {
    double frequency;
    double volume;
    std::size_t sounding;  // frames of wave, cut made
    std::size_t length;    // with the rest
  };
  void enter(std::size_t part);

  std::vector<Part> parts_;
  std::size_t frames_ = 0;
  std::size_t made_ = 0;
  std::size_t part_ = 0;     // the part being made
  std::size_t in_part_ = 0;  // its frames made so far
  TriangleWave wave_{0, 0};  // the part's wave, from its first frame on
};

}  // namespace platform
