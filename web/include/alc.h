// The front end includes OpenAL's headers by their bare names; emscripten keeps them under AL/.
#pragma once

#include <AL/alc.h>
