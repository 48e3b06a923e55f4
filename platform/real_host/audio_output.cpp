#include "platform/real_host/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/host.h"

namespace platform {

static_assert(kPlaybackBuffers == 4);

AudioOutput::OpenResult AudioOutput::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) return OpenResult::no_device;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(device);
    return OpenResult::no_context;
  }
  device_ = device;
  context_ = context;
  if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
    pause_device_ = alcGetProcAddress(device, "alcDevicePauseSOFT");
    resume_device_ = alcGetProcAddress(device, "alcDeviceResumeSOFT");
  }
  paused_ = false;
  dry_since_ = std::chrono::steady_clock::now();
  return OpenResult::ok;
}

// Called at every count of the queue: a device with nothing queued for kPauseWhenDryMs
// stops mixing (a pause stops the device's own thread, which can take one of its periods,
// so a short gap between two sounds does not pause it).
void AudioOutput::note_queued(int queued) {
  const auto now = std::chrono::steady_clock::now();
  if (queued > 0) {
    dry_since_ = now;
    return;
  }
  if (paused_ || pause_device_ == nullptr || resume_device_ == nullptr || now - dry_since_ < kPauseWhenDryMs) return;
  reinterpret_cast<LPALCDEVICEPAUSESOFT>(pause_device_)(static_cast<ALCdevice*>(device_));
  paused_ = true;
}

void AudioOutput::resume() {
  if (!paused_) return;
  reinterpret_cast<LPALCDEVICERESUMESOFT>(resume_device_)(static_cast<ALCdevice*>(device_));
  paused_ = false;
}

void AudioOutput::make_source() {
  alGenSources(1, &source_);
  // The stream's two channels go to the two outputs as they are, without being panned.
  if (alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) alSourcei(source_, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  alGenBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  free_buffers_.assign(buffers_.begin(), buffers_.end());
  has_source_ = true;
}

int AudioOutput::buffers_in_use() {
  if (context_ == nullptr) return 0;
  if (!has_source_) {
    note_queued(0);
    return 0;
  }
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    free_buffers_.push_back(buffer);
  }
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  note_queued(queued);
  return queued;
}

void AudioOutput::play_block(const std::int16_t* stereo_frames) {
  if (context_ == nullptr) return;
  resume();
  dry_since_ = std::chrono::steady_clock::now();
  if (!has_source_) make_source();
  if (free_buffers_.empty()) buffers_in_use();
  if (free_buffers_.empty()) return;  // the caller keeps fewer than four in use
  const ALuint buffer = free_buffers_.back();
  free_buffers_.pop_back();
  alBufferData(buffer, AL_FORMAT_STEREO16, stereo_frames, kBlockFrames * 2 * sizeof(std::int16_t), kSampleRate);
  alSourceQueueBuffers(source_, 1, &buffer);
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);
}

void AudioOutput::close() {
  if (context_ == nullptr) return;
  if (has_source_) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);  // unqueues every buffer
    alDeleteSources(1, &source_);
    alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    has_source_ = false;
  }
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
  context_ = nullptr;
  device_ = nullptr;
}

}  // namespace platform
