// Draws a RenderSettings sky behind the stage: one full-screen triangle whose pixels take the sky
// colour of the direction they look along, written without depth so the stage draws over it.
// Owned by the scene renderer; main thread only, while the GL context lives.
#pragma once

#include "platform/desktop/CameraView.h"
#include "platform/desktop/GlObjects.h"
#include "platform/engine/render/RenderSettings.h"

namespace tw::desktop {

class SkyRenderer {
public:
    SkyRenderer();

    bool Ready() const { return static_cast<bool>(program); }
    // Into the current viewport; leaves the scene program to be bound again by the caller.
    void Draw(const CameraView& camera, const engine::RenderSettings::Sky& sky) const;

private:
    GlProgram program;
    GlVertexArray empty;  // the core profile draws only with a vertex array bound
    GLint inverseViewProjection = -1, zenith = -1, horizon = -1, nadir = -1, stars = -1;
};

}  // namespace tw::desktop
