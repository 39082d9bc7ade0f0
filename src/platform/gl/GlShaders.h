#pragma once
#include <string>

namespace platform::gl {

// GLSL ES 1.00 sources of the backend's programs.
extern const char* const kVertexShader;
extern const char* const kTexturedFragment;
extern const char* const kColorFragment;
extern const char* const kBlurFragment;
extern const char* const kRadialFragment;

// Compiles and links; returns 0 and fills error on failure.
unsigned int buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace platform::gl
