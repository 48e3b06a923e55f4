// Tones made as they play: each part's wave resumes where the last call left it.
#include "platform/sound_tones.h"

#include <algorithm>

namespace platform {

TonePiece::TonePiece(std::vector<Tone> tones, const std::function<void()>& every_second) {
  parts_.reserve(tones.size());
  for (const Tone& tone : tones) {
    const bool sounds = tone.frequency > 0 && tone.frames > 0;
    const std::size_t sounding = sounds ? kept_frames(tone.frequency, tone.volume, tone.frames, every_second) : 0;
    // A tone that does not sound is silence of its whole length, like its rest.
    const std::size_t length = (sounds ? sounding : tone.frames) + tone.rest;
    if (length == 0) continue;
    parts_.push_back({tone.frequency, tone.volume, sounding, length});
    frames_ += length;
  }
  if (!parts_.empty()) enter(0);
}

void TonePiece::enter(std::size_t part) {
  part_ = part;
  in_part_ = 0;
  if (part_ < parts_.size()) wave_ = TriangleWave(parts_[part_].frequency, parts_[part_].volume);
}

void TonePiece::render(std::int16_t* out, std::size_t count) {
  count = std::min(count, frames_left());
  made_ += count;
  while (count > 0) {
    const Part& part = parts_[part_];
    std::size_t take = 0;
    if (in_part_ < part.sounding) {
      take = std::min(count, part.sounding - in_part_);
      for (std::size_t i = 0; i < take; ++i) out[i] = wave_.next();
    } else {
      take = std::min(count, part.length - in_part_);
      std::fill_n(out, take, std::int16_t{0});
    }
    out += take;
    count -= take;
    in_part_ += take;
    if (in_part_ == part.length) enter(part_ + 1);
  }
}

}  // namespace platform
