// Draws the 3D stage: every active MeshRenderer in the engine's scene graph, lit by the first active
// directional Light and the first active RenderSettings' ambient light and fog, through each active
// camera in increasing depth (each into its viewport, only the layers of its culling mask). The
// first camera clears its viewport to its background, or draws the settings' sky there; later ones
// clear depth only, so they draw over it. Opaque shapes first, then see-through ones from far to near.
// Without a camera only the background is cleared. A frame is gathered (Prepare) before it is drawn
// (Submit), so one that would draw the same as the last can be left undrawn. With the fast paths on,
// shapes are lit and fogged per vertex, round shapes small on the screen are cut coarser, the sky
// is drawn once into a picture of its own while the camera stands still, and the stage is drawn at a
// lower resolution and stretched over the drawable (a software renderer's cost is in its pixels and
// triangles; the UI over it stays sharp). Owned by the desktop host; main thread only, while the GL
// context lives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CameraView.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/GpuMesh.h"
#include "platform/desktop/PictureStretch.h"
#include "platform/desktop/SkyRenderer.h"

namespace tw::engine {
class Engine;
class RenderSettings;
}  // namespace tw::engine

namespace tw::desktop {

class TextureCache;

class SceneRenderer {
public:
    // `textures` outlives the renderer (both belong to the desktop host).
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();

    bool Ready() const { return static_cast<bool>(plain.program); }
    // Off, every pixel is lit and fogged and the sky worked out each frame (the plain way).
    void SetFastPaths(bool on) { fastPaths = on; }
    // The share of the drawable's width and height the stage is drawn at with the fast paths on.
    static constexpr float kStageScale = 0.75f;
    // Gathers what the engine's scene shows through its cameras on a drawable of this many pixels.
    void Prepare(engine::Engine& engine, int drawableWidth, int drawableHeight);
    // True when the gathered frame equals the last submitted one.
    bool SameAsSubmitted() const;
    // Draws the gathered frame. With the fast paths, `overlay` (not 0: a premultiplied picture of the
    // drawable's size, the UI, holding pixels only in `overlayTiles` when given) is laid over the
    // stage as it is stretched over the drawable, in one pass; true when it was, false when the caller still
    // has to draw what goes over the stage. A stage that stands still since the last frame is stretched from
    // the picture of it kept.
    bool Submit(GLuint overlay = 0, const TileMask* overlayTiles = nullptr);
    // Clears the drawable to the gathered background only (the UI hides the stage).
    void SubmitBackgroundOnly();
    // Prepare and Submit.
    void Draw(engine::Engine& engine, int drawableWidth, int drawableHeight);
    int LastDrawCount() const { return lastDrawCount; }  // shapes in the stage shown, all cameras together

private:
    struct Uniforms {
        GLint model, viewProjection, normalMatrix, colour, textured, texture, lightDirection, lightColour,
            ambient, fogMode, fogColour, fogParameters, cameraPosition;
    };
    struct Shading {
        GlProgram program;
        Uniforms uniforms{};
    };
    // A round shape cut three ways: the finer cuts only where its outline spans enough pixels to
    // show the corners of the coarser (those stay within half a pixel of the round outline).
    struct RoundShape {
        GpuMesh coarse, middle, fine;
        float coarseUpTo, middleUpTo;  // radius on the drawable in pixels
        const GpuMesh& For(float pixelRadius) const;
    };
    struct CustomMesh {
        std::weak_ptr<const engine::MeshData> source;  // an expired source frees the upload
        GpuMesh gpu;
    };
    struct DrawItem;
    struct View;
    struct Frame;
    static Shading BuildShading(bool perVertex, bool textured);
    void GatherView(const CameraView& camera, const std::vector<const engine::MeshRenderer*>& renderers,
                    View& view);
    // `sky` (may be null) fills what the opaque shapes left empty. Shapes with a picture are drawn
    // through `textured`, the others through `untextured` (the same shading on the plain path).
    void DrawView(const Shading& textured, const Shading& untextured, const View& view,
                  const engine::RenderSettings::Sky* sky);
    void SetLighting(const Shading& shading);
    // `pixelRadius`: how far the shape reaches from its centre on the drawable.
    const GpuMesh* MeshFor(const engine::MeshRenderer& renderer, float pixelRadius);
    void DropExpiredMeshes();
    // Copies a picture of this many pixels between framebuffers; leaves the stage's bound.
    void CopyPicture(GLuint from, GLuint to, int width, int height);
    // The whole drawable to the gathered background.
    void ClearDrawable();

    TextureCache& textures;  // the host's, outlives this
    // Per vertex, a shape with no picture gets a program that samples none: the software renderer
    // otherwise pays for the sampling of every pixel even where the branch is not taken.
    Shading plain, perVertex, perVertexUntextured;
    GpuMesh box;
    RoundShape sphere, cylinder;
    SkyRenderer sky;
    PictureStretch stretch;  // the lower-resolution stage over the drawable
    std::unordered_map<const engine::MeshData*, CustomMesh> customMeshes;
    std::uint64_t meshUploads = 0;  // a custom mesh may come back at a freed one's address
    GlTarget stageTarget;           // the stage at its lower resolution
    bool stageHolds = false;        // stageTarget holds the submitted frame's stage
    // The lower-resolution stage as every view but the last drew it, and the signature of what they
    // drew (the gathered one's start); the last frame's same part, to see what stood still.
    GlTarget underLastView;
    std::string keptUnderLastView, lastUnderLastView;
    int shapesUnderLastView = 0;
    std::unique_ptr<Frame> gathered;
    std::string gatheredSignature, submittedSignature;
    bool fastPaths = true;
    int lastDrawCount = 0;
};

}  // namespace tw::desktop
