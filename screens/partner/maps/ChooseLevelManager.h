// The partner edition's level map ("LevelMap"): the levels the server lists, one planet entry
// each with its number, name, stars and picture, and the way into a level's stage map. A picture
// the data folder lacks is fetched from the server and shown when it arrives; only paths inside
// the data folder's "images" folder are read or fetched. Scene components built by
// PartnerMapScenes; main thread only.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneInstance.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LevelObject;

class ChooseLevelManager : public engine::Component {
public:
    // Makes one level entry under the container; the layout's level-entry template.
    using EntryFactory = std::function<LevelObject&(engine::GameObject& parent)>;

    static constexpr engine::SceneInstance<ChooseLevelManager> instance{};
    static ChooseLevelManager* Instance() { return instance.Get(); }

    // Requests the level list: at start, by the try-again button and after a language change.
    void GetAllLevels();
    void TryAgainButton();
    // The level list reply "result": re-texts the entries shown, or builds them the first time.
    void ShowLevels(const nlohmann::json& levels);

    engine::Ref<engine::GameObject> levelsParent;
    EntryFactory levelEntryTemplate;
    engine::Ref<engine::GameObject> generalErrorMessage;
    engine::Ref<engine::GameObject> chooseLevelCanvas;

protected:
    void Awake() override { instance.Set(*this); }
    void Start() override;
    void OnDestroy() override { instance.Clear(*this); }

private:
    void ShowGeneralError();
};

// One planet of the level map.
class LevelObject : public engine::Component {
public:
    // Keeps the values and shows them; the picture at once when the data folder has it, else
    // fetched from the server and shown when it arrives.
    void SetLevel(int key, int id, const std::string& number, const std::string& name,
                  const std::string& stars, const std::string& path);
    // A reply after a language change: only the two texts.
    void SetTexts(const std::string& number, const std::string& name);
    // The tap: the level becomes the chosen one and its stage map loads.
    void SelectLevel();
    bool IsPictureShown() const { return isPictureShown; }

    int levelKey = 0;  // 1-based position in the list
    int levelId = 0;
    engine::Ref<ui::TextLabel> levelNumber;
    engine::Ref<ui::TextLabel> levelName;
    engine::Ref<ui::TextLabel> numberOfStars;
    engine::Ref<engine::Image> levelImage;
    std::string imagePath;  // as the server gave it

private:
    // Shows the picture when the data folder holds a whole one; true once it is shown.
    bool TryShowPicture();
    // Once a second, starting a second from now, until the picture shows; stops with the entry.
    engine::Routine RetryPicture();

    bool isPictureShown = false;
    engine::RoutineHandle retry;
};

// A button that starts a single-player game at once, named after its caption.
class LevelMapButton : public engine::Component {
public:
    void GoToGame();

    engine::Ref<ui::TextLabel> caption;
};

}  // namespace tw::screens
