// Owning handles for OpenGL objects (buffers, vertex arrays, textures, shader programs): moved,
// never copied, deleted with their owner. Only while the window's GL context is current (main thread).
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <utility>

namespace tw::desktop {

template <void (*Delete)(GLuint)>
class GlHandle {
public:
    GlHandle() = default;
    explicit GlHandle(GLuint name) : name(name) {}
    GlHandle(GlHandle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    ~GlHandle() { Reset(); }

    GLuint Get() const { return name; }
    explicit operator bool() const { return name != 0; }
    void Reset() {
        if (name != 0) Delete(name);
        name = 0;
    }

private:
    GLuint name = 0;
};

void DeleteGlBuffer(GLuint name);
void DeleteGlVertexArray(GLuint name);
void DeleteGlTexture(GLuint name);
void DeleteGlProgram(GLuint name);
void DeleteGlSampler(GLuint name);
void DeleteGlFramebuffer(GLuint name);
void DeleteGlRenderbuffer(GLuint name);

using GlBuffer = GlHandle<DeleteGlBuffer>;
using GlVertexArray = GlHandle<DeleteGlVertexArray>;
using GlTexture = GlHandle<DeleteGlTexture>;
using GlProgram = GlHandle<DeleteGlProgram>;
using GlSampler = GlHandle<DeleteGlSampler>;
using GlFramebuffer = GlHandle<DeleteGlFramebuffer>;
using GlRenderbuffer = GlHandle<DeleteGlRenderbuffer>;

GlBuffer MakeGlBuffer();
GlVertexArray MakeGlVertexArray();
GlTexture MakeGlTexture();
// Linear filtering from the picture itself, edge-clamped: bound over a mipmapped texture drawn at or
// above its size, where the mipmaps add nothing but their cost.
GlSampler MakeBilinearSampler();
GlFramebuffer MakeGlFramebuffer();
GlRenderbuffer MakeGlRenderbuffer();

// Compiles and links a vertex and a fragment shader; an empty handle (with a logged error giving the
// compiler's message) when either fails. `what` names the program in that message.
GlProgram BuildGlProgram(const std::string& what, const char* vertexSource, const char* fragmentSource);

// Uploads tightly packed RGBA8 pixels (top row first) into a new linear-filtered, edge-clamped
// texture; mipmapped ones stay smooth when a picture is drawn far smaller than it is (the stage).
enum class Filtering { Linear, Mipmapped };
GlTexture UploadRgbaTexture(const void* pixels, int width, int height,
                            Filtering filtering = Filtering::Linear);

// An offscreen drawing target: a colour texture, with a depth and stencil buffer when asked for,
// made again when its size changes.
class GlTarget {
public:
    // Binds the target for drawing at this size; false (the window's framebuffer bound) when the
    // driver can't make it.
    bool Bind(int width, int height, bool withDepth);
    GLuint Framebuffer() const { return framebuffer.Get(); }
    GLuint Colour() const { return colour.Get(); }

private:
    GlFramebuffer framebuffer;
    GlTexture colour;
    GlRenderbuffer depth;
    int width = 0, height = 0;
    bool hasDepth = false;
};

}  // namespace tw::desktop
