// The browser build's <xmp.h>: libxmp's header includes <emscripten.h> inside its extern "C"
// block when built with Emscripten, where that header's C++ templates cannot be; included
// first, out here, its guard keeps it out of there.
#pragma once

#include <emscripten.h>
#include_next <xmp.h>
