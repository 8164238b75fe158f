// Draws the 3D stage: every active MeshRenderer in the engine's scene graph, lit by the first active
// directional Light and the first active RenderSettings' ambient light and fog, seen through a
// CameraView. Opaque shapes first, then see-through ones from far to near. Owned by the desktop
// host; main thread only, while the GL context lives.
#pragma once

#include <memory>
#include <unordered_map>

#include "platform/desktop/CameraView.h"
#include "platform/desktop/GlObjects.h"
#include "platform/desktop/GpuMesh.h"

namespace tw::engine {
class Engine;
}

namespace tw::desktop {

class TextureCache;

class SceneRenderer {
public:
    // `textures` outlives the renderer (both belong to the desktop host).
    explicit SceneRenderer(TextureCache& textures);

    bool Ready() const { return static_cast<bool>(program); }
    // Clears colour and depth to the camera's background over the viewport, then draws the scene.
    void Draw(engine::Engine& engine, const CameraView& camera, int viewportWidth, int viewportHeight);
    int LastDrawCount() const { return lastDrawCount; }

private:
    struct Uniforms {
        GLint model, viewProjection, normalMatrix, colour, textured, texture, lightDirection, lightColour,
            ambient, fogMode, fogColour, fogParameters, cameraPosition;
    };
    struct CustomMesh {
        std::weak_ptr<const engine::MeshData> source;  // an expired source frees the upload
        GpuMesh gpu;
    };
    void SetFrameUniforms(engine::Engine& engine, const CameraView& camera);
    const GpuMesh* MeshFor(const engine::MeshRenderer& renderer);
    void DropExpiredMeshes();

    TextureCache& textures;  // the host's, outlives this
    GlProgram program;
    Uniforms uniforms{};
    GpuMesh box, sphere, cylinder;
    std::unordered_map<const engine::MeshData*, CustomMesh> customMeshes;
    int lastDrawCount = 0;
};

}  // namespace tw::desktop
