// The mission detail panel: one created mission's id, creation line, crystals, traps, completions
// and best time with its play link, in the select-to-play form (START) or the after-creation form
// (QUIT and PLAY). Play downloads the mission, keeps it in the question cache and opens the
// created-map play scene, which reads the map back from the cache. A scene component; main
// thread only.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/Logable.h"
#include "platform/base/Result.h"
#include "platform/engine/Ref.h"
#include "screens/creative/missions/CSQuestionDetails.h"
#include "ui/LanguageListener.h"

namespace tw::engine {
class GameObject;
}  // namespace tw::engine
namespace tw::ui {
class CustomBtnBase;
}  // namespace tw::ui
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

// The panel's labels and buttons.
class CreativeSpaceQuestionDetailPanelUIManager : public engine::Component {
public:
    void Start() override { InitText(); }
    void InitText();
    // createInfos: the created-time text and the creator; none makes them from the record.
    void SetPanelBasicInfo(const CSQuestionDetails& record, const std::string& playLink,
                           const std::optional<std::vector<std::string>>& createInfos);
    void ShowSelectToPlayUI(const CSQuestionDetails& record, const std::string& playLink,
                            const std::optional<std::vector<std::string>>& createInfos);
    void ShowAfterCreatePlayUI(const CSQuestionDetails& record, const std::string& playLink);

    void OnDestroy() override;

    engine::Ref<engine::GameObject> qrCodeRawImg;  // shows the play link's QR code
    engine::Ref<ui::TextLabel> uniqueIdTxt, createInfoTxt, reachGoalTxt, crystalCountTxt, trapCountTxt,
        completedTxt, completeCountTxt, bestTimeTxt, bestPlayTxt, playOnDevicesTxt, playLinkUrlTxt,
        startBtnTxt, missionNotPlayedTxt, quitBtnTxt, playBtnTxt;
    engine::Ref<ui::CustomBtnBase> startBtn, closeBtn, quitBtn, playBtn;
    engine::Ref<engine::GameObject> playInfo, notPlayInfo, afterCreatedBtnsHolder;

private:
    void ShowPlayLinkCode(const std::string& playLink);
    std::string codePictureName;  // the live picture of the shown link's code, once one is made
    std::uint64_t codeVersion = 0;
};

class CreativeSpaceQuestionDetailPanelManager : public Tamblewood::LogableMonoBahaviour {
public:
    void ShowSelectToPlayUI(const CSQuestionDetails& record, const std::string& playLink,
                            const std::vector<std::string>& createInfos);
    void ShowAfterCreatePlayUI(const CSQuestionDetails& record, const std::string& playLink);
    // START and PLAY.
    void OnPlayBtnClick();
    void OnCloseBtnClick();
    void OnQuitBtnClick();
    void SetLoadingScreenAndUIInteractability(bool isInteractable);

    // Writes the question through a temporary file renamed into place, so a reader never sees
    // half a file; every fresh download replaces the copy.
    static tw::Status SaveQuestionJsonToCache(const std::string& uniqueId, const nlohmann::json& json);
    // The cache file of the mission; none for an id that cannot name a file.
    static std::optional<std::string> GetCreativeSpaceQuestionJsonPath(const std::string& uniqueId);
    // The cached question, or an error when there is none or it does not read as a question.
    static tw::Result<nlohmann::json> ReadCachedQuestion(const std::string& uniqueId);

    const CSQuestionDetails& ShowingQuestionDetails() const { return showingQuestionDetails; }

    engine::Ref<CreativeSpaceQuestionDetailPanelUIManager> uiManager;
    engine::Ref<engine::GameObject> generalLoadingScreen;  // the panel's own loading screen

private:
    void Open(const CSQuestionDetails& record);
    // Fills the view in the form last shown, in the current language.
    void ShowForm();
    void OnQuestionDownloaded(const nlohmann::json& question);
    void ShowQuestionNotAvailablePopup();

    CSQuestionDetails showingQuestionDetails;
    std::string playLink;
    std::optional<std::vector<std::string>> createInfos;  // none: the after-creation form
    ui::LanguageListener langListener;                    // relabels the panel in a new language
};

}  // namespace tw::screens
