// The audio device behind the sound stream: OpenAL Soft's default output device and one
// context, opened at start-up; one source with a queue of four buffers of one block each
// (16-bit stereo, 44,100 Hz), made when the first block plays.
//
// After `open`, only the main-loop thread calls `buffers_in_use` and `play_block`;
// `close` runs once that thread has ended.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

class AudioOutput {
 public:
  enum class OpenResult { ok, no_device, no_context };

  AudioOutput() = default;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput() { close(); }

  OpenResult open();
  // Buffers queued on the source and not yet played; played ones are taken back.
  int buffers_in_use();
  // Queues one block (kBlockFrames frames, left then right) and starts the source if it
  // stopped (it stops when it runs dry).
  void play_block(const std::int16_t* stereo_frames);
  // Stops the sound and closes the context and the device.
  void close();

 private:
  void make_source();

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  unsigned source_ = 0;
  bool has_source_ = false;
  std::array<unsigned, 4> buffers_{};
  std::vector<unsigned> free_buffers_;
};

}  // namespace platform
