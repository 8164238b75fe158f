// Test support for the created-map editor: the UI shell's engine (shipped tables and sounds, the
// popup templates) holding the whole editor scene, and a finger that places, drags and confirms
// objects through the engine's pointer input the way a child would. `Base` is the UI shell fixture
// headless, or a window fixture's engine. Header-only; tests link tw_creative_editor and
// tw_engine_testing. Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/testing/PointerDriver.h"
#include "screens/creative/editor/CSAdditionalObjectBehaviour.h"
#include "screens/creative/editor/CSMapEditingSceneUIManager.h"
#include "screens/creative/editor/CSRelocationControlButtonManager.h"
#include "screens/creative/editor/CSTileBehaviour.h"
#include "screens/creative/editor/CreativeSpaceMapCreationManager.h"
#include "screens/creative/editor/CreativeSpaceScene.h"
#include "screens/creative/editor/CreativeSpaceSceneManager.h"

namespace tw::screens::testing {

// The created-map editor's classes keep the world layer's namespace.
using namespace tw::world;

template <class Base>
class EditorSceneFixtureOf : public Base {
protected:
    using Type = CSBoardSnapshot::Type;

    // Builds the scene and lets its first frames run (the board is made on the first).
    void BuildScene() {
        scene = CreativeSpaceScene::Build();
        this->Frames(2);
    }

    CreativeSpaceMapCreationManager& Editor() { return *scene.editor.Get(); }
    CSMapEditingSceneUIManager& View() { return *scene.view.Get(); }
    CreativeSpaceSceneManager& Flow() { return *scene.flow.Get(); }

    engine::Vec2 ScreenOf(const engine::GameObject& object) {
        const engine::Vec3 at = scene.camera->WorldToScreenPoint(object.GetTransform().Position());
        return {at.x, at.y};
    }
    engine::Vec2 TileScreen(const Position& cell) { return ScreenOf(Editor().GetTile(cell)->Owner()); }
    static std::string PaletteName(Type type) {
        return "CreativeSpaceCanvas/Button_Create" + CSBoardSnapshot::TypeName(type);
    }

    void PressStart() {
        this->Finger().Click(
            "CreativeSpaceCanvas/BuildYourMissionPanel/BuildYourMissionOverlay/"
            "BuildYourMissionBox/BuildYourMissionStartButton");
    }
    // A tap on the palette button of the kind; the new object is then selected.
    void TapPalette(Type type) { this->Finger().Click(PaletteName(type)); }
    void TapRelocationButton(const char* name) {
        const engine::GameObject* button = scene.relocationButtons->Owner().FindChild(name);
        ASSERT_NE(button, nullptr) << name;
        this->Finger().ClickAt(ScreenOf(*button));
    }
    void Confirm() { TapRelocationButton("ConfirmButton"); }
    // Places an object of the kind by the palette, drags it to the cell and confirms it there.
    void PlaceAt(Type type, const Position& cell) {
        TapPalette(type);
        CSAdditionalObjectBehaviour* object = Editor().GetSelectedAdditionalObject();
        ASSERT_NE(object, nullptr);
        if (object->GetParentTile() != Editor().GetTile(cell)) DragSelectedTo(TileScreen(cell));
        Confirm();
    }
    void DragSelectedTo(engine::Vec2 screen, int steps = 6) {
        CSAdditionalObjectBehaviour* object = Editor().GetSelectedAdditionalObject();
        ASSERT_NE(object, nullptr);
        this->Finger().PressAt(ScreenOf(object->Owner()));
        this->Finger().MoveTo(screen, steps);
        this->Finger().Release();
    }
    // The cell of the tile holding the object; (-1, -1) when none does.
    Position CellOf(const CSAdditionalObjectBehaviour& object) {
        for (const auto& [cell, tile] : Editor().GetTiles()) {
            if (tile->GetPlacedAdditionalObject() == &object) return cell;
        }
        return {-1, -1};
    }
    // The first placed object of the kind in board order, or null.
    CSAdditionalObjectBehaviour* FindPlaced(Type type) {
        for (const auto& [cell, tile] : Editor().GetTiles()) {
            if (tile->GetPlacedAdditionalType() == type) return tile->GetPlacedAdditionalObject();
        }
        return nullptr;
    }
    bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() != nullptr && object->ActiveInHierarchy();
    }
    // Frames until the solver check's worker has answered and its overlay gone, a minute's limit
    // for a loaded machine.
    void AwaitValidation() {
        ASSERT_TRUE(this->WaitFor([&] { return !Shown(View().validatingSetupOverlayObj); }))
            << "the solver check did not answer";
    }

    CreativeSpaceScene scene;
};

}  // namespace tw::screens::testing
