// The partner edition's level map ("LevelMap") and stage map ("StageMap"), built in code with the
// object names tests press: planets in a row with the developer question list in the development
// sets; the stage pages of the chosen level in a paged scroll view with their routes, mission
// entries, arrows, page dots and clouds, the locked dialog and the description panels; on both maps
// the teacher's room panels. Drawn for a 1280 x 720 design scaled to the screen. Static; main thread only.
#pragma once

namespace tw::engine {
class SceneManager;
}
class ChooseLevelManager;
class LevelMapManager;

class PartnerMapScenes {
public:
    static constexpr const char* LevelMapRootName = "LevelMapCanvas";
    static constexpr const char* StageMapRootName = "StageMapCanvas";
    static constexpr int EntriesPerPage = 4;

    PartnerMapScenes() = delete;

    // Registers both builders under the scenes' catalogue names, replacing their stand-ins.
    static void Register(tw::engine::SceneManager& scenes);
    static ChooseLevelManager& BuildLevelMap();
    static LevelMapManager& BuildStageMap();
};
