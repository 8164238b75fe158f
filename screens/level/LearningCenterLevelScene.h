// The learning edition's level scene ("LearningCenterLevel"): its builder makes the canvas, the
// top bar with the level frame and its list, the planet and aura, the chapter carousel with its
// drag area and arrows, the templates of the cards, tiles and list entries, the two description
// panels and the collaboration panel in code, with the names the tests press, and wires them to
// the scene's manager and view. Laid out for a 1280 x 720 design and scaled to the screen.
// Static; main thread only.
#pragma once

namespace tw::engine {
class GameObject;
class SceneManager;
}  // namespace tw::engine
namespace tw::screens {

class ChapterPanel;
class SelectQuestionPanelBase;

class LearningCenterLevelScene {
public:
    static constexpr float DesignWidth = 1280;
    static constexpr float DesignHeight = 720;
    static constexpr const char* CanvasName = "LearningCenterLevelCanvas";

    LearningCenterLevelScene() = delete;

    // Registers the builder under the scene's catalogue name, replacing any stand-in.
    static void Register(engine::SceneManager& scenes);
    // Creates the scene's objects in the current engine.
    static void Build();

    enum class TileKind { Single, Collaboration, DailyQuestion };
    // The templates the scene hands to its cards and carousel, each making one under `parent`.
    static SelectQuestionPanelBase& MakeMissionTile(engine::GameObject& parent, TileKind kind);
    static ChapterPanel& MakeChapterCard(engine::GameObject& parent);
};

}  // namespace tw::screens
