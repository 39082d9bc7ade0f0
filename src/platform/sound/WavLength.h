#pragma once
#include <string_view>

namespace platform {

// Length in milliseconds of a RIFF/WAVE file's audio, from its header; a
// negative value when the bytes are not a WAVE file we can measure.
double wavLengthMs(std::string_view bytes);

}  // namespace platform
