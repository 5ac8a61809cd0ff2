/*
 * Registers a marker component that describes no fields or operations.
 */
#include "engine/audio/AudioListener.hpp"

namespace Waystrike::Engine {

void AudioListener::Describe(TypeBuilder<AudioListener>&) {}

WAYSTRIKE_REGISTER(AudioListener)

}  // namespace Waystrike::Engine
