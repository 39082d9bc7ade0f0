/*
 * Holds the GLSL sources of the drawing and filter programs and builds a program from a vertex and
 * a fragment source. One vertex shader feeds the fragment shaders, which read the varyings it
 * writes. buildProgram() compiles both stages, ties the attributes to fixed locations and links; a
 * failed compile or link frees what was made, fills error and returns 0. It needs a current GL
 * context.
 */
#include "platform/gl/GlShaders.h"

#include <GLES2/gl2.h>

#include <vector>

namespace platform::gl {

// uProjection scales by xy and then shifts by zw: x = 400 with a scale of 0.0025 and a shift of -1
// gives 0, the middle.
const char* const kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aTexCoord;
attribute vec4 aColor;
uniform vec4 uProjection;  // clip = position * xy + zw
varying vec2 vTexCoord;
varying vec4 vColor;
void main() {
  gl_Position = vec4(aPosition * uProjection.xy + uProjection.zw, 0.0, 1.0);
  vTexCoord = aTexCoord;
  vColor = aColor;
}
)";

// vColor scales colour and alpha alike, so with premultiplied texels half opacity is (0.5, 0.5,
// 0.5, 0.5), not a lower alpha alone.
const char* const kTexturedFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vTexCoord;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTexture, vTexCoord) * vColor; }
)";

// Has no uTexture, so GlBackend finds location -1 for it and sets no sampler.
const char* const kColorFragment = R"(
precision mediump float;
varying vec4 vColor;
void main() { gl_FragColor = vColor; }
)";

// Nine taps of a Gaussian, `uStep` apart (texture units) in one direction.
const char* const kBlurFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uStep;
varying vec2 vTexCoord;
void main() {
  vec4 sum = texture2D(uTexture, vTexCoord) * 0.2270270270;
  sum += texture2D(uTexture, vTexCoord + uStep * 1.0) * 0.1945945946;
  sum += texture2D(uTexture, vTexCoord - uStep * 1.0) * 0.1945945946;
  sum += texture2D(uTexture, vTexCoord + uStep * 2.0) * 0.1216216216;
  sum += texture2D(uTexture, vTexCoord - uStep * 2.0) * 0.1216216216;
  sum += texture2D(uTexture, vTexCoord + uStep * 3.0) * 0.0540540541;
  sum += texture2D(uTexture, vTexCoord - uStep * 3.0) * 0.0540540541;
  sum += texture2D(uTexture, vTexCoord + uStep * 4.0) * 0.0162162162;
  sum += texture2D(uTexture, vTexCoord - uStep * 4.0) * 0.0162162162;
  gl_FragColor = sum;
}
)";

// Samples along the line to the centre, turning by up to uAngle.
const char* const kRadialFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec2 uCenter;
uniform float uAngle;
uniform float uSamples;
uniform float uStrength;
varying vec2 vTexCoord;
void main() {
  vec2 d = vTexCoord - uCenter;
  vec4 sum = vec4(0.0);
  float n = 0.0;
  for (int i = 0; i < 32; i++) {
    float fi = float(i);
    if (fi >= uSamples) break;
    float t = uSamples > 1.0 ? fi / (uSamples - 1.0) : 0.0;
    float a = uAngle * t;
    float k = 1.0 - uStrength * t;
    vec2 r = vec2(d.x * cos(a) - d.y * sin(a), d.x * sin(a) + d.y * cos(a)) * k;
    sum += texture2D(uTexture, clamp(uCenter + r, 0.0, 1.0));
    n += 1.0;
  }
  gl_FragColor = sum / max(n, 1.0);
}
)";

namespace {
GLuint compile(GLenum type, const char* src, std::string& error) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The length counts the closing NUL and may be 0; at least one zeroed char keeps log.data() a
    // valid string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string("shader: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

unsigned int buildProgram(const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  // Locations take effect only at linking, so they are bound before glLinkProgram(); the backend's
  // vertex setup relies on 0, 1 and 2.
  glBindAttribLocation(p, 0, "aPosition");
  glBindAttribLocation(p, 1, "aTexCoord");
  glBindAttribLocation(p, 2, "aColor");
  glLinkProgram(p);
  // Attached shaders are only marked for deletion here and go when the program is deleted.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    // A longer log is cut to 1023 characters and the closing NUL.
    char log[1024] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace platform::gl
