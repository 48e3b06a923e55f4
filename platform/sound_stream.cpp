// PLACEHOLDER until the stream lands: sound is dropped.
#include "platform/sound_stream.h"

namespace platform {

void SoundStream::queue_sound_samples(const Samples&) {}
double SoundStream::pending_seconds() const { return 0; }
void SoundStream::service() {}
bool SoundStream::fresh() const { return true; }

}  // namespace platform
