// Draws the 3D stage: every active MeshRenderer in the engine's scene graph, lit by the first active
// directional Light and the first active RenderSettings' ambient light and fog, through each active
// camera in increasing depth (each into its viewport, only the layers of its culling mask). The
// first camera clears its viewport to its background, or draws the settings' sky there; later ones
// clear depth only, so they draw over it. Opaque shapes first, then see-through ones from far to near.
// Without a camera only the background is cleared. Owned by the desktop host; main thread only, while the GL
// context lives.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/desktop/CameraView.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/GpuMesh.h"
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

    bool Ready() const { return static_cast<bool>(program); }
    void Draw(engine::Engine& engine, int drawableWidth, int drawableHeight);
    int LastDrawCount() const { return lastDrawCount; }  // shapes drawn, all cameras together

private:
    struct Uniforms {
        GLint model, viewProjection, normalMatrix, colour, textured, texture, lightDirection, lightColour,
            ambient, fogMode, fogColour, fogParameters, cameraPosition;
    };
    struct CustomMesh {
        std::weak_ptr<const engine::MeshData> source;  // an expired source frees the upload
        GpuMesh gpu;
    };
    struct DrawItem;
    // `sky` (may be null) fills what the opaque shapes left empty, before the see-through ones.
    void DrawView(const CameraView& camera, const std::vector<const engine::MeshRenderer*>& renderers,
                  const engine::RenderSettings::Sky* sky);
    void SetLighting(engine::Engine& engine, const engine::RenderSettings& settings);
    void SetCameraUniforms(const CameraView& camera);
    const GpuMesh* MeshFor(const engine::MeshRenderer& renderer);
    void DropExpiredMeshes();

    TextureCache& textures;  // the host's, outlives this
    GlProgram program;
    Uniforms uniforms{};
    GpuMesh box, sphere, cylinder;
    SkyRenderer sky;
    std::unordered_map<const engine::MeshData*, CustomMesh> customMeshes;
    int lastDrawCount = 0;
};

}  // namespace tw::desktop
