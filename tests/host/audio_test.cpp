// Sound through the audio device: a tone played by the game reaches OpenAL Soft's output
// with exactly the samples the synthesis made, at its frequency. OpenAL Soft's wave
// backend records what it plays, in real time, into a file: here a named pipe.
//
// Why a pipe: the output pauses when it has been dry for a while, which on a slow start
// happens before the first sound, and after a pause the wave backend goes on writing at
// the byte where it last rewrote its header's sizes, over the header. A pipe cannot seek,
// so the header stays as first written (sizes unknown) and the frames follow in order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/sound_synth.h"
#include "tests/host/probe_process.h"
#include "tests/support/temp_folder.h"

namespace host_test {
namespace {

struct Wave {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

std::uint32_t le32(const char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// A header whose sizes are unknown (all ones, as the backend writes on a pipe) or too
// large holds its chunk to the end of what was read.
bool read_wave(const std::vector<char>& bytes, Wave& wave) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const char* chunk = bytes.data() + at;
    std::size_t size = le32(chunk + 4);
    const std::size_t body = at + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      std::uint16_t channels = 0, bits = 0;
      std::memcpy(&channels, bytes.data() + body + 2, 2);
      std::memcpy(&bits, bytes.data() + body + 14, 2);
      wave.channels = channels;
      wave.rate = static_cast<int>(le32(bytes.data() + body + 4));
      wave.bits = bits;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      size = std::min(size, bytes.size() - body);
      wave.samples.resize(size / 2);
      std::memcpy(wave.samples.data(), bytes.data() + body, wave.samples.size() * 2);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

TEST(Audio, ATonePlaysWithTheSynthesisedSamplesAtItsFrequency) {
  // Removed however the test ends.
  const testing_support::TempFolder temp;
  const std::filesystem::path& folder = temp.path();
  const std::string recording = (folder / "played.wav").string();
  ASSERT_EQ(mkfifo(recording.c_str(), 0600), 0) << std::strerror(errno);
  // Read and write, so that opening never waits for the other end and the pipe shows no
  // end while the probe has not opened it yet: the test reads until the probe has ended.
  const int pipe_fd = open(recording.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(pipe_fd, 0) << std::strerror(errno);
  std::vector<char> played;
  const auto drain = [&] {
    char chunk[65536];
    for (;;) {
      const ssize_t got = read(pipe_fd, chunk, sizeof chunk);
      if (got <= 0) return;
      played.insert(played.end(), chunk, chunk + got);
    }
  };
  const std::string settings = (folder / "alsoft.conf").string();
  {
    // Integer output without dithering or limiting, so that what is played is what is written.
    std::ofstream conf(settings);
    conf << "[general]\nsample-type=int16\nchannels=stereo\nfrequency=44100\ndither=false\noutput-limiter=false\n"
         << "[wave]\nfile=" << recording << "\n";
  }
  ProbeProcess probe("tone", {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + settings});
  // The backend writes in real time and waits when the pipe is full: it is emptied often.
  std::optional<int> code;
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!code && std::chrono::steady_clock::now() < give_up) {
    pollfd readable{pipe_fd, POLLIN, 0};
    poll(&readable, 1, 10);
    drain();
    code = probe.wait_exit(0.01);
  }
  drain();
  close(pipe_fd);
  ASSERT_TRUE(code) << "still running: " << probe.transcript();
  ASSERT_EQ(*code, 0) << probe.error_output();

  Wave wave;
  ASSERT_TRUE(read_wave(played, wave)) << "no recording: " << played.size() << " bytes read";
  ASSERT_EQ(wave.channels, 2);
  ASSERT_EQ(wave.rate, 44100);
  ASSERT_EQ(wave.bits, 16);

  // The tone of the probe: 440 Hz for 18.2 ticks, that is one second at full volume.
  platform::Samples tone;
  platform::render_triangle(440, 18.2 / 18.2, 1.0, tone);
  ASSERT_GT(tone.size(), 40000u);
  std::size_t first_sound = 0;
  while (first_sound < tone.size() && tone[first_sound] == 0) ++first_sound;

  // After OpenAL Soft's leading silence, frame by frame, both channels.
  const std::size_t frames = wave.samples.size() / 2;
  std::size_t start = 0;
  while (start < frames && wave.samples[2 * start] == 0 && wave.samples[2 * start + 1] == 0) ++start;
  ASSERT_LT(start, frames) << "the recording is silent";
  ASSERT_GE(start, first_sound);
  start -= first_sound;
  ASSERT_GE(frames - start, tone.size()) << "the recording ends inside the tone";
  for (std::size_t i = 0; i < tone.size(); ++i) {
    const std::int16_t left = wave.samples[2 * (start + i)];
    const std::int16_t right = wave.samples[2 * (start + i) + 1];
    if (left != tone[i] || right != tone[i]) {
      FAIL() << "sample " << i << " of the tone: played " << left << "/" << right << ", synthesised " << tone[i];
    }
  }
  // Its frequency, from the rises through zero of what was played.
  int rises = 0;
  for (std::size_t i = start + 1; i < start + tone.size(); ++i) {
    rises += (wave.samples[2 * (i - 1)] <= 0 && wave.samples[2 * i] > 0) ? 1 : 0;
  }
  const double seconds = static_cast<double>(tone.size()) / 44100.0;
  EXPECT_NEAR(rises / seconds, 440.0, 2.0);
}

}  // namespace
}  // namespace host_test
