/*
 * Chooses the configuration the game runs with, writes it, checks the device permissions and loads
 * the first scene. The set comes from the command line, from an automatic production or staging
 * start, or from the chooser, where a row per field lets a tester combine values from several
 * sets. All these ways meet in WriteConfigSet and then CheckPermissionBeforeGoingIntoGame. The
 * chooser's rows are generated from the field list of the first set, and their order is also the
 * format in which the last choice is stored, so building, saving and restoring must agree on it.
 */
#include "screens/start/GameConfigSceneManager.h"

#include <cctype>
#include <charconv>

#include "core/GameConfig.h"
#include "core/GameManager.h"
#include "core/startup/ApplicationFocus.h"
#include "core/startup/StartupServices.h"
#include "core/util/GameUtil.h"
#include "platform/device/DeviceInfo.h"
#include "platform/engine/Console.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Screen.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

using Tamblewood::Core::StartupServices;
using tw::engine::Console;
using tw::engine::Dropdown;
using tw::engine::GameObject;
using tw::engine::InputField;
using tw::engine::Ref;
using tw::engine::Text;
using GameConfigType = GameConfigSceneManager::GameConfigType;

namespace {

// Turns a field name into its label and into the name of its enumeration, so "gameMode" gives
// "GameMode". The cast to unsigned char is needed because toupper is undefined for negative
// values.
std::string Capitalised(std::string_view name) {
    std::string text(name);
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// Empty items are kept, because an empty text input must still hold its place: "2||x" gives "2",
// "" and "x". An empty text gives one empty item, not an empty list.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        items.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return items;
        start = end + 1;
    }
}

// The whole text has to be a number that fits an int, so "", "3x" and an overflowing value give
// nothing. A negative number does parse, and the caller has to check the range.
std::optional<int> ParseIndex(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A missing value and a value of another type both come out as empty text.
std::string TextOf(const std::optional<GameConfigSet::FieldValue>& value) {
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    return {};
}

// A label that was never set or no longer exists is passed over.
void SetCaption(const Ref<Text>& label, std::string text) {
    if (Text* shown = label.Get()) shown->text = std::move(text);
}

}  // namespace

// --- Start ---------------------------------------------------------------------------------------

void GameConfigSceneManager::Start() {
    tw::engine::Engine& engine = tw::engine::Engine::Current();
    Console::Log("persistentDataPath : " + engine.GetFolders().persistentData.string());
    Tamblewood::Core::GameUtil::ClearStagingLeftovers();
    // The desktop window is never full-screen and paces its own frames, so the display settings
    // a phone needs here have nothing to change.
    StartupServices::Run(StartupServices::Hooks().obtainLocalization, "localization service");
    StartupServices::Run(StartupServices::Hooks().startTrackingServices, "hosted analytics");
    // A debug build goes to the chooser, a release build starts by itself unless the settings ask
    // for the chooser.
    isUseProductionConfig = !isDebugBuild;
    Console::Log(std::string("isUseProductionConfig :: ") + (isUseProductionConfig ? "True" : "False"));
    StartupServices::Run(StartupServices::Hooks().wakeUpAudio, "sound service");

    // Everything below needs the sets, so they are built before any way into the game is tried.
    // The staging set is prepared before the list of all sets is taken.
    gameConfigSetManager.emplace();
    if (isAutoToStg) gameConfigSetManager->SetStgGameConfigSet();
    allConfigSets = gameConfigSetManager->GetAllConfigSets();

    // Registered ahead of the branches below, because each way in can end at the permission check
    // and wait there for the player to return from the system settings. The weak reference turns a
    // late focus event into nothing once this object is gone.
    Ref<GameConfigSceneManager> self(this);
    focusListener = Tamblewood::Core::ApplicationFocus::AddListener(
        tw::engine::WeakCallback(self, &GameConfigSceneManager::OnApplicationFocus));

    // A number from the command line comes before everything else. If it names no set, the next
    // condition fails as well because a number was given, so even a release build ends up in the
    // chooser.
    if (commandLineConfigSet && GoIntoGameWithConfigSet(*commandLineConfigSet)) return;
    if (isUseProductionConfig && !chooseEnvironment && !commandLineConfigSet) {
        if (isAutoToStg) {
            GoIntoGameAutoStg(true);
        } else {
            GoIntoGame(true);
        }
        return;
    }
    StartChooser();
}

// After an automatic start no drop-down was ever made, and at the end of a scene it may already be
// gone. Its listener is removed only if it still exists.
void GameConfigSceneManager::OnDestroy() {
    Tamblewood::Core::ApplicationFocus::RemoveListener(focusListener);
    if (Dropdown* dropdown = configSetNameDropdown.Get())
        dropdown->onValueChanged.RemoveListener(configSetNameListener);
}

void GameConfigSceneManager::StartChooser() {
    // The cover is lifted only for the chooser. On the other ways in it stays up until the first
    // scene replaces this one.
    if (GameObject* overlay = permissionCheckOverlay.Get()) overlay->SetActive(false);
    if (GameObject* panel = chooserPanel.Get()) panel->SetActive(true);
    ShowBuildInformation();
    // The lists describe the rows about to be made. They must be complete before the initial
    // selection, which matches stored values to rows by position.
    allDropdowns.clear();
    dropdownDictionary.clear();
    allInputField.clear();
    inputFieldDictionary.clear();
    GenerateDropdown();
    ShowInitialDropdownSelection();
}

void GameConfigSceneManager::ShowBuildInformation() {
    using Tamblewood::Core::GameUtil;
    const tw::engine::Screen& screen = tw::engine::Screen::Get();
    SetCaption(ProjectVersionText, "Project Version : " + GameUtil::GetVersionNumberString(true));
    SetCaption(TWFrameworkVersionText, "TW Framework Version : " + std::string(FrameworkVersion));
    SetCaption(OSVersionText, "OS Version : " + tw::device::DeviceInfo::OperatingSystem());
    SetCaption(ScreenResolutionText,
               "Resolution : " + std::to_string(screen.Width()) + " x " + std::to_string(screen.Height()));
}

// --- Entering ------------------------------------------------------------------------------------

void GameConfigSceneManager::GoIntoGame(bool useProductionConfig) {
    // With true the production set is written, with false the values in the chooser's rows. The
    // confirm button passes false.
    Enter(useProductionConfig, &GameConfigSceneManager::SetGameConfigWithProductionConfig);
}

void GameConfigSceneManager::GoIntoGameAutoStg(bool useStgConfig) {
    Enter(useStgConfig, &GameConfigSceneManager::SetGameConfigWithStgConfig);
}

// The built-in set to write comes in as a member function, so production and staging share the
// steps around it. Only a custom choice is stored for next time; an automatic start leaves the
// remembered one as it is.
void GameConfigSceneManager::Enter(bool useBuiltInSet, void (GameConfigSceneManager::*writeBuiltInSet)()) {
    if (useBuiltInSet) {
        (this->*writeBuiltInSet)();
    } else {
        SaveCustomConfigForNextTime();
        SetGameConfigWithCustomConfig();
    }
    CheckPermissionBeforeGoingIntoGame();
}

// Numbers count from 1, as given on the command line, and the list from 0, so 1 selects the first
// entry. With false nothing has been written and the caller can still open the chooser.
bool GameConfigSceneManager::GoIntoGameWithConfigSet(int configSetNumber) {
    const int count = static_cast<int>(allConfigSets.size());
    if (configSetNumber < 1 || configSetNumber > count) {
        Console::Error("--config-set " + std::to_string(configSetNumber) +
                       " names no configuration set; give 1 to " + std::to_string(count) +
                       ". Showing the chooser instead.");
        return false;
    }
    const GameConfigSet& set = allConfigSets[static_cast<std::size_t>(configSetNumber - 1)];
    Console::Log("Configuration set from the command line: " + set.gameConfigSetName);
    WriteConfigSet(set);
    CheckPermissionBeforeGoingIntoGame();
    return true;
}

void GameConfigSceneManager::SetGameConfigWithProductionConfig() {
    if (const GameConfigSet* set =
            gameConfigSetManager ? gameConfigSetManager->GetProductionConfigSet() : nullptr) {
        WriteConfigSet(*set);
        return;
    }
    Console::Error("SetGameConfigWithProductionConfig: the configuration sets are not built yet.");
}

void GameConfigSceneManager::SetGameConfigWithStgConfig() {
    if (!gameConfigSetManager) {
        Console::Error("SetGameConfigWithStgConfig: the configuration sets are not built yet.");
        return;
    }
    // Start prepares the staging set only when `isAutoToStg` is on, so other callers get it built
    // here on first use.
    if (!gameConfigSetManager->GetStgConfigSet()) gameConfigSetManager->SetStgGameConfigSet();
    WriteConfigSet(*gameConfigSetManager->GetStgConfigSet());
}

// Starts from an empty set and copies in one field per row. A field whose row is missing keeps the
// value of the empty set.
void GameConfigSceneManager::SetGameConfigWithCustomConfig() {
    GameConfigSet custom =
        gameConfigSetManager ? gameConfigSetManager->GetEmptyConfigSets() : GameConfigSet();
    // Also covers a drop-down with nothing selected or an index past the list: the answer is null
    // and the field is left alone.
    const auto setAt = [this](int index) -> const GameConfigSet* {
        if (index < 0 || index >= static_cast<int>(allConfigSets.size())) return nullptr;
        return &allConfigSets[static_cast<std::size_t>(index)];
    };
    for (const SearchKey& key : searchKeysDictionary) {
        Dropdown* dropdown = FindDropdown(key.fieldName);
        switch (key.type) {
            case GameConfigType::GameConfigSetName:
            case GameConfigType::String:
                // Option i of these rows belongs to set i. The value is read from that set and not
                // from the caption, which has the set's name in front of it.
                if (dropdown) {
                    if (const GameConfigSet* source = setAt(dropdown->Value())) {
                        custom.SetFieldValue(
                            key.fieldName, key.type,
                            source->GetFieldValue(key.fieldName, key.type).value_or(std::string()));
                    }
                }
                break;
            case GameConfigType::Enum:
                // Every enumeration of GameConfigEnum runs from 0 without gaps, in option order.
                if (dropdown) custom.SetFieldValue(key.fieldName, key.type, dropdown->Value());
                break;
            case GameConfigType::Bool:
                // The options are "true" and then "false", so index 0 means true.
                if (dropdown) custom.SetFieldValue(key.fieldName, key.type, dropdown->Value() == 0);
                break;
            case GameConfigType::CustomString: {
                // The text is taken as typed, and an empty input writes an empty string.
                auto found = inputFieldDictionary.find(key.fieldName);
                if (InputField* input = found != inputFieldDictionary.end() ? found->second.Get() : nullptr) {
                    custom.SetFieldValue(key.fieldName, key.type, input->GetText());
                }
                break;
            }
        }
    }
    WriteConfigSet(custom);
}

// Every way in passes through here. The runtime configuration is written first, and the two hooks
// after it receive the game mode of the same set.
void GameConfigSceneManager::WriteConfigSet(const GameConfigSet& set) {
    if (gameConfigSetManager) {
        gameConfigSetManager->SetRuntimeGameConfig(set);
    } else {
        // Without a set manager of its own, the scene writes through a temporary one, so the set
        // still takes effect.
        Tamblewood::Core::GameConfigSetManagerBase().SetRuntimeGameConfig(set);
    }
    if (const auto& settle = StartupServices::Hooks().settleFirstUseLanguage) settle(set.gameMode);
    const auto& init = StartupServices::Hooks().initAPICallHandler;
    if (init) {
        init(set.gameMode);
    } else {
        Console::Log("Start-up: no server request facade in this build; skipped.");
    }
}

// --- Permission gate and first scene -------------------------------------------------------------

void GameConfigSceneManager::CheckPermissionBeforeGoingIntoGame() {
    Console::Log("time to check permission");
    Tamblewood::Core::PermissionGate* gate = androidPermissionManager.Get();
    // A scene built without a permission service is allowed and goes straight on to the first
    // scene.
    if (!gate) {
        Console::Warning(
            "CheckPermissionBeforeGoingIntoGame: the scene has no permission service; "
            "going on without a permission check.");
        AfterPermissionChekcingAction();
        return;
    }
    std::vector<std::string> missing = gate->GetUnauthorizedRequiredPermissionsBeforeGame();
    if (missing.empty()) {
        AfterPermissionChekcingAction();
        return;
    }
    Console::Log("theres permission to check ::: " + std::to_string(missing.size()));
    // The answer may come long after this call, when the scene has already been replaced. The weak
    // reference then drops it.
    Ref<GameConfigSceneManager> self(this);
    gate->HasGrantedAllRequiredPermission(missing, [self](bool granted) {
        Console::Log("has granted all permissions");
        GameConfigSceneManager* scene = self.Get();
        if (!scene) return;
        // After a refusal only the alert appears and no scene is loaded. The way on is through
        // OnApplicationFocus, which repeats the check when the player comes back from the
        // settings.
        if (granted) {
            scene->AfterPermissionChekcingAction();
        } else if (Tamblewood::Core::PermissionGate* again = scene->androidPermissionManager.Get()) {
            again->ShowNoPermissionAlertPopup();
        }
    });
}

// Reached when there is no gate, when no permission is missing, or after all were granted. Without
// a GameUtil instance no scene is loaded.
void GameConfigSceneManager::AfterPermissionChekcingAction() {
    SceneMapping::Scene first = GameManager::GetFirstScene();
    Console::Log("Loading the first scene: " + SceneMapping::GetSceneName(first));
    if (Tamblewood::Core::GameUtil* util = Tamblewood::Core::GameUtil::Instance()) util->LoadScene(first);
}

// Most focus changes mean nothing here. Only a return after the alert's settings button was used
// leads to a new check, and the flag is cleared first so that one visit causes one check.
void GameConfigSceneManager::OnApplicationFocus(bool hasFocus) {
    Tamblewood::Core::PermissionGate* gate = androidPermissionManager.Get();
    if (!hasFocus || !gate || !gate->GetHasClickOpenSettingsBtn()) return;
    gate->SetHasClickOpenSettingsBtn(false);
    CheckPermissionBeforeGoingIntoGame();
}

// --- Chooser rows ------------------------------------------------------------------------------

void GameConfigSceneManager::GenerateDropdown() {
    if (allConfigSets.empty()) {
        Console::Error("GenerateDropdown: there are no configuration sets to choose from.");
        return;
    }
    // The first set supplies the field list for all rows, so the sets are expected to share the
    // same fields.
    searchKeysDictionary = allConfigSets.front().GetGameConfigSearchKeys();
    // The row with the set names must be the first drop-down: restoring a choice selects it first,
    // which fills the other rows, and then sets those one by one. Only one such row is made.
    for (const SearchKey& key : searchKeysDictionary) {
        if (key.type != GameConfigType::GameConfigSetName) continue;
        configSetNameSearchKey = key.fieldName;
        GenerateDropdown(key.fieldName, key.type);
        break;
    }
    // Rows are grouped by kind, and inside a kind they follow the field list. This order is also
    // that of the stored choice, so changing it makes choices stored earlier apply to the wrong
    // rows.
    for (GameConfigType kind : {GameConfigType::String, GameConfigType::Enum, GameConfigType::Bool}) {
        for (const SearchKey& key : searchKeysDictionary) {
            if (key.type == kind) GenerateDropdown(key.fieldName, key.type);
        }
    }
    // Text inputs come after all drop-downs, and the stored choice is divided the same way.
    for (const SearchKey& key : searchKeysDictionary) {
        if (key.type == GameConfigType::CustomString) GenerateInputField(key.fieldName, key.type);
    }
}

// A template has to deliver the label as the first child and the widget as the second, since the
// callers fetch the widget by that position. The row object is named after its field. Null means
// the row cannot be used, and the reason has been logged.
GameObject* GameConfigSceneManager::MakeRow(const RowTemplate& rowTemplate, const std::string& searchKey) {
    GameObject* parent = verticalLayout.Get();
    if (!rowTemplate || !parent) {
        Console::Error("GameConfigSceneManager: no row template or layout for the row '" + searchKey + "'.");
        return nullptr;
    }
    GameObject& row = rowTemplate(*parent);
    row.SetName(searchKey);
    if (row.Children().size() < 2) {
        Console::Error("GameConfigSceneManager: the row template for '" + searchKey +
                       "' lacks its label or widget.");
        return nullptr;
    }
    if (Text* label = row.Children()[0]->GetComponent<Text>()) label->text = Capitalised(searchKey);
    row.SetActive(true);
    return &row;
}

void GameConfigSceneManager::GenerateDropdown(const std::string& searchKey, GameConfigType gameConfigType) {
    GameObject* row = MakeRow(dropdownTemplate, searchKey);
    Dropdown* dropdown = row ? row->Children()[1]->GetComponent<Dropdown>() : nullptr;
    if (!dropdown) {
        if (row)
            Console::Error("GameConfigSceneManager: the drop-down row '" + searchKey + "' has no drop-down.");
        return;
    }
    std::vector<Dropdown::Option> options;
    switch (gameConfigType) {
        case GameConfigType::GameConfigSetName:
            // One option per set in list order, so the selected index is also the index of the
            // set.
            for (const GameConfigSet& set : allConfigSets) options.push_back({set.gameConfigSetName, {}});
            break;
        case GameConfigType::String:
            for (const GameConfigSet& set : allConfigSets) {
                // The set's name goes in front because several sets can hold the same value. A set
                // named "A" with the value "x" gives "(A) x".
                options.push_back({"(" + set.gameConfigSetName + ") " +
                                       TextOf(set.GetFieldValue(searchKey, gameConfigType)),
                                   {}});
            }
            break;
        case GameConfigType::Enum:
            // The enumeration is found by the capitalised field name, so a field must be named
            // after its type.
            for (const auto& [value, name] : GameConfigEnum::GetValueNames(Capitalised(searchKey))) {
                options.push_back({name, {}});
            }
            break;
        case GameConfigType::Bool:
            options = {{"true", {}}, {"false", {}}};
            break;
        case GameConfigType::CustomString:
            Console::Error("GenerateDropdown: '" + searchKey +
                           "' is edited in a text input, not a drop-down.");
            return;
    }
    // Options that came with the template are removed first, otherwise every index would be
    // shifted.
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // Only the set-name row reacts to a change, by showing the chosen set in the other rows. The
    // listener is added after the options are filled and is kept so that OnDestroy can remove it.
    if (gameConfigType == GameConfigType::GameConfigSetName) {
        configSetNameDropdown = Ref<Dropdown>(dropdown);
        Ref<GameConfigSceneManager> self(this);
        Ref<Dropdown> watched(dropdown);
        configSetNameListener = dropdown->onValueChanged.AddListener([self, watched](int) {
            GameConfigSceneManager* scene = self.Get();
            Dropdown* changed = watched.Get();
            if (scene && changed) scene->OnConfigSetDropdownValueSelect(*changed);
        });
    }
    // The list keeps the order for saving and restoring, the dictionary finds a row by field, and
    // the type tells how to read its index. A row that failed earlier is in none of them.
    allDropdowns.push_back(Ref<Dropdown>(dropdown));
    dropdownDictionary[searchKey] = Ref<Dropdown>(dropdown);
    rowTypes[searchKey] = gameConfigType;
}

void GameConfigSceneManager::GenerateInputField(const std::string& searchKey, GameConfigType gameConfigType) {
    GameObject* row = MakeRow(inputFieldTemplate, searchKey);
    InputField* input = row ? row->Children()[1]->GetComponent<InputField>() : nullptr;
    if (!input) {
        if (row)
            Console::Error("GameConfigSceneManager: the input row '" + searchKey + "' has no text input.");
        return;
    }
    // Filed in the same way as a drop-down, but in separate collections, because a text input is
    // stored as text and not as an index.
    allInputField.push_back(Ref<InputField>(input));
    inputFieldDictionary[searchKey] = Ref<InputField>(input);
    rowTypes[searchKey] = gameConfigType;
}

// --- Showing sets and the remembered choice ------------------------------------------------------

void GameConfigSceneManager::ShowConfigSet(int configSetIndex) {
    if (configSetIndex < 0 || configSetIndex >= static_cast<int>(allConfigSets.size())) {
        Console::Warning("ShowConfigSet: there is no configuration set " + std::to_string(configSetIndex) +
                         ".");
        return;
    }
    const GameConfigSet& set = allConfigSets[static_cast<std::size_t>(configSetIndex)];
    // The set-name row is in this dictionary too, but none of the branches matches its type. It is
    // left untouched, so showing a set does not trigger another selection.
    for (const auto& [fieldName, handle] : dropdownDictionary) {
        Dropdown* dropdown = handle.Get();
        if (!dropdown) continue;
        GameConfigType kind = rowTypes[fieldName];
        if (kind == GameConfigType::String) {
            dropdown->SetValue(configSetIndex);
        } else if (kind == GameConfigType::Bool) {
            auto flag = set.GetFieldValue(fieldName, kind);
            // A value that is missing or not a bool is shown as false, which is option 1.
            bool on = flag && std::holds_alternative<bool>(*flag) && std::get<bool>(*flag);
            dropdown->SetValue(on ? 0 : 1);
        } else if (kind == GameConfigType::Enum) {
            auto value = set.GetFieldValue(fieldName, kind);
            if (!value || !std::holds_alternative<int>(*value)) continue;
            // The stored number is turned into its name and the option is found by that text, so
            // the row does not depend on numbers and positions being equal. If nothing matches,
            // the row keeps its selection.
            for (const auto& [number, name] : GameConfigEnum::GetValueNames(Capitalised(fieldName))) {
                if (number != std::get<int>(*value)) continue;
                const auto& options = dropdown->Options();
                for (std::size_t i = 0; i < options.size(); ++i) {
                    if (options[i].text == name) {
                        dropdown->SetValue(static_cast<int>(i));
                        break;
                    }
                }
                break;
            }
        }
    }
    // Inputs show the set's own text, and a field without a text value empties its input.
    for (const auto& [fieldName, handle] : inputFieldDictionary) {
        if (InputField* input = handle.Get())
            input->SetText(TextOf(set.GetFieldValue(fieldName, rowTypes[fieldName])));
    }
}

void GameConfigSceneManager::ShowFirstGameConfigSet() {
    // The selection is changed silently because the next line shows the set anyway. This also
    // works when index 0 is already selected.
    if (Dropdown* names = configSetNameDropdown.Get()) names->SetValueWithoutNotify(0);
    ShowConfigSet(0);
}

void GameConfigSceneManager::ShowInitialDropdownSelection() {
    // Without a stored choice, or with one that does not fit the present rows, the chooser opens
    // on the first set.
    std::string remembered =
        tw::engine::Engine::Current().Prefs().GetString(std::string(LastTimeConfigKey), "");
    if (remembered.empty() || !ApplyRememberedChoice(remembered)) ShowFirstGameConfigSet();
}

// All indexes are checked before any row is changed, so a rejected choice leaves the chooser as it
// was. Too few items mean that the rows have changed since it was stored.
bool GameConfigSceneManager::ApplyRememberedChoice(const std::string& remembered) {
    std::vector<std::string> items = Split(remembered, '|');
    if (items.size() < allDropdowns.size() + allInputField.size()) return false;
    std::vector<int> indexes;
    for (std::size_t i = 0; i < allDropdowns.size(); ++i) {
        std::optional<int> index = ParseIndex(items[i]);
        Dropdown* dropdown = allDropdowns[i].Get();
        // An index beyond the options is as unusable as one that is not a number.
        if (!index || !dropdown || *index < 0 || *index >= static_cast<int>(dropdown->Options().size()))
            return false;
        indexes.push_back(*index);
    }
    // The set-name row comes first: selecting it shows that set, then the rows after it take
    // their remembered indexes.
    for (std::size_t i = 0; i < allDropdowns.size(); ++i) allDropdowns[i]->SetValue(indexes[i]);
    // Texts come last because selecting the set name has just overwritten the inputs. Their items
    // follow the drop-downs: with 5 drop-downs the first text is item 5.
    for (std::size_t i = 0; i < allInputField.size(); ++i) {
        if (InputField* input = allInputField[i].Get()) input->SetText(items[allDropdowns.size() + i]);
    }
    return true;
}

// Writes the drop-down indexes and then the input texts, joined by "|". Indexes 2, 0 and 1 with
// the text "abc" give "2|0|1|abc".
void GameConfigSceneManager::SaveCustomConfigForNextTime() {
    std::string choice;
    bool first = true;
    // A flag marks the first item because an empty `choice` cannot: a first item that is itself
    // empty would then lose its separator.
    const auto append = [&choice, &first](const std::string& item) {
        if (!first) choice += "|";
        choice += item;
        first = false;
    };
    for (const Ref<Dropdown>& dropdown : allDropdowns) {
        if (Dropdown* shown = dropdown.Get()) append(std::to_string(shown->Value()));
    }
    for (const Ref<InputField>& input : allInputField) {
        if (InputField* shown = input.Get()) append(shown->GetText());
    }
    tw::engine::Engine::Current().Prefs().SetString(std::string(LastTimeConfigKey), choice);
}

// --- Handlers and queries ------------------------------------------------------------------------

void GameConfigSceneManager::OnConfirmButtonClick() { GoIntoGame(false); }

// This removes all stored preferences, the remembered choice among them. The rows on screen stay
// as they are, and confirming afterwards stores them again.
void GameConfigSceneManager::OnClearPreferencesButtonClick() {
    tw::engine::Engine::Current().Prefs().DeleteAll();
    Console::Warning("Every preference was cleared.");
}

// Selecting a name fills every other row from that set, so changes made to single rows before are
// replaced.
void GameConfigSceneManager::OnConfigSetDropdownValueSelect(Dropdown& dropdown) {
    ShowConfigSet(dropdown.Value());
}

// Rows come in the order they were built, with the set names first. The pointers last only as long
// as the row objects, so they should not be kept across a scene change.
std::vector<Dropdown*> GameConfigSceneManager::AllDropdowns() const {
    std::vector<Dropdown*> rows;
    for (const Ref<Dropdown>& dropdown : allDropdowns) {
        if (Dropdown* shown = dropdown.Get()) rows.push_back(shown);
    }
    return rows;
}

// In building order as well. Inputs that no longer exist are left out, so positions can differ
// from those in the stored choice.
std::vector<InputField*> GameConfigSceneManager::AllInputFields() const {
    std::vector<InputField*> rows;
    for (const Ref<InputField>& input : allInputField) {
        if (InputField* shown = input.Get()) rows.push_back(shown);
    }
    return rows;
}

// An unknown field and a row that no longer exists both give null, and callers have to check for
// it.
Dropdown* GameConfigSceneManager::FindDropdown(std::string_view searchKey) const {
    auto found = dropdownDictionary.find(searchKey);
    return found == dropdownDictionary.end() ? nullptr : found->second.Get();
}
