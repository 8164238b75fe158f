// The configuration scene's one component: it starts the process-wide services, picks the
// configuration set of this run (the production or staging set, a set named on the command line,
// or the developer's choice in the chooser), writes it into the preference store, picks the
// request converter, passes the permission gate and loads the edition's first scene. Lives as
// long as the configuration scene, which is loaded once at launch; main thread only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameConfigSetManager.h"
#include "core/startup/PermissionGate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class Dropdown;
class GameObject;
class InputField;
class Text;
}  // namespace tw::engine

namespace tw::screens {

class GameConfigSceneManager : public engine::Component {
public:
    using GameConfigType = Tamblewood::Core::GameConfigBaseEnum::GameConfigType;
    using SearchKey = Tamblewood::Core::GameConfigSetBase::SearchKey;
    // Builds one chooser row under `parent` and returns it: child 0 a label (Text), child 1 a
    // Dropdown (drop-down rows) or an InputField (text-input rows).
    using RowTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

    // The chooser's remembered choice: every drop-down's index, then every input's text, "|"-joined.
    static constexpr std::string_view LastTimeConfigKey = "TW_GAME_CONFIG_LAST_TIME";
    static constexpr std::string_view FrameworkVersion = "0.1.0_NotComplete!";

    // Entering with the production set (true) or with the chooser's values (false).
    void GoIntoGame(bool useProductionConfig);
    // As GoIntoGame, with the staging set in place of the production set.
    void GoIntoGameAutoStg(bool useStgConfig);
    // Entering with the set of this number (1 for the first set of the list); false, with an
    // error naming the valid numbers, when there is no such set.
    bool GoIntoGameWithConfigSet(int configSetNumber);

    void SetGameConfigWithProductionConfig();
    void SetGameConfigWithStgConfig();
    void SetGameConfigWithCustomConfig();
    void SaveCustomConfigForNextTime();
    void CheckPermissionBeforeGoingIntoGame();
    void AfterPermissionChekcingAction();

    // The chooser: every row, or one row of a field.
    void GenerateDropdown();
    void GenerateDropdown(const std::string& searchKey, GameConfigType gameConfigType);
    void GenerateInputField(const std::string& searchKey, GameConfigType gameConfigType);
    void ShowInitialDropdownSelection();
    void ShowFirstGameConfigSet();
    void ShowConfigSet(int configSetIndex);

    // Handlers of the scene's controls.
    void OnConfirmButtonClick();
    void OnClearPreferencesButtonClick();
    void OnConfigSetDropdownValueSelect(engine::Dropdown& dropdown);
    // Back in the foreground after a visit to the system settings from the no-permission panel,
    // the permission check runs again.
    void OnApplicationFocus(bool hasFocus);

    bool IsUseProductionConfig() const { return isUseProductionConfig; }
    // The chooser's rows in creation order (empty without the chooser).
    std::vector<engine::Dropdown*> AllDropdowns() const;
    std::vector<engine::InputField*> AllInputFields() const;
    engine::Dropdown* FindDropdown(std::string_view searchKey) const;
    const std::vector<core::GameConfigSet>& AllConfigSets() const { return allConfigSets; }

    // Scene settings, set by the scene's builder before the first frame.
    RowTemplate dropdownTemplate;
    RowTemplate inputFieldTemplate;
    engine::Ref<engine::GameObject> verticalLayout;  // parent of the generated rows
    engine::Ref<engine::GameObject> chooserPanel;    // shown only with the chooser
    engine::Ref<engine::Text> ProjectVersionText;
    engine::Ref<engine::Text> TWFrameworkVersionText;
    engine::Ref<engine::Text> OSVersionText;
    engine::Ref<engine::Text> ScreenResolutionText;
    engine::Ref<engine::GameObject> permissionCheckOverlay;
    bool chooseEnvironment = false;           // show the chooser even in a release build
    bool isAutoToStg = false;                 // the automatic start uses the staging set
    bool isDebugBuild = false;                // a development build, which shows the chooser
    std::optional<int> commandLineConfigSet;  // a set number given at launch: no chooser
    engine::Ref<Tamblewood::Core::PermissionGate> androidPermissionManager;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartChooser();
    // The built-in set written by `writeBuiltInSet`, or the chooser's values; then the gate.
    void Enter(bool useBuiltInSet, void (GameConfigSceneManager::*writeBuiltInSet)());
    void ShowBuildInformation();
    engine::GameObject* MakeRow(const RowTemplate& rowTemplate, const std::string& searchKey);
    // The remembered choice as drop-down indexes and input texts; none when it does not fit.
    bool ApplyRememberedChoice(const std::string& remembered);
    void WriteConfigSet(const core::GameConfigSet& set);

    bool isUseProductionConfig = true;
    std::optional<core::GameConfigSetManager> gameConfigSetManager;
    std::vector<core::GameConfigSet> allConfigSets;
    std::vector<SearchKey> searchKeysDictionary;
    std::string configSetNameSearchKey;
    engine::Ref<engine::Dropdown> configSetNameDropdown;
    std::vector<engine::Ref<engine::Dropdown>> allDropdowns;
    std::map<std::string, engine::Ref<engine::Dropdown>, std::less<>> dropdownDictionary;
    std::vector<engine::Ref<engine::InputField>> allInputField;
    std::map<std::string, engine::Ref<engine::InputField>, std::less<>> inputFieldDictionary;
    std::map<std::string, GameConfigType, std::less<>> rowTypes;  // field name -> kind of its row
    int configSetNameListener = 0;
    int focusListener = 0;
};

}  // namespace tw::screens
