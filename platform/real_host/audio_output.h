// The audio device behind the sound stream: OpenAL Soft's default output device and one
// context, opened at start-up; one source with a queue of four buffers of one block each
// (16-bit stereo, 44,100 Hz), made when the first block plays.
//
// OpenAL Soft mixes all the while its device runs, silence included; so the device is
// paused (where it offers that) once nothing has been queued for kPauseWhenDryMs, and
// resumed before the next block is queued. Nothing is playing then, so nothing heard moves.
//
// After `open`, only the main-loop thread calls `buffers_in_use` and `play_block`;
// `close` runs once that thread has ended.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

namespace platform {

class AudioOutput {
 public:
  enum class OpenResult { ok, no_device, no_context };
  static constexpr std::chrono::milliseconds kPauseWhenDryMs{1000};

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
  void note_queued(int queued);
  void resume();

  void* device_ = nullptr;   // ALCdevice*
  void* context_ = nullptr;  // ALCcontext*
  unsigned source_ = 0;
  bool has_source_ = false;
  std::array<unsigned, 4> buffers_{};
  std::vector<unsigned> free_buffers_;
  void* pause_device_ = nullptr;   // alcDevicePauseSOFT, when the device offers it
  void* resume_device_ = nullptr;  // alcDeviceResumeSOFT
  bool paused_ = false;
  std::chrono::steady_clock::time_point dry_since_{};  // nothing queued since then
};

}  // namespace platform
