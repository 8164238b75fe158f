#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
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

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColour;
uniform bool uTextured;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColour;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColour;
uniform vec3 uFogParameters;  // start, end, density
uniform vec3 uCameraPosition;
out vec4 fragColour;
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
)";

glm::mat4 LocalMatrix(const engine::Transform& transform) {
    const engine::Vec3& p = transform.localPosition;
    const engine::Quat& q = transform.localRotation;
    const engine::Vec3& s = transform.localScale;
    return glm::translate(glm::mat4(1), glm::vec3(p.x, p.y, p.z)) *
           glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z)) * glm::scale(glm::mat4(1), glm::vec3(s.x, s.y, s.z));
}

glm::mat4 WorldMatrix(const engine::GameObject& object) {
    glm::mat4 local = LocalMatrix(object.GetTransform());
    return object.Parent() ? WorldMatrix(*object.Parent()) * local : local;
}

glm::vec3 ToGlm(engine::Colour colour) { return {colour.r, colour.g, colour.b}; }

bool InMask(int cullingMask, int layer) {
    return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1) != 0;
}

std::vector<engine::Camera*> CamerasByDepth(engine::Engine& engine) {
    std::vector<engine::Camera*> cameras = engine.FindObjectsOfType<engine::Camera>();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const engine::Camera* a, const engine::Camera* b) { return a->depth < b->depth; });
    return cameras;
}

}  // namespace

struct SceneRenderer::DrawItem {
    const engine::MeshRenderer* renderer;
    glm::mat4 model;
    float depth;  // distance from the eye, for sorting see-through shapes
};

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures(textures),
      program(BuildGlProgram("scene", kVertexShader, kFragmentShader)),
      box(MakeBoxMesh()),
      sphere(MakeSphereMesh()),
      cylinder(MakeCylinderMesh()) {
    if (!program) return;
    auto at = [this](const char* name) { return glGetUniformLocation(program.Get(), name); };
    uniforms = {at("uModel"),         at("uViewProjection"), at("uNormalMatrix"),   at("uColour"),
                at("uTextured"),      at("uTexture"),        at("uLightDirection"), at("uLightColour"),
                at("uAmbient"),       at("uFogMode"),        at("uFogColour"),      at("uFogParameters"),
                at("uCameraPosition")};
}

void SceneRenderer::Draw(engine::Engine& engine, int drawableWidth, int drawableHeight) {
    lastDrawCount = 0;
    std::vector<engine::Camera*> cameras = CamerasByDepth(engine);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glDisable(GL_SCISSOR_TEST);
    engine::Colour background =
        cameras.empty() ? engine::Camera().backgroundColour : cameras.front()->backgroundColour;
    glClearColor(background.r, background.g, background.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!Ready() || cameras.empty()) return;

    std::vector<engine::MeshRenderer*> found = engine.FindObjectsOfType<engine::MeshRenderer>();
    std::vector<const engine::MeshRenderer*> renderers(found.begin(), found.end());
    engine::RenderSettings defaults;
    const engine::RenderSettings* settings = engine.FindObjectOfType<engine::RenderSettings>();
    if (!settings) settings = &defaults;
    glUseProgram(program.Get());
    SetLighting(engine, *settings);
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        CameraView view = CameraView::Of(*cameras[i]);
        glViewport(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
                   static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(view.viewport.x), static_cast<GLint>(view.viewport.y),
                  static_cast<GLsizei>(view.viewport.width), static_cast<GLsizei>(view.viewport.height));
        glDepthMask(GL_TRUE);
        glClear(i > 0 ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawView(view, renderers, i == 0 && settings->sky ? &*settings->sky : nullptr);
    }
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glViewport(0, 0, drawableWidth, drawableHeight);
    DropExpiredMeshes();
}

void SceneRenderer::DrawView(const CameraView& camera,
                             const std::vector<const engine::MeshRenderer*>& renderers,
                             const engine::RenderSettings::Sky* skyToDraw) {
    std::vector<DrawItem> opaque, seeThrough;
    for (const engine::MeshRenderer* renderer : renderers) {
        if (!InMask(camera.cullingMask, renderer->Owner().Layer())) continue;
        glm::mat4 model = WorldMatrix(renderer->Owner());
        float depth = glm::length(glm::vec3(model[3]) - camera.position);
        (renderer->colour.a < 1 ? seeThrough : opaque).push_back({renderer, model, depth});
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
    std::sort(seeThrough.begin(), seeThrough.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    SetCameraUniforms(camera);
    if (skyToDraw) sky.Prepare(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const std::vector<DrawItem>* pass : {&opaque, &seeThrough}) {
        bool blended = pass == &seeThrough;
        if (blended && skyToDraw) {
            sky.Draw(*skyToDraw);
            glUseProgram(program.Get());
        }
        blended ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        for (const DrawItem& item : *pass) {
            const GpuMesh* mesh = MeshFor(*item.renderer);
            if (!mesh) continue;
            const engine::Colour& colour = item.renderer->colour;
            const TextureInfo* texture =
                item.renderer->texture.empty() ? nullptr : textures.Find(item.renderer->texture);
            glUniformMatrix4fv(uniforms.model, 1, GL_FALSE, glm::value_ptr(item.model));
            glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
            glUniformMatrix3fv(uniforms.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4f(uniforms.colour, colour.r, colour.g, colour.b, colour.a);
            glUniform1i(uniforms.textured, texture ? 1 : 0);
            if (texture) glBindTexture(GL_TEXTURE_2D, texture->name);
            mesh->Draw();
            ++lastDrawCount;
        }
    }
}

void SceneRenderer::SetCameraUniforms(const CameraView& camera) {
    glm::mat4 viewProjection = camera.projection * camera.view;
    glUniformMatrix4fv(uniforms.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms.cameraPosition, 1, glm::value_ptr(camera.position));
}

void SceneRenderer::SetLighting(engine::Engine& engine, const engine::RenderSettings& settings) {
    glUniform1i(uniforms.texture, 0);
    glm::vec3 lightDirection{0, -1, 0}, lightColour{0};
    if (const auto* light = engine.FindObjectOfType<engine::Light>()) {
        engine::Vec3 forward = light->GetTransform().Forward().Normalized();
        lightDirection = {forward.x, forward.y, forward.z};
        lightColour = ToGlm(light->colour) * light->intensity;
    }
    glUniform3fv(uniforms.lightDirection, 1, glm::value_ptr(lightDirection));
    glUniform3fv(uniforms.lightColour, 1, glm::value_ptr(lightColour));

    glm::vec3 ambient = ToGlm(settings.ambient) * settings.ambientIntensity;
    glUniform3fv(uniforms.ambient, 1, glm::value_ptr(ambient));
    glUniform1i(uniforms.fogMode, static_cast<int>(settings.fogMode));
    glUniform3fv(uniforms.fogColour, 1, glm::value_ptr(ToGlm(settings.fogColour)));
    glUniform3f(uniforms.fogParameters, settings.fogStart, settings.fogEnd, settings.fogDensity);
}

const GpuMesh* SceneRenderer::MeshFor(const engine::MeshRenderer& renderer) {
    switch (renderer.shape) {
        case engine::MeshRenderer::Shape::Box:
            return &box;
        case engine::MeshRenderer::Shape::Sphere:
            return &sphere;
        case engine::MeshRenderer::Shape::Cylinder:
            return &cylinder;
        case engine::MeshRenderer::Shape::Mesh:
            break;
    }
    if (!renderer.mesh) return nullptr;
    auto it = customMeshes.find(renderer.mesh.get());
    if (it == customMeshes.end() || it->second.source.expired()) {
        it = customMeshes
                 .insert_or_assign(renderer.mesh.get(), CustomMesh{renderer.mesh, GpuMesh(*renderer.mesh)})
                 .first;
    }
    return &it->second.gpu;
}

void SceneRenderer::DropExpiredMeshes() {
    std::erase_if(customMeshes, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace tw::desktop
