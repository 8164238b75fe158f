// The pre-game panel of a mission: the mission number, the objective typed out letter by letter,
// the first picture of the question's description with its caption, the goal lines of what the
// mission's stars ask, and the play button's label. A scene object reused for every question of its screen:
// showing it lays it out for the reading direction, hiding it empties the objective (and stops the typing).
// The screen's own buttons close it. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "learning/LCLevelDetails.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class Image;
class RectTransform;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}
namespace tw::ui {
class LanguageManager;
}  // namespace tw::ui

namespace tw::screens {

class StageDescriptionPanel : public engine::Component {
public:
    static constexpr const char* GeneralImagePath = "/images/General_1.png";
    // Shown when neither the mission's picture nor the general one is in the content.
    static constexpr const char* NoPicture = "Images/InGame/Mission_General";
    static constexpr int ButtonFontSizeArabic = 200;
    static constexpr int ButtonFontSize = 98;

    // What a mission's stars ask: the crystals to collect (0: the map asks for none) and the most
    // blocks the top star allows (none: no limit).
    struct Goals {
        int crystals = 0;
        std::optional<int> blockTarget;
        friend bool operator==(const Goals&, const Goals&) = default;
    };
    // The goals of a map's star-condition record, {"star_2": "no_of_cst>=3", "star_3":
    // "no_of_cmds<=4&&no_of_cst>=3"}: the most crystals any star asks and the fewest blocks.
    // Text that is no such record asks for nothing.
    static Goals GoalsOfStarConditions(std::string_view starConditionJson);
    // The goal lines say these from now on, in every language.
    void SetGoals(const Goals& shown);

    // Replaces the objective and types it out (a stage-dictionary skill name shows in the language).
    void SetObjectiveText(const std::string& text);
    // Fonts, the picture and the caption. stageImagePath is relative to a language folder and
    // starts with "/"; the picture falls back to English, then to the general picture.
    void SetImageText(const std::string& stageText, const std::string& stageImagePath, bool isRootLanguage);

    // The file the picture lookup settles on, as a path under the data folder; none when even the
    // English general picture is missing.
    static std::optional<std::string> FindStageImage(const std::string& languageCode,
                                                     const std::string& stageImagePath);
    // The first `count` characters (not bytes) of UTF-8 text.
    static std::string FirstCharacters(const std::string& text, std::size_t count);
    static std::size_t CharacterCount(const std::string& text);

    engine::Ref<ui::TextLabel> stageNumText;
    engine::Ref<ui::TextLabel> stageObjectiveText;
    engine::Ref<ui::TextLabel> stageImageText;  // its parent is the caption's container
    engine::Ref<ui::TextLabel> descText;        // optional
    engine::Ref<engine::Image> panelImage;      // the small panel has none
    engine::Ref<engine::RectTransform> image0;  // the two blocks mirrored for right-to-left
    engine::Ref<engine::RectTransform> image1;
    engine::Ref<engine::RectTransform> goalsBlock;  // optional: kept on the other side of image0
    engine::Ref<ui::TextLabel> ButtonText;
    std::vector<engine::Ref<ui::TextLabel>> localizedLabels;  // five, a sixth optional
    engine::Ref<ui::TextLabel> blockTargetText;               // optional
    float firstTimeShowDelay = 0.2f;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void LayOut();
    void OnLangChanged();
    void ShowGoals(ui::LanguageManager& language);
    engine::Routine TypeObjective(std::string text);

    ui::LanguageListener langListener;
    engine::RoutineHandle typing;
    Goals goals;
};

// Fills and shows a description panel from a question's description record, by the rule the menus
// share: no picture entry, or a first entry without picture and caption, gives the general picture.
// `choosePanel` picks the panel for a record with a picture or caption (by whether the current
// picture is empty); the no-picture form uses `noImagePanel`. Both panels are activated here.
class StageDescriptionFill {
public:
    StageDescriptionFill() = delete;

    // The panel's goals are those of the chosen question's map (the account store's chosen level,
    // chapter and stage).
    static StageDescriptionPanel* Fill(const learning::QuestionInStagePopupInfo& info,
                                       StageDescriptionPanel* largePanel, StageDescriptionPanel* smallPanel);
};

}  // namespace tw::screens
