// Draws a RenderSettings sky behind the stage: one full-screen triangle on the far plane whose pixels
// take the sky colour of the direction they look along. Drawn after the opaque shapes with the depth
// test on, it only shades the pixels they left empty; it writes no depth. DrawCached instead copies
// a picture of the sky, drawn again only when the camera, the sky or the viewport changed, before
// the shapes are drawn over it.
// Owned by the scene renderer; main thread only, while the GL context lives.
#pragma once

#include <glm/mat4x4.hpp>
#include <optional>

#include "platform/desktop/CameraView.h"
#include "platform/desktop/GlObjects.h"
#include "platform/engine/render/RenderSettings.h"

namespace tw::desktop {

class SkyRenderer {
public:
    SkyRenderer();

    bool Ready() const { return static_cast<bool>(program); }
    // Into the current viewport, for the camera whose matrices Prepare was given; leaves the scene
    // program to be bound again by the caller.
    void Prepare(const CameraView& camera);
    void Draw(const engine::RenderSettings::Sky& sky) const;
    // Copies the sky seen by `camera` into its viewport of the bound framebuffer, drawing the picture
    // first when it is not the one kept; false (nothing drawn) when no picture can be made.
    bool DrawCached(const CameraView& camera, const engine::RenderSettings::Sky& sky);

private:
    GlProgram program;
    GlVertexArray empty;  // the core profile draws only with a vertex array bound
    glm::mat4 inverseViewProjectionMatrix{1};
    GLint inverseViewProjection = -1, zenith = -1, horizon = -1, nadir = -1, stars = -1;
    struct Kept {
        glm::mat4 viewProjection{0};
        engine::Rect viewport;
        engine::RenderSettings::Sky sky;
    };
    GlTarget keptPicture;
    std::optional<Kept> kept;
};

}  // namespace tw::desktop
