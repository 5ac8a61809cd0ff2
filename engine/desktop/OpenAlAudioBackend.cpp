// The OpenAL device, buffers made from clips' samples, and pooled sources.
#include "engine/desktop/OpenAlAudioBackend.hpp"

#include <al.h>
#include <alc.h>
#include <fmt/format.h>

#include "engine/audio/Audio.hpp"
#include "engine/audio/RecordingAudioBackend.hpp"
#include "engine/base/Log.hpp"
#include "engine/scene/World.hpp"

namespace Waystrike::Engine {

// The context depends on the device, so a failure at the second step undoes things in reverse
// order. On success the new object owns both, and its destructor closes them.
std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& device, std::string& error) {
  ALCdevice* opened = alcOpenDevice(device.empty() ? nullptr : device.c_str());
  if (opened == nullptr) {
    error = device.empty() ? std::string("no default sound device") : fmt::format("no sound device \"{}\"", device);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(opened, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    // The device's name is read before alcCloseDevice, after which the handle is no longer valid.
    error = fmt::format("the sound device \"{}\" refused a context", alcGetString(opened, ALC_DEVICE_SPECIFIER));
    if (context != nullptr) alcDestroyContext(context);
    alcCloseDevice(opened);
    return nullptr;
  }
  alListenerf(AL_GAIN, 1);
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(opened, context));
}

bool OpenAlAudioBackend::Install(World& world, const std::string& device) {
  std::string error;
  std::unique_ptr<OpenAlAudioBackend> backend = Open(device, error);
  Audio& audio = world.Extension<Audio>();
  if (backend == nullptr) {
    Log::Warning("desktop: {}; sounds are recorded but not heard", error);
    // A recording backend already in place is kept; a new one is made only when there is none.
    if (audio.Recording() == nullptr) audio.SetBackend(std::make_unique<RecordingAudioBackend>(world.GetTime()));
    return false;
  }
  audio.SetBackend(std::move(backend));
  return true;
}

// The order matters. Release detaches each voice's buffer and moves its source to idleSources_, so
// one call deletes all the sources, and OpenAL refuses to delete a buffer that is still attached.
// The context stops being current before it is destroyed, and the device closes last.
OpenAlAudioBackend::~OpenAlAudioBackend() {
  while (!voices_.empty()) Release(voices_.begin());
  alDeleteSources(static_cast<ALsizei>(idleSources_.size()), idleSources_.data());
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.second);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Gives 0 for a clip that cannot play. That 0 is cached too, so the error is logged once a clip
// and not at every start.
std::uint32_t OpenAlAudioBackend::BufferFor(const AssetRef<AudioClip>& clip) {
  if (const auto found = buffers_.find(clip.get()); found != buffers_.end()) return found->second.second;
  ALuint buffer = 0;
  const std::vector<std::int16_t>& samples = clip->Samples();
  const int channels = clip->Channels();
  if ((channels == 1 || channels == 2) && !samples.empty()) {
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), clip->SampleRate());
  } else {
    Log::Error("desktop: sound \"{}\" has {} channels and {} samples; only mono and stereo sounds with samples play",
               clip->name, channels, samples.size());
  }
  buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
  return buffer;
}

// A new source is made only when none is idle, so the pool grows with the largest number of voices
// held at once.
std::uint32_t OpenAlAudioBackend::TakeSource() {
  ALuint source = 0;
  if (idleSources_.empty()) {
    alGenSources(1, &source);
  } else {
    source = idleSources_.back();
    idleSources_.pop_back();
  }
  // Every sound is heard as it is, not placed in space.
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0, 0, 0);
  return source;
}

// An id is handed out even when nothing can be heard. It has no entry in voices_, so Update and
// Stop ignore it and IsPlaying gives false.
AudioBackend::VoiceId OpenAlAudioBackend::Start(const VoiceStart& start) {
  const VoiceId id = nextId_++;
  const ALuint buffer = start.clip != nullptr ? BufferFor(start.clip) : 0;
  if (buffer == 0) return id;  // never playing
  Voice voice{TakeSource(), false};
  alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(voice.source, AL_LOOPING, start.loop ? AL_TRUE : AL_FALSE);
  alSourcef(voice.source, AL_GAIN, start.volume);
  // Playing comes before ApplyPitch because OpenAL pauses only a source that is playing, and a
  // voice may start at pitch 0. A pooled source may still carry an earlier voice's pitch, which
  // ApplyPitch replaces before this voice is heard at a pitch above 0.
  alSourcePlay(voice.source);
  ApplyPitch(voice, start.pitch);
  voices_.emplace(id, voice);
  return id;
}

// OpenAL has no pitch of 0 or below; such a voice holds where it is until its pitch returns.
void OpenAlAudioBackend::ApplyPitch(Voice& voice, float pitch) {
  if (pitch > 0) alSourcef(voice.source, AL_PITCH, pitch);
  // Goes on only when the pitch crosses zero: 1 to 0 pauses, 0 to 0.5 resumes, and 1 to 2 returns
  // here, since playing a source that already plays would restart it.
  if ((pitch <= 0) == voice.paused) return;
  voice.paused = pitch <= 0;
  (voice.paused ? alSourcePause : alSourcePlay)(voice.source);
}

void OpenAlAudioBackend::Update(VoiceId id, float volume, float pitch) {
  const auto found = voices_.find(id);
  if (found == voices_.end()) return;
  alSourcef(found->second.source, AL_GAIN, volume);
  ApplyPitch(found->second, pitch);
}

void OpenAlAudioBackend::Stop(VoiceId id) {
  if (const auto found = voices_.find(id); found != voices_.end()) Release(found);
}

bool OpenAlAudioBackend::IsPlaying(VoiceId id) const {
  const auto found = voices_.find(id);
  if (found == voices_.end()) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(found->second.source, AL_SOURCE_STATE, &state);
  // A held voice counts as playing; otherwise Advance would release it and it could never resume.
  return state == AL_PLAYING || found->second.paused;
}

void OpenAlAudioBackend::Advance(float realSeconds) {
  (void)realSeconds;  // the device keeps its own time
  for (auto voice = voices_.begin(); voice != voices_.end();) {
    // Release erases the entry and so invalidates its iterator, which is why the next one is taken
    // first.
    const auto next = std::next(voice);
    if (!IsPlaying(voice->first)) Release(voice);
    voice = next;
  }
}

void OpenAlAudioBackend::Release(std::map<VoiceId, Voice>::iterator voice) {
  alSourceStop(voice->second.source);
  // OpenAL lets a source change its buffer only when it is not playing or paused, hence the stop
  // before this.
  alSourcei(voice->second.source, AL_BUFFER, 0);
  idleSources_.push_back(voice->second.source);
  voices_.erase(voice);
}

}  // namespace Waystrike::Engine
