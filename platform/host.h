// The one seam between the layer's core and the outside world.
//
// The core (page, text, drawing, keys, sound stream, clock, generator, files, runtime)
// reaches time, audio, frames and dialog boxes only through this interface. The real host
// implements it with threads, freeglut, OpenGL and OpenAL Soft; the headless host with
// virtual time, a sound sink, scripted keys and scripted dialog answers.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

inline constexpr int kSampleRate = 44100;
inline constexpr int kBlockFrames = 4096;   // frames of one stream block and one playback buffer
inline constexpr int kPlaybackBuffers = 4;

enum class DialogAnswer { yes, no };

class Host {
 public:
  virtual ~Host() = default;

  // Time. `process_ms` is a monotonic millisecond clock of the process; `local_time_ms`
  // is the wall clock's local time of day in milliseconds since midnight.
  virtual std::uint64_t process_ms() = 0;
  virtual std::uint32_t local_time_ms() = 0;
  virtual void sleep_ms(std::uint32_t ms) = 0;
  // Gives up the rest of the thread's time slice (a zero-length sleep).
  virtual void yield() = 0;

  // Audio output with four playback buffers of one block each. Called by the main-loop
  // duties only: `audio_buffers_in_use` counts buffers queued and not yet played;
  // `audio_play_block` queues one block (kBlockFrames stereo frames, left then right) and is
  // called only while fewer than kPlaybackBuffers are in use.
  virtual int audio_buffers_in_use() = 0;
  virtual void audio_play_block(const std::int16_t* stereo_frames) = 0;

  // Modal dialog boxes, shown for the game thread, which waits for the answer.
  virtual DialogAnswer ask_yes_no(const std::string& caption, const std::string& text) = 0;
  virtual void show_ok(const std::string& caption, const std::string& text) = 0;

  // A new frame is in the layer's frame slots (see frame_slots.h). Called on the thread
  // that published it, the game thread or the main-loop thread, while that thread still
  // holds the slots (frame_handover.h): never two calls at once, and each call happens
  // before the next, whichever thread makes it. It must return at once: it may not wait
  // on a window system or on anything that does.
  virtual void frame_published() {}
  // Whether the main-loop duties should ask for frames of the page at all.
  virtual bool wants_frames() const { return true; }
};

}  // namespace platform
