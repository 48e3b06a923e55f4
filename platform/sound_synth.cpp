// Triangle tones: the frame count of a length, the wave, its cut, and the direct rendering.
#include "platform/sound_synth.h"

#include <algorithm>

#include "platform/host.h"

namespace platform {
namespace {

constexpr double kRate = kSampleRate;
// Far above the longest tone (65,535 ticks is about 159 million frames); only keeps the
// conversion of a frame count defined for any input.
constexpr double kMaxFrames = 2147483647.0;

// Whether frame `i` holds a rise through zero (the cut is made before the last one).
bool rises(std::size_t i, std::int16_t sample, std::int16_t previous) { return i > 0 && sample > 0 && previous <= 0; }

// Writes the first `frames` samples of the wave to `out` and returns the frames kept.
std::size_t render_wave(double frequency, double volume, std::size_t frames, std::int16_t* out) {
  TriangleWave wave(frequency, volume);
  std::size_t keep = frames;
  std::int16_t previous = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int16_t sample = wave.next();
    out[i] = sample;
    if (rises(i, sample, previous)) keep = i;
    previous = sample;
  }
  return keep;
}

}  // namespace

std::size_t frames_in(double seconds, std::size_t at_least) {
  const double exact = kRate * seconds;
  if (!(exact >= static_cast<double>(at_least))) return at_least;
  return static_cast<std::size_t>(std::min(exact, kMaxFrames));
}

TriangleWave::TriangleWave(double frequency, double volume)
    : step_(4.0 * frequency / kRate), scale_(32767.0 * std::clamp(volume, 0.0, 1.0)) {}

std::size_t kept_frames(double frequency, double volume, std::size_t frames,
                        const std::function<void()>& every_second) {
  if (!(frequency > 0)) return frames;
  TriangleWave wave(frequency, volume);
  std::size_t keep = frames;
  std::int16_t previous = 0;
  std::size_t next_call = kSampleRate;
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int16_t sample = wave.next();
    if (rises(i, sample, previous)) keep = i;
    previous = sample;
    if (i == next_call && every_second) {
      every_second();
      next_call += kSampleRate;
    }
  }
  return keep;
}

void render_tone(const Tone& tone, Samples& out) {
  const std::size_t start = out.size();
  out.resize(start + tone.frames);  // zeros: silence unless a wave is written below
  if (tone.frequency > 0 && tone.frames > 0) {
    out.resize(start + render_wave(tone.frequency, tone.volume, tone.frames, out.data() + start));
  }
  out.resize(out.size() + tone.rest);
}

void render_triangle(double frequency, double seconds, double volume, Samples& out) {
  render_tone({frequency, volume, frames_in(seconds, 1), 0}, out);
}

}  // namespace platform
