/*
 * Creates, fills and deletes OpenGL objects, with ownership held by the GlHandle types. The Make
 * functions wrap newly generated names, and the builders for programs, textures and offscreen
 * targets configure them through GL's bound state. A failed build gives an empty handle or false,
 * and the handles delete what was already made. Texture upload and target binding leave their
 * object bound, so callers must not count on earlier bindings surviving.
 */
#include "platform/desktop/GlObjects.h"

#include <vector>

#include "platform/engine/Console.h"

namespace tw::desktop {

// GlHandle takes a deleter for a single name, while these GL calls, except the program's, take a
// count and an array. Reset filters out zero before calling them.
void DeleteGlBuffer(GLuint name) { glDeleteBuffers(1, &name); }
void DeleteGlVertexArray(GLuint name) { glDeleteVertexArrays(1, &name); }
void DeleteGlTexture(GLuint name) { glDeleteTextures(1, &name); }
void DeleteGlProgram(GLuint name) { glDeleteProgram(name); }
void DeleteGlSampler(GLuint name) { glDeleteSamplers(1, &name); }
void DeleteGlFramebuffer(GLuint name) { glDeleteFramebuffers(1, &name); }
void DeleteGlRenderbuffer(GLuint name) { glDeleteRenderbuffers(1, &name); }

namespace {

// One new object name from a glGen* function, owned by its handle.
template <class Handle, class Generate>
Handle Generated(Generate generate) {
    GLuint name = 0;
    // The generator writes one name, which the returned handle then owns.
    generate(1, &name);
    return Handle(name);
}

}  // namespace

GlBuffer MakeGlBuffer() { return Generated<GlBuffer>(glGenBuffers); }
GlVertexArray MakeGlVertexArray() { return Generated<GlVertexArray>(glGenVertexArrays); }
GlTexture MakeGlTexture() { return Generated<GlTexture>(glGenTextures); }
GlFramebuffer MakeGlFramebuffer() { return Generated<GlFramebuffer>(glGenFramebuffers); }
GlRenderbuffer MakeGlRenderbuffer() { return Generated<GlRenderbuffer>(glGenRenderbuffers); }

GlSampler MakeBilinearSampler() {
    // Sampler parameters are set by name, so no texture unit's binding is disturbed. While bound
    // to a unit, a sampler overrides the filtering and wrapping stored in the texture there.
    GlSampler sampler = Generated<GlSampler>(glGenSamplers);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler.Get(), GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return sampler;
}

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing zero. With no log the buffer still holds one zeroed char, so
    // the result is an empty string rather than a read past the end.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns a shader the caller must delete, or 0 after logging the compiler's message.
GLuint Compile(const std::string& what, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    engine::Console::Error("Shader '" + what + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           ") does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram BuildGlProgram(const std::string& what, const char* vertexSource, const char* fragmentSource) {
    GLuint vertex = Compile(what, GL_VERTEX_SHADER, vertexSource);
    // Both stages are compiled before either result is tested, so one run reports the errors of
    // both.
    GLuint fragment = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    if (vertex == 0 || fragment == 0) {
        // Deleting shader 0 does nothing, so the stage that failed needs no separate check.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return {};
    }
    GlProgram program(glCreateProgram());
    glAttachShader(program.Get(), vertex);
    glAttachShader(program.Get(), fragment);
    glLinkProgram(program.Get());
    // An attached shader is only marked for deletion here; it goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        engine::Console::Error("Shader '" + what + "' does not link: " + InfoLog(program.Get(), true));
        // The local handle deletes the unlinked program on return, after its log has been read.
        return {};
    }
    return program;
}

GlTexture UploadRgbaTexture(const void* pixels, int width, int height, Filtering filtering) {
    GlTexture texture = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    // Unpack alignment is context-wide state, so it is set before each upload. RGBA8 rows suit 4:
    // a row 3 pixels wide is 12 bytes and needs no padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Null pixels reserve storage with undefined contents, which is how GlTarget gets its colour
    // texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The smaller levels are computed from level 0, so this has to follow the upload.
    if (filtering == Filtering::Mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    // GL's default minifying filter expects mipmaps; without this setting a texture with only
    // level 0 would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    filtering == Filtering::Mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Reuses the framebuffer while size and depth choice stay the same, otherwise rebuilds it. Neither
// path clears the target or sets the viewport.
bool GlTarget::Bind(int newWidth, int newHeight, bool withDepth) {
    if (!framebuffer || newWidth != width || newHeight != height || withDepth != hasDepth) {
        width = newWidth;
        height = newHeight;
        hasDepth = withDepth;
        // Assigning a new handle deletes the old object, here and for the colour texture below.
        framebuffer = MakeGlFramebuffer();
        colour = UploadRgbaTexture(nullptr, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.Get(), 0);
        // Drops the old depth buffer even when the new target has none.
        depth.Reset();
        if (withDepth) {
            depth = MakeGlRenderbuffer();
            glBindRenderbuffer(GL_RENDERBUFFER, depth.Get());
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth.Get());
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // The new size is already stored, so only the empty framebuffer makes the next call
            // with the same arguments try again.
            framebuffer.Reset();
            return false;
        }
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Get());
    return true;
}

}  // namespace tw::desktop
