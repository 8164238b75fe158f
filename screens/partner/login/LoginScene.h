// The partner edition's login scene ("Login"), built in code: the logo, the sign-in form, the
// gender and nickname panel, the update offer, the connection error panel and the partner access
// panel, each with the object names tests press, bound to the scene's LoginManager. Drawn for a
// 1280 x 720 design scaled to the screen. Static; main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}
namespace tw::screens {

class LoginManager;

class LoginScene {
public:
    static constexpr const char* RootName = "LoginCanvas";

    LoginScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing its stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static LoginManager& Build();
};

}  // namespace tw::screens
