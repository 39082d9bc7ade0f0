/*
 * Turns draw states, vertex batches and filter passes into OpenGL ES 2 calls. setRenderTarget()
 * picks the target and fixes the viewport and the logical size that draw() scales by; textures get
 * their GL objects when first used. Impl remembers the program, blend mode and scissor switch last
 * set, so these GL states must change only through its use(), setBlend() and setScissor(). Screen
 * rows run bottom-up in GL while render textures keep row 0 at the top, so the two paths differ in
 * sign. filterPass() and readPixels() bind other framebuffers and then put the current target
 * back.
 */
#include "platform/gl/GlBackend.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/display/TextureRoot.h"
#include "platform/gl/GlShaders.h"
#include "platform/log/Log.h"

namespace platform {

struct GlBackend::Impl {
  // A location of -1 means the program lacks that uniform; glUniform calls ignore -1, so one
  // struct fits the four programs.
  struct Program {
    GLuint id = 0;
    GLint projection = -1, texture = -1, step = -1, center = -1, angle = -1, samples = -1, strength = -1;
  };
  Program textured, color, blur, radial;
  GLuint vbo = 0, ibo = 0;
  // Current target.
  TextureRoot* target = nullptr;
  float logicalW = 1, logicalH = 1;
  int targetPixelW = 1, targetPixelH = 1;
  // Screen placement.
  int vx = 0, vy = 0, vw = 1, vh = 1, windowH = 1;
  // Cached GL state.
  GLuint boundProgram = 0;
  int blend = -1;  // BlendMode as int, -2 = blending off for filter passes
  bool scissor = false;

  void load(Program& p, const char* fs) {
    std::string err;
    p.id = gl::buildProgram(gl::kVertexShader, fs, err);
    if (!p.id) throw std::runtime_error(err);
    p.projection = glGetUniformLocation(p.id, "uProjection");
    p.texture = glGetUniformLocation(p.id, "uTexture");
    p.step = glGetUniformLocation(p.id, "uStep");
    p.center = glGetUniformLocation(p.id, "uCenter");
    p.angle = glGetUniformLocation(p.id, "uAngle");
    p.samples = glGetUniformLocation(p.id, "uSamples");
    p.strength = glGetUniformLocation(p.id, "uStrength");
  }

  void use(const Program& p, float sx, float sy, float tx, float ty) {
    if (boundProgram != p.id) {
      glUseProgram(p.id);
      boundProgram = p.id;
    }
    glUniform4f(p.projection, sx, sy, tx, ty);
    if (p.texture >= 0) glUniform1i(p.texture, 0);
  }

  // Colours hold their alpha already, so the last case adds the source as it is to what the rest
  // of alpha leaves of the target: 0.5 at alpha 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0.
  void setBlend(int mode) {
    if (mode == blend) return;
    blend = mode;
    if (mode == -2 || mode == static_cast<int>(BlendMode::None)) {
      glDisable(GL_BLEND);
      return;
    }
    glEnable(GL_BLEND);
    if (mode == static_cast<int>(BlendMode::Add)) glBlendFunc(GL_ONE, GL_ONE);
    else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }

  // Makes sure the texture exists on the GPU with its pixels.
  void upload(TextureRoot& t, GlBackend* self) {
    // A texture last used by another backend has names that mean nothing here, so it gets a new
    // one and drops its framebuffer. The -1 in lastSmoothing makes bindTexture() set the filters.
    if (t.owner != self || t.handle == 0) {
      t.owner = self;
      GLuint h = 0;
      glGenTextures(1, &h);
      t.handle = h;
      t.framebuffer = 0;
      t.lastSmoothing = -1;
      glBindTexture(GL_TEXTURE_2D, h);
      // ES 2 samples textures whose sides aren't powers of two only with edge clamping.
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      if (t.isRenderTarget()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.pixelWidth(), t.pixelHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        t.uploaded();
      }
    }
    if (t.needsUpload()) {
      glBindTexture(GL_TEXTURE_2D, t.handle);
      const void* data = t.pixels().empty() ? nullptr : t.pixels().data();
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.pixelWidth(), t.pixelHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
      // ES 2 builds mipmaps only for power-of-two sizes. bindTexture() tests this again before it
      // picks a mipmap filter, as such a filter without its levels would sample black.
      if (t.mipmaps() && t.isPowerOfTwo()) glGenerateMipmap(GL_TEXTURE_2D);
      t.lastSmoothing = -1;
      t.uploaded();
    }
  }

  void bindTexture(TextureRoot& t, TextureSmoothing s) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.handle);
    int want = static_cast<int>(s);
    if (t.lastSmoothing != want) {
      bool mip = t.mipmaps() && t.isPowerOfTwo() && !t.isRenderTarget();
      GLint minF = s == TextureSmoothing::None ? (mip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST)
                                               : (mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, s == TextureSmoothing::None ? GL_NEAREST : GL_LINEAR);
      t.lastSmoothing = want;
    }
  }

  // May leave the texture's new framebuffer bound, so callers bind the one they want afterwards.
  void ensureFramebuffer(TextureRoot& t, GlBackend* self) {
    upload(t, self);
    if (t.framebuffer) return;
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.handle, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      logLine(LogLevel::Error, "gl: render texture framebuffer is incomplete");
    t.framebuffer = fb;
  }

  // glVertexAttribPointer() ties an attribute to the array buffer bound at that moment, so vbo is
  // bound first. Locations 0, 1 and 2 match those buildProgram() fixes, and colour bytes are
  // scaled so that 255 arrives as 1.0.
  void streamGeometry(const Vertex* v, int nv, const std::uint16_t* idx, int ni) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(nv * sizeof(Vertex)), v, GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ni * sizeof(std::uint16_t)), idx, GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
  }

  // GL counts y from the window's bottom: with windowH 1000, vy 20 and vh 900 the screen viewport
  // starts at 1000 - 20 - 900 = 80.
  void applyViewport() {
    if (target) glViewport(0, 0, targetPixelW, targetPixelH);
    else glViewport(vx, windowH - vy - vh, vw, vh);
  }

  void setScissor(bool on, const Rectangle& clip) {
    if (!on) {
      if (scissor) glDisable(GL_SCISSOR_TEST);
      scissor = false;
      return;
    }
    if (!scissor) glEnable(GL_SCISSOR_TEST);
    scissor = true;
    float sx = static_cast<float>(target ? targetPixelW : vw) / logicalW;
    float sy = static_cast<float>(target ? targetPixelH : vh) / logicalH;
    // Rounds outward so partly covered pixels stay in: at scale 2 a clip from 10.3 to 20.2 runs
    // from 20 to 41, 21 pixels wide.
    int x0 = static_cast<int>(std::floor(clip.x * sx)), x1 = static_cast<int>(std::ceil(clip.right() * sx));
    int w = std::max(0, x1 - x0);
    if (target) {
      int y0 = static_cast<int>(std::floor(clip.y * sy)), y1 = static_cast<int>(std::ceil(clip.bottom() * sy));
      glScissor(x0, y0, w, std::max(0, y1 - y0));
    } else {
      int top = static_cast<int>(std::floor(clip.y * sy)), bottom = static_cast<int>(std::ceil(clip.bottom() * sy));
      glScissor(vx + x0, windowH - vy - bottom, w, std::max(0, bottom - top));
    }
  }
};

// Throws std::runtime_error with the compiler's or linker's log if a program can't be built.
GlBackend::GlBackend() : _impl(std::make_unique<Impl>()) {
  _impl->load(_impl->textured, gl::kTexturedFragment);
  _impl->load(_impl->color, gl::kColorFragment);
  _impl->load(_impl->blur, gl::kBlurFragment);
  _impl->load(_impl->radial, gl::kRadialFragment);
  glGenBuffers(1, &_impl->vbo);
  glGenBuffers(1, &_impl->ibo);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DITHER);
}

// Needs the context still current. Textures and their framebuffers aren't deleted here but through
// releaseTexture().
GlBackend::~GlBackend() {
  if (_impl->vbo) glDeleteBuffers(1, &_impl->vbo);
  if (_impl->ibo) glDeleteBuffers(1, &_impl->ibo);
  for (auto* p : {&_impl->textured, &_impl->color, &_impl->blur, &_impl->radial})
    if (p->id) glDeleteProgram(p->id);
}

void GlBackend::setScreenViewport(int x, int y, int w, int h, int windowHeight) {
  _impl->vx = x;
  _impl->vy = y;
  _impl->vw = std::max(1, w);
  _impl->vh = std::max(1, h);
  _impl->windowH = std::max(1, windowHeight);
  if (!_impl->target) _impl->applyViewport();
}

std::string GlBackend::driverInfo() const {
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string("OpenGL ES ") + (v ? v : "?") + " (" + (r ? r : "?") + ")";
}

// Sizes of zero or less become 1, as draw() and setScissor() divide by them. The scissor goes off
// because its box was measured for the previous target.
void GlBackend::setRenderTarget(TextureRoot* target, float w, float h) {
  _stats.targetSwitches++;
  Impl& m = *_impl;
  m.target = target;
  m.logicalW = w > 0 ? w : 1;
  m.logicalH = h > 0 ? h : 1;
  if (target) {
    m.ensureFramebuffer(*target, this);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    m.targetPixelW = target->pixelWidth();
    m.targetPixelH = target->pixelHeight();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  m.applyViewport();
  m.setScissor(false, {});
}

// glClear() obeys the scissor, so that goes off first. The colour is multiplied by alpha: 0xFF8000
// at alpha 0.5 clears to about (0.5, 0.25, 0, 0.5).
void GlBackend::clear(std::uint32_t rgb, float alpha) {
  _impl->setScissor(false, {});
  auto ch = [&](int s) { return static_cast<float>((rgb >> s) & 0xFF) / 255.0f * alpha; };
  glClearColor(ch(16), ch(8), ch(0), alpha);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlBackend::draw(const DrawState& s, const Vertex* v, int nv, const std::uint16_t* idx, int ni) {
  Impl& m = *_impl;
  // Render targets draw upside down so that row 0 of the texture is the top.
  float sx = 2.0f / m.logicalW, sy = (m.target ? 2.0f : -2.0f) / m.logicalH;
  // On an 800 by 600 screen sx is 0.0025 and sy is -1/300, so (0, 0) lands on (-1, 1) and (800,
  // 600) on (1, -1). With a render target y = 0 lands on -1, the texture's first row.
  float tx = -1.0f, ty = m.target ? -1.0f : 1.0f;
  if (s.texture) {
    if (s.texture == m.target) return;  // drawing a target into itself is undefined
    m.upload(*s.texture, this);
    m.use(m.textured, sx, sy, tx, ty);
    m.bindTexture(*s.texture, s.smoothing);
  } else {
    m.use(m.color, sx, sy, tx, ty);
  }
  m.setBlend(static_cast<int>(s.blend == BlendMode::Auto ? BlendMode::Normal : s.blend));
  m.setScissor(s.clipped, s.clip);
  m.streamGeometry(v, nv, idx, ni);
  glDrawElements(GL_TRIANGLES, ni, GL_UNSIGNED_SHORT, nullptr);
  _stats.drawCalls++;
  _stats.vertices += nv;
  _stats.triangles += ni / 3;
}

// src and dst must differ, since reading a texture while drawing into it is undefined. One call
// blurs along one axis, so a blur in both directions takes two calls.
void GlBackend::filterPass(const FilterPass& pass, TextureRoot& src, TextureRoot& dst) {
  Impl& m = *_impl;
  m.ensureFramebuffer(src, this);
  m.ensureFramebuffer(dst, this);
  glBindFramebuffer(GL_FRAMEBUFFER, dst.framebuffer);
  glViewport(0, 0, dst.pixelWidth(), dst.pixelHeight());
  m.setScissor(false, {});
  m.setBlend(-2);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  const Impl::Program& p = pass.kind == FilterPass::Kind::Radial ? m.radial : m.blur;
  // Scale 1 and offset 0 let the quad's corners pass as clip coordinates.
  m.use(p, 1, 1, 0, 0);
  m.bindTexture(src, TextureSmoothing::Bilinear);
  // The step is in texture units: one texel of a source 256 wide is 1/256, and the shader reads up
  // to four steps to each side.
  if (pass.kind == FilterPass::Kind::BlurHorizontal) glUniform2f(p.step, pass.params[0], 0);
  else if (pass.kind == FilterPass::Kind::BlurVertical) glUniform2f(p.step, 0, pass.params[0]);
  else {
    // The centre is given top-down; the texture's v runs the same way.
    glUniform2f(p.center, pass.params[0], pass.params[1]);
    glUniform1f(p.angle, pass.params[2]);
    // With 5 samples the shader's t runs 0, 0.25, 0.5, 0.75, 1; its loop ends at 32 samples.
    glUniform1f(p.samples, pass.params[3]);
    glUniform1f(p.strength, pass.params[4]);
  }
  // v = 0 sits at y = -1, so row 0 of src becomes row 0 of dst.
  const Vertex quad[4] = {
      {-1, -1, 0, 0, 0xFFFFFFFFu}, {1, -1, 1, 0, 0xFFFFFFFFu}, {-1, 1, 0, 1, 0xFFFFFFFFu}, {1, 1, 1, 1, 0xFFFFFFFFu}};
  const std::uint16_t idx[6] = {0, 1, 2, 1, 3, 2};
  m.streamGeometry(quad, 4, idx, 6);
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, nullptr);
  _stats.filterPasses++;
  // Back to the painter's target.
  if (m.target) glBindFramebuffer(GL_FRAMEBUFFER, m.target->framebuffer);
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  m.applyViewport();
}

// Clears the current target if it is this texture, so no pointer to it stays behind; the zeroed
// names make upload() and ensureFramebuffer() create new ones.
void GlBackend::releaseTexture(TextureRoot& t) {
  if (t.framebuffer) {
    GLuint fb = t.framebuffer;
    glDeleteFramebuffers(1, &fb);
  }
  if (t.handle) {
    GLuint h = t.handle;
    glDeleteTextures(1, &h);
  }
  if (_impl->target == &t) {
    _impl->target = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  t.handle = 0;
  t.framebuffer = 0;
}

bool GlBackend::readPixels(TextureRoot* target, int x, int y, int w, int h, std::vector<std::uint8_t>& out) {
  if (w <= 0 || h <= 0) return false;
  Impl& m = *_impl;
  out.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  if (target) {
    if (!target->framebuffer) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());  // row 0 is the top already
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(x, m.windowH - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL's rows go bottom-up on screen.
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends: with h = 5, rows 0 and 4, then 1 and 3; the middle row stays.
    for (int r = 0; r < h / 2; ++r) {
      std::uint8_t* a = out.data() + static_cast<size_t>(r) * row;
      std::uint8_t* b = out.data() + static_cast<size_t>(h - 1 - r) * row;
      std::memcpy(tmp.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, tmp.data(), row);
    }
  }
  if (m.target) glBindFramebuffer(GL_FRAMEBUFFER, m.target->framebuffer);
  else glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

// Program 0 and scissor off are what a new context starts with, so the cache agrees with GL again.
void GlBackend::contextLost() {
  _impl->boundProgram = 0;
  _impl->blend = -1;
  _impl->scissor = false;
}

}  // namespace platform
