/*
 * Turns the scene's cameras, light and mesh renderers into a picture with OpenGL, redrawing as
 * little as it can. Prepare gathers one view per camera and writes what it gathered into a byte
 * signature; Submit then draws that gathered frame, so Prepare has to come first. With the fast
 * paths on, the stage is drawn at a reduced size into its own target and stretched over the
 * drawable. Comparing signatures lets Submit stretch an unchanged stage again, or copy back what
 * the cameras before the last one drew.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/desktop/PrimitiveMeshes.h"
#include "platform/desktop/TextureCache.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/RenderSettings.h"

namespace tw::desktop {

namespace {

// Per pixel: the normal and the eye distance are interpolated and the light and fog worked out for
// every pixel. Per vertex (PER_VERTEX): worked out at the corners and interpolated, which on these
// flat-faced, finely cut shapes looks the same for a fraction of the work of a software renderer.
constexpr const char* kLightingUniforms = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogParameters;  // start, end, density
uniform vec3 uCameraPosition;
)";

// Fog mode 1 is linear: start 10, end 30 and distance 15 give 0.25, and the 1e-4 floor avoids
// dividing by zero when start equals end. Mode 2 is exponential: density 0.1 at distance 10 gives
// about 0.63. Other modes leave the fog at 0. The light direction points the way the light
// travels, hence its negation. The fragment shader repeats these formulas for the per-pixel case,
// so the two must change together.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec2 vUv;
#ifdef PER_VERTEX
out vec3 vLight;
out float vFog;
#else
out vec3 vWorld;
out vec3 vNormal;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
    gl_Position = uViewProjection * world;
#ifdef PER_VERTEX
    vec3 normal = normalize(uNormalMatrix * aNormal);
    if (dot(normal, uCameraPosition - world.xyz) < 0.0) normal = -normal;
    vLight = uAmbient + uLightColour * max(dot(normal, -uLightDirection), 0.0);
    float distance = length(world.xyz - uCameraPosition);
    vFog = 0.0;
    if (uFogMode == 1) vFog = clamp((distance - uFogParameters.x) / max(uFogParameters.y - uFogParameters.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) vFog = 1.0 - exp(-uFogParameters.z * distance);
#else
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#endif
}
)";

// Fog changes the colour but not the alpha, so a see-through shape stays as see-through at a
// distance. UNTEXTURED has an effect only in the PER_VERTEX half; the per-pixel half relies on
// uTextured alone.
constexpr const char* kFragmentShader = R"(
in vec2 vUv;
uniform vec4 uColour;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uFogColour;
out vec4 fragColour;
#ifdef PER_VERTEX
in vec3 vLight;
in float vFog;
void main() {
    vec4 albedo = uColour;
#ifndef UNTEXTURED
    if (uTextured) albedo *= texture(uTexture, vUv);
#endif
    fragColour = vec4(mix(albedo.rgb * vLight, uFogColour, vFog), albedo.a);
}
#else
in vec3 vWorld;
in vec3 vNormal;
void main() {
    vec4 albedo = uColour;
    if (uTextured) albedo *= texture(uTexture, vUv);
    // The side seen is lit: a normal pointing away from the eye belongs to the far side of an open
    // shape. Winding is not used, as the view's mirrored z turns it over and meshes differ in it.
    vec3 normal = normalize(vNormal);
    if (dot(normal, uCameraPosition - vWorld) < 0.0) normal = -normal;
    float diffuse = max(dot(normal, -uLightDirection), 0.0);
    vec3 colour = albedo.rgb * (uAmbient + uLightColour * diffuse);
    float distance = length(vWorld - uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((distance - uFogParameters.x) / max(uFogParameters.y - uFogParameters.x, 1e-4), 0.0, 1.0);
    else if (uFogMode == 2) fog = 1.0 - exp(-uFogParameters.z * distance);
    fragColour = vec4(mix(colour, uFogColour, fog), albedo.a);
}
#endif
)";

// The stencil, never used, is cleared with the depth it shares a buffer with: cleared alone, the
// depth costs a software renderer a read and a write of every pixel to keep the stencil's bits.
constexpr GLbitfield kDepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;

// The bytes of plain values, appended: a frame's signature, compared whole with the last one's.
template <class T>
void Put(std::string& signature, const T& value) {
    // Raw bytes identify a value only when it owns nothing elsewhere; a string or vector would put
    // in its pointers instead of its contents.
    static_assert(std::is_trivially_copyable_v<T>);
    signature.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Read right to left: a point is scaled, then turned, then moved. The glm quaternion constructor
// takes w first.
glm::mat4 LocalMatrix(const engine::Transform& transform) {
    const engine::Vec3& p = transform.LocalPosition();
    const engine::Quat& q = transform.LocalRotation();
    const engine::Vec3& s = transform.LocalScale();
    return glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) * glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
}

// Climbs to the root by recursion, so a parent's movement, turn and scale carry over to its
// children. Nothing is cached: the chain is walked again for each renderer in each view.
glm::mat4 WorldMatrix(const engine::GameObject& object) {
    glm::mat4 local = LocalMatrix(object.GetTransform());
    return object.Parent() ? WorldMatrix(*object.Parent()) * local : local;
}

glm::vec3 ToGlm(engine::Colour colour) { return {colour.r, colour.g, colour.b}; }

// The range is checked before the shift, because shifting an int by 32 or more, or by a negative
// count, is undefined. Layer 5 is seen with a mask of 32, not with a mask of 16.
bool InMask(int cullingMask, int layer) {
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0;
}

// How many drawable pixels a unit shape placed by `model` reaches from its centre at most (its
// widest half-axis, projected at its centre's distance); unbounded at or behind the eye.
float PixelRadius(const glm::mat4& model, const CameraView& camera) {
    // The first three columns of the matrix hold the scaled axes, so half the longest is the
    // reach: a scale of (2, 1, 1) gives a radius of 1.
    const float radius = 0.5f * std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
    const glm::vec4 centre = camera.projection * camera.view * model[3];
    if (centre.w <= 1e-4f) return std::numeric_limits<float>::infinity();
    const float across = std::max(std::abs(camera.projection[0][0]) * camera.viewport.width,
                                  std::abs(camera.projection[1][1]) * camera.viewport.height);
    // The half is there because clip space spans 2 units across the viewport. With radius 1, a
    // projection factor of 1.5, 800 pixels of height and w = 12, across is 1200 and the result 50
    // pixels.
    return radius * across * 0.5f / centre.w;
}

std::vector<engine::Camera*> CamerasByDepth(engine::Engine& engine) {
    std::vector<engine::Camera*> cameras = engine.FindObjectsOfType<engine::Camera>();
    // Stable, so cameras of equal depth keep the order they were found in. The order decides which
    // camera draws over which, and who gives the background and the sky.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace

// Borrows its mesh and texture, so an item is good only from the Prepare that gathered it to the
// next one.
struct SceneRenderer::DrawItem {
    const GpuMesh* mesh;
    const TextureInfo* texture;  // null: the colour alone
    engine::Colour colour;
    glm::mat4 model;
    float depth;  // distance from the eye, for sorting see-through shapes
};

struct SceneRenderer::View {
    CameraView camera;
    std::vector<DrawItem> opaque, seeThrough;
};

// What Prepare hands to Submit. The defaults are what remains when there is no light: a black
// light colour, so that only the ambient light shows.
struct SceneRenderer::Frame {
    int width = 0, height = 0;
    engine::Colour background;
    std::vector<View> views;
    std::optional<engine::RenderSettings::Sky> sky;  // drawn by the first camera
    glm::vec3 lightDirection{0, -1, 0}, lightColour{0}, ambient{0}, fogColour{0};
    int fogMode = 0;
    glm::vec3 fogParameters{0};
    std::vector<std::size_t> signatureAfterView;  // its length once each view is put in
};

// Compiles one variant of the shader pair. When that fails the result has an empty program, which
// Submit tests before choosing the per-vertex variants.
SceneRenderer::Shading SceneRenderer::BuildShading(bool perVertex, bool textured) {
    // The version line has to come before the defines and the shader text, as GLSL allows only
    // comments and white space ahead of it.
    const std::string header = std::string("#version 330 core\n") +
                               (perVertex ? "#define PER_VERTEX\n" : "") +
                               (textured ? "" : "#define UNTEXTURED\n") + kLightingUniforms;
    Shading shading;
    shading.program = BuildGlProgram(!perVertex ? "scene"
                                     : textured ? "scene (per vertex)"
                                                : "scene (per vertex, plain colour)",
                                     (header + kVertexShader).c_str(), (header + kFragmentShader).c_str());
    if (!shading.program) return shading;
    auto at = [&shading](const char* name) { return glGetUniformLocation(shading.program.Get(), name); };
    // Filled by position, so this order must match the fields of Uniforms. A uniform the variant
    // doesn't use gets location -1, which glUniform calls ignore; that is why the same setters
    // serve all the variants.
    shading.uniforms = {
        at("uModel"),     at("uViewProjection"), at("uNormalMatrix"),  at("uColour"),  at("uTextured"),
        at("uTexture"),   at("uLightDirection"), at("uLightColour"),   at("uAmbient"), at("uFogMode"),
        at("uFogColour"), at("uFogParameters"),  at("uCameraPosition")};
    return shading;
}

// Needs a current GL context, since the programs are built here. The last two numbers of each
// round shape are the pixel radii up to which its coarse and middle meshes serve.
SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures(textures),
      plain(BuildShading(false, true)),
      perVertex(BuildShading(true, true)),
      perVertexUntextured(BuildShading(true, false)),
      box(MakeBoxMesh()),
      sphere{GpuMesh(MakeSphereMesh(10, 6)), GpuMesh(MakeSphereMesh(16, 10)), GpuMesh(MakeSphereMesh()), 10,
             24},
      cylinder{GpuMesh(MakeCylinderMesh(12)), GpuMesh(MakeCylinderMesh(16)), GpuMesh(MakeCylinderMesh()), 10,
               26} {}

const GpuMesh& SceneRenderer::RoundShape::For(float pixelRadius) const {
    return pixelRadius <= coarseUpTo ? coarse : pixelRadius <= middleUpTo ? middle : fine;
}

// Defined here because destroying the gathered frame needs the full definition of Frame, which
// only this source file has.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Prepare(engine::Engine& engine, int drawableWidth, int drawableHeight) {
    // The old frame goes first, as its items may point at meshes that the next call drops.
    gathered = std::make_unique<Frame>();
    DropExpiredMeshes();
    Frame& frame = *gathered;
    frame.width = drawableWidth;
    frame.height = drawableHeight;
    std::vector<engine::Camera*> cameras = CamerasByDepth(engine);
    // The camera of lowest depth gives the background; with no camera, a default-constructed one
    // does.
    frame.background =
        cameras.empty() ? engine::Camera().backgroundColour : cameras.front()->backgroundColour;
    std::string& signature = gatheredSignature;
    signature.clear();
    Put(signature, fastPaths);
    Put(signature, drawableWidth);
    Put(signature, drawableHeight);
    Put(signature, frame.background);
    // Leaves the frame without views, which Submit answers by only clearing to the background. The
    // signature is already valid for that case.
    if (!Ready() || cameras.empty()) return;

    std::vector<engine::MeshRenderer*> found = engine.FindObjectsOfType<engine::MeshRenderer>();
    std::vector<const engine::MeshRenderer*> renderers(found.begin(), found.end());
    engine::RenderSettings defaults;
    const engine::RenderSettings* settings = engine.FindObjectOfType<engine::RenderSettings>();
    // Without a settings object in the scene the defaults apply, so the code below needs no null
    // checks.
    if (!settings) settings = &defaults;
    if (const auto* light = engine.FindObjectOfType<engine::Light>()) {
        engine::Vec3 forward = light->GetTransform().Forward().Normalized();
        frame.lightDirection = {forward.x, forward.y, forward.z};
        frame.lightColour = ToGlm(light->colour) * light->intensity;
    }
    frame.ambient = ToGlm(settings->ambient) * settings->ambientIntensity;
    frame.fogMode = static_cast<int>(settings->fogMode);
    frame.fogColour = ToGlm(settings->fogColour);
    frame.fogParameters = {settings->fogStart, settings->fogEnd, settings->fogDensity};
    frame.sky = settings->sky;
    Put(signature, frame.lightDirection);
    Put(signature, frame.lightColour);
    Put(signature, frame.ambient);
    Put(signature, frame.fogMode);
    Put(signature, frame.fogColour);
    Put(signature, frame.fogParameters);
    // The flag goes in before the value so that having no sky and having one give different bytes.
    Put(signature, frame.sky.has_value());
    if (frame.sky) Put(signature, *frame.sky);
    Put(signature, meshUploads);
    Put(signature, textures.Generation());
    frame.views.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        GatherView(CameraView::Of(*cameras[i]), renderers, frame.views[i]);
        const View& view = frame.views[i];
        Put(signature, view.camera);
        for (const std::vector<DrawItem>* pass : {&view.opaque, &view.seeThrough}) {
            // The sizes mark where each pass ends, so a shape moving from the opaque to the
            // see-through list changes the signature even if its own bytes stay the same.
            Put(signature, pass->size());
            for (const DrawItem& item : *pass) {
                Put(signature, item.mesh);
                // GL never hands out 0 as a texture name, so 0 can stand for no texture.
                Put(signature, item.texture ? item.texture->name : 0u);
                Put(signature, item.colour);
                Put(signature, item.model);
            }
        }
        frame.signatureAfterView.push_back(signature.size());
    }
}

// False before the first Prepare. It is also false after SubmitBackgroundOnly, whose empty
// signature can't equal a gathered one, as Prepare puts in at least the size and background.
bool SceneRenderer::SameAsSubmitted() const { return gathered && gatheredSignature == submittedSignature; }

void SceneRenderer::SubmitBackgroundOnly() {
    lastDrawCount = 0;
    submittedSignature.clear();  // the stage is not on screen
    stageHolds = false;
    // The earlier cameras' views must be seen unchanged in two frames again before a new copy is
    // kept. A copy already kept stays usable.
    lastUnderLastView.clear();
    ClearDrawable();
}

// Clears whichever framebuffer is bound. The scissor test has to be off, because glClear honours
// it; the viewport doesn't limit a clear, so the zero size used before the first Prepare does no
// harm.
void SceneRenderer::ClearDrawable() {
    const engine::Colour background = gathered ? gathered->background : engine::Camera().backgroundColour;
    const int width = gathered ? gathered->width : 0, height = gathered ? gathered->height : 0;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);  // the window has no depth buffer
}

void SceneRenderer::Draw(engine::Engine& engine, int drawableWidth, int drawableHeight) {
    Prepare(engine, drawableWidth, drawableHeight);
    Submit();
}

// Returns true when the overlay was handed to the stretch along with the stage. On false the
// overlay was not used, and only the stage or the background has been drawn.
bool SceneRenderer::Submit(GLuint overlay, const TileMask* overlayTiles) {
    if (!gathered) return false;
    const Frame& frame = *gathered;
    const int width = frame.width, height = frame.height;
    const int smallWidth = static_cast<int>(std::lround(static_cast<float>(width) * kStageScale));
    const int smallHeight = static_cast<int>(std::lround(static_cast<float>(height) * kStageScale));
    const bool wantSmall =
        !frame.views.empty() && fastPaths && stretch.Ready() && smallWidth > 0 && smallHeight > 0;
    // The target can be reused only if it holds a finished small stage, which stageHolds records;
    // an equal signature alone could also follow a full-size drawing.
    if (wantSmall && stageHolds && gatheredSignature == submittedSignature) {
        // Nothing on the stage moved: only what lies over it changed.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        stretch.Draw(stageTarget.Colour(), overlay, overlayTiles);
        return true;
    }
    lastDrawCount = 0;
    submittedSignature = gatheredSignature;
    // The window has no depth buffer (a software renderer pays for an unused one every frame): the
    // stage is drawn into a picture of its own, the smaller one stretched over the drawable, the
    // full-size one copied. That picture's own clear is the background.
    const bool offscreen = !frame.views.empty() && stageTarget.Bind(wantSmall ? smallWidth : width,
                                                                    wantSmall ? smallHeight : height, true);
    // If the target could not be bound, the frame is drawn straight into the drawable at full
    // size, so every later step must ask for small and not wantSmall.
    const bool small = wantSmall && offscreen;
    stageHolds = small;
    const engine::Colour& background = frame.background;
    // GL keeps this colour until the first view's clear further down.
    glClearColor(background.r, background.g, background.b, 1);
    if (!offscreen) ClearDrawable();
    if (frame.views.empty()) return false;
    // Where only the last camera's view changes (the home screen's astronaut before a still sky and
    // planets), what the others drew is kept once it stood still for a frame and copied back.
    const std::size_t views = frame.views.size();
    // The signature's start, up to the end of the last view but one, covers the size, the lighting
    // and the views of the earlier cameras. With three views that is the length stored at index 1.
    const std::string_view underLast =
        small && views >= 2
            ? std::string_view(gatheredSignature).substr(0, frame.signatureAfterView[views - 2])
            : std::string_view();
    // For an unchanged start, the first frame only remembers it, the second draws the earlier
    // views and keeps a copy, and from the third on the copy is restored. A start that changes
    // each frame thus never costs a copy.
    const bool restore = !underLast.empty() && underLast == keptUnderLastView;
    const bool keep = !underLast.empty() && !restore && underLast == lastUnderLastView;
    lastUnderLastView = underLast;
    if (restore) {
        CopyPicture(underLastView.Framebuffer(), stageTarget.Framebuffer(), smallWidth, smallHeight);
        // Counts the restored shapes as if drawn, so the total doesn't depend on the shortcut.
        lastDrawCount = shapesUnderLastView;
    }
    const float scale = small ? kStageScale : 1;
    // Both per-vertex programs must have been built; otherwise the per-pixel one serves textured
    // and plain shapes alike.
    const bool cheaper = fastPaths && perVertex.program && perVertexUntextured.program;
    const Shading& shading = cheaper ? perVertex : plain;
    const Shading& untextured = cheaper ? perVertexUntextured : plain;
    // Uniforms stay with their program, so the lighting is set once per frame here and DrawView
    // adds only what differs between cameras and shapes.
    for (const Shading* each : {&untextured, &shading}) {
        glUseProgram(each->program.Get());
        SetLighting(*each);
    }
    // After a restore only the last view is drawn. It has an index of at least 1, so its clear
    // below leaves the restored colours alone.
    for (std::size_t i = restore ? views - 1 : 0; i < views; ++i) {
        // Copied at this point because the target now holds all the earlier views and nothing of
        // the last one.
        if (keep && i == views - 1) {
            glDisable(GL_SCISSOR_TEST);
            if (underLastView.Bind(smallWidth, smallHeight, false)) {
                CopyPicture(stageTarget.Framebuffer(), underLastView.Framebuffer(), smallWidth, smallHeight);
                keptUnderLastView = underLast;
                shapesUnderLastView = lastDrawCount;
            } else {
                // Forgets the signature so that a picture that was not written is never restored.
                keptUnderLastView.clear();
            }
            // Binding the other target redirected the drawing, so the stage has to be bound again
            // before the last view.
            stageTarget.Bind(smallWidth, smallHeight, true);
        }
        // A copy, so that scaling the viewport leaves the gathered frame as it was for another
        // Submit.
        View view = frame.views[i];
        engine::Rect& viewport = view.camera.viewport;
        // Rounded here because the casts below would cut 99.7 down to 99.
        viewport = {std::round(viewport.x * scale), std::round(viewport.y * scale),
                    std::round(viewport.width * scale), std::round(viewport.height * scale)};
        glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                   static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
        // Confines the clear of a later camera to its own part of the picture, which the viewport
        // alone would not do.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
                  static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
        // The previous view's see-through pass turned depth writes off, and glClear skips the
        // depth buffer while they are off.
        glDepthMask(GL_TRUE);
        if (i == 0 && offscreen) {
            // What no camera covers shows the background, as in the drawable itself.
            glDisable(GL_SCISSOR_TEST);
            glClear(GL_COLOR_BUFFER_BIT | kDepthAndStencil);
            glEnable(GL_SCISSOR_TEST);
        } else {
            // Later cameras clear only the depth: their shapes go over the earlier picture without
            // being hidden by its shapes.
            glClear(i > 0 ? kDepthAndStencil : GL_COLOR_BUFFER_BIT | kDepthAndStencil);
        }
        DrawView(shading, untextured, view, i == 0 && frame.sky ? &*frame.sky : nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
    if (!offscreen) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A full-size stage needs no stretching and is copied pixel for pixel from the read
    // framebuffer to the window.
    if (!small) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, stageTarget.Framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return false;
    }
    stretch.Draw(stageTarget.Colour(), overlay, overlayTiles);
    return true;
}

// Copies colour only; the view drawn next clears its own depth. The scissor test would cut the
// blit, so it is turned off, and the stage is left bound for both reading and drawing.
void SceneRenderer::CopyPicture(GLuint from, GLuint to, int width, int height) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, stageTarget.Framebuffer());
}

// Fills one camera's lists. A renderer is left out when the camera's mask excludes its layer or
// when it has no mesh to draw.
void SceneRenderer::GatherView(const CameraView& camera,
                               const std::vector<const engine::MeshRenderer*>& renderers, View& view) {
    view.camera = camera;
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!InMask(camera.cullingMask, renderer->Owner().Layer())) continue;
        glm::mat4 model = WorldMatrix(renderer->Owner());
        // In pixels of the picture drawn: with the fast paths, that of the lower-resolution stage.
        const float reach =
            fastPaths ? kStageScale * PixelRadius(model, camera) : std::numeric_limits<float>::infinity();
        const GpuMesh* mesh = MeshFor(*renderer, reach);
        if (!mesh) continue;
        float depth = glm::length(glm::vec3(model[3]) - camera.position);
        const TextureInfo* texture = renderer->texture.empty() ? nullptr : textures.Find(renderer->texture);
        // A picture with see-through pixels (a badge's round edge) is blended like a see-through colour.
        const bool seeThrough = renderer->colour.a < 1 || (texture != nullptr && !texture->opaque);
        (seeThrough ? view.seeThrough : view.opaque)
            .push_back({mesh, texture, renderer->colour, model, depth});
    }
    // Nearest first, so the depth test can reject hidden pixels of the farther shapes before they
    // are written.
    std::sort(view.opaque.begin(), view.opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    // Farthest first, because blending depends on the order: each shape has to mix with what
    // already lies behind it.
    std::sort(view.seeThrough.begin(), view.seeThrough.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawView(const Shading& textured, const Shading& untextured, const View& view,
                             const engine::RenderSettings::Sky* skyToDraw) {
    const CameraView& camera = view.camera;
    const glm::mat4 viewProjection = camera.projection * camera.view;
    // Both programs get the camera before any shape is drawn, so switching between them in the
    // loop needs no further setup.
    for (const Shading* each : {&untextured, &textured}) {
        glUseProgram(each->program.Get());
        glUniformMatrix4fv(each->uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3fv(each->uniforms.cameraPosition, 1, glm::value_ptr(camera.position));
    }
    // A still camera's sky is copied from the picture of it drawn once, before the shapes cover it.
    const bool cachedSky = skyToDraw && fastPaths && sky.DrawCached(camera, *skyToDraw);
    if (skyToDraw && !cachedSky) sky.Prepare(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Shading* bound = nullptr;  // the sky's program may be bound
    for (const std::vector<DrawItem>* pass : {&view.opaque, &view.seeThrough}) {
        bool blended = pass == &view.seeThrough;
        // The sky goes in after the opaque shapes and before the see-through ones, which must
        // blend over it. Its program replaces the bound one, hence the reset.
        if (blended && skyToDraw && !cachedSky) {
            sky.Draw(*skyToDraw);
            bound = nullptr;
        }
        blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        // See-through shapes are still tested against the opaque depth but don't write their own,
        // so they can't hide one another.
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        for (const DrawItem& item : *pass) {
            const Shading& shading = item.texture ? textured : untextured;
            if (bound != &shading) {
                glUseProgram(shading.program.Get());
                bound = &shading;
            }
            const engine::Colour& colour = item.colour;
            glUniformMatrix4fv(shading.uniforms.model, 1, GL_FALSE, glm::value_ptr(item.model));
            // Keeps normals at right angles to the surface under uneven scaling. With a scale of
            // (2, 1, 1), the edge (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes
            // (0.5, 1, 0), whose dot product is still 0.
            glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
            glUniformMatrix3fv(shading.uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(shading.uniforms.colour, colour.r, colour.g, colour.b, colour.a);
            // Matters when the per-pixel program draws both kinds of shape and has to be told
            // which one this is.
            glUniform1i(shading.uniforms.textured, item.texture ? 1 : 0);
            if (item.texture) glBindTexture(GL_TEXTURE_2D, item.texture->name);
            item.mesh->Draw();
            ++lastDrawCount;
        }
    }
}

// Writes to the program in use, so the caller must have bound this shading's program. The texture
// uniform is 0 to match the texture unit DrawView activates.
void SceneRenderer::SetLighting(const Shading& shading) {
    const Frame& frame = *gathered;
    const Uniforms& u = shading.uniforms;
    glUniform1i(u.texture, 0);
    glUniform3fv(u.lightDirection, 1, glm::value_ptr(frame.lightDirection));
    glUniform3fv(u.lightColour, 1, glm::value_ptr(frame.lightColour));
    glUniform3fv(u.ambient, 1, glm::value_ptr(frame.ambient));
    glUniform1i(u.fogMode, frame.fogMode);
    glUniform3fv(u.fogColour, 1, glm::value_ptr(frame.fogColour));
    glUniform3fv(u.fogParameters, 1, glm::value_ptr(frame.fogParameters));
}

const GpuMesh* SceneRenderer::MeshFor(const engine::MeshRenderer& renderer, float pixelRadius) {
    switch (renderer.shape) {
        case engine::MeshRenderer::Shape::Box:
            return &box;
        case engine::MeshRenderer::Shape::Sphere:
            return &sphere.For(pixelRadius);
        case engine::MeshRenderer::Shape::Cylinder:
            return &cylinder.For(pixelRadius);
        case engine::MeshRenderer::Shape::Mesh:
            break;
    }
    // A custom shape without a mesh gives null, and GatherView skips it.
    if (!renderer.mesh) return nullptr;
    auto it = customMeshes.find(renderer.mesh.get());
    // The key is the mesh's address, which a new mesh can take over once the old one is gone; an
    // expired source reveals that, and the entry is then replaced. A live mesh is uploaded once,
    // so changing its contents in place doesn't upload it again.
    if (it == customMeshes.end() || it->second.source.expired()) {
        it = customMeshes
                 .insert_or_assign(renderer.mesh.get(), CustomMesh{renderer.mesh, GpuMesh(*renderer.mesh)})
                 .first;
        ++meshUploads;
    }
    return &it->second.gpu;
}

// The cache doesn't keep meshes alive: once nobody else holds one, its entry goes at the next
// Prepare.
void SceneRenderer::DropExpiredMeshes() {
    std::erase_if(customMeshes, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace tw::desktop
