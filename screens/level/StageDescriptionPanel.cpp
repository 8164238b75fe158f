#include "screens/level/StageDescriptionPanel.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "account/AccountStore.h"
#include "core/GameDataConstant.h"
#include "core/GameSetting.h"
#include "core/files/FrameworkConstant.h"
#include "learning/LCLevelDetails.h"
#include "learning/LCLevelManager.h"
#include "net/DownloadManager.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/level/ShowObject.h"
#include "ui/LanguageManager.h"
#include "ui/OWJLocaleUtil.h"
#include "ui/TextLabel.h"
#include "world/LCMapDataInfo.h"

using tw::engine::Console;
using tw::engine::TextAnchor;
using tw::ui::TextLabel;

namespace {

constexpr const char* kResources = "Resources/";
constexpr const char* kRootImageLanguage = "en";

LanguageManager* Language() { return LanguageManager::Instance(); }

bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Pictures are read from the data folder by resource name, so the folder is one of the roots.
void EnsureDataFolderRoot() {
    tw::engine::ResourceManager& resources = tw::engine::ResourceManager::Get();
    const std::filesystem::path folder = Tamblewood::Core::FrameworkConstant::PersistentDataPath();
    for (const std::filesystem::path& root : resources.Roots()) {
        if (root == folder) return;
    }
    resources.AddRoot(folder);
}

// The picture's path under the data folder when it loads, else none. A path that would leave its
// language folder is refused like a missing file.
std::optional<std::string> Loadable(const std::string& languageCode, const std::string& imagePath) {
    const std::string rest = !imagePath.empty() && imagePath.front() == '/' ? imagePath.substr(1) : imagePath;
    if (!LCLevelDetailsCollection::IsRelativeNameInside(rest)) return std::nullopt;
    const std::string relative = kResources + languageCode + "/" + rest;
    if (!Tamblewood::Networking::DownloadManager::GetImageByPath(
            Tamblewood::Core::FrameworkConstant::PersistentDataPath() + "/" + relative))
        return std::nullopt;
    return relative;
}

// The bound one part of a star expression sets on `key`, made inclusive: a lower bound
// ("no_of_cst>=3", ">2" asks for 3) or an upper one ("no_of_cmds<=4", "<5" allows 4); "=" is both.
std::optional<int> Bound(std::string_view part, std::string_view key, bool isLower) {
    if (!part.starts_with(key)) return std::nullopt;
    part.remove_prefix(key.size());
    const std::string_view inclusive = isLower ? ">=" : "<=";
    const std::string_view strict = isLower ? ">" : "<";
    int adjust = 0;
    if (part.starts_with(inclusive)) {
        part.remove_prefix(2);
    } else if (part.starts_with(strict)) {
        part.remove_prefix(1);
        adjust = isLower ? 1 : -1;
    } else if (part.starts_with("=")) {
        part.remove_prefix(1);
    } else {
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value + adjust;
}

// The goals of the chosen question's map file; none asked when it cannot be read.
StageDescriptionPanel::Goals GoalsOfChosenQuestion() {
    const LCLevelManager* catalogue = LCLevelManager::OfAccountManager();
    const std::optional<std::string> name =
        catalogue ? catalogue->GetQuestionMapDataJSONFileName(AccountStore::ChosenLevelId(),
                                                              AccountStore::ChosenChapterId(),
                                                              AccountStore::ChosenStageId())
                  : std::nullopt;
    if (!name || name->empty()) return {};
    std::ifstream in(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + *name);
    std::stringstream text;
    text << in.rdbuf();
    tw::Result<tw::world::LCMapDataInfo> map = tw::world::LCMapDataInfo::FromJsonText(text.str());
    if (!map) return {};
    return StageDescriptionPanel::GoalsOfStarConditions(map->GetConditionJson());
}

}  // namespace

StageDescriptionPanel::Goals StageDescriptionPanel::GoalsOfStarConditions(
    std::string_view starConditionJson) {
    Goals found;
    const nlohmann::json record = nlohmann::json::parse(starConditionJson, nullptr, false);
    if (!record.is_object()) return found;
    for (const char* star : {"star_2", "star_3"}) {
        auto expression = record.find(star);
        if (expression == record.end() || !expression->is_string()) continue;
        std::string_view rest = expression->get_ref<const std::string&>();
        while (!rest.empty()) {
            const std::size_t cut = rest.find("&&");
            const std::string_view part = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 2);
            if (std::optional<int> crystals = Bound(part, "no_of_cst", true))
                found.crystals = std::max(found.crystals, *crystals);
            if (std::optional<int> blocks = Bound(part, "no_of_cmds", false); blocks && *blocks > 0)
                found.blockTarget = std::min(found.blockTarget.value_or(*blocks), *blocks);
        }
    }
    return found;
}

void StageDescriptionPanel::SetGoals(const Goals& shown) {
    goals = shown;
    if (LanguageManager* language = Language()) ShowGoals(*language);
}

void StageDescriptionPanel::ShowGoals(LanguageManager& language) {
    if (localizedLabels.size() > 2) {
        if (TextLabel* crystals = localizedLabels[2].Get()) {
            crystals->Owner().SetActive(goals.crystals > 0);
            crystals->SetText(goals.crystals == 1
                                  ? language.GetWord("COLLECT_ONE_CRYSTAL")
                                  : language.GetWord("COLLECT_N_CRYSTALS", {std::to_string(goals.crystals)}));
        }
    }
    if (TextLabel* blocks = blockTargetText.Get()) {
        blocks->Owner().SetActive(goals.blockTarget.has_value());
        if (goals.blockTarget)
            blocks->SetText(language.GetWord("USE_AT_MOST_N_BLOCKS", {std::to_string(*goals.blockTarget)}));
    }
}

std::size_t StageDescriptionPanel::CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += IsContinuationByte(byte) ? 0 : 1;
    return count;
}

std::string StageDescriptionPanel::FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(static_cast<unsigned char>(text[end])) && seen++ == count) break;
    }
    return text.substr(0, end);
}

// --- Lifecycle ------------------------------------------------------------------------------------

void StageDescriptionPanel::OnEnable() { LayOut(); }

void StageDescriptionPanel::Start() {
    if (!subscribed) {
        langListener = ListenToLanguage(*this, &StageDescriptionPanel::OnLangChanged);
        subscribed = true;
    }
    OnLangChanged();
}

void StageDescriptionPanel::OnDisable() {
    StopRoutine(typing);
    if (TextLabel* objective = stageObjectiveText.Get()) objective->SetText("");
}

void StageDescriptionPanel::OnDestroy() {
    if (subscribed) LanguageManager::RemoveLangChangeListener(langListener);
    subscribed = false;
}

void StageDescriptionPanel::LayOut() {
    LanguageManager* language = Language();
    const bool rtl = language && language->IsRTL();
    if (TextLabel* number = stageNumText.Get()) {
        const std::string n = std::to_string(AccountStore::ChosenStageNum());
        const std::string w = language ? language->GetWord("MISSION") : std::string();
        number->SetText(rtl ? n + " " + w : w + " " + n);
    }
    for (std::size_t i : {std::size_t{2}, std::size_t{3}}) {
        if (i >= localizedLabels.size()) continue;
        if (TextLabel* label = localizedLabels[i].Get())
            label->GetText().alignment = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    }
    for (const auto& block : {image0, image1}) {
        if (tw::engine::RectTransform* rect = block.Get())
            rect->SetAnchoredPosition(rtl ? tw::engine::Vec2{262, 0} : tw::engine::Vec2{-296, 0});
    }
    if (tw::engine::RectTransform* goals = goalsBlock.Get())
        goals->SetAnchoredPosition(rtl ? tw::engine::Vec2{-296, 0} : tw::engine::Vec2{262, 0});
}

void StageDescriptionPanel::OnLangChanged() {
    LanguageManager* language = Language();
    if (!language) return;
    const std::string font = language->GetFont();
    std::vector<TextLabel*> labels;
    for (const auto& label : localizedLabels) labels.push_back(label.Get());
    labels.insert(labels.end(), {stageNumText.Get(), descText.Get()});
    for (TextLabel* label : labels) {
        if (label) label->SetFontName(font);
    }
    // The objective is catalogue text, which Arabic shows in English.
    if (TextLabel* objective = stageObjectiveText.Get())
        objective->SetFontName(ContentFont(language->Lang()));
    // The goal lines (2) are the mission's own, set by ShowGoals.
    const char* keys[] = {"OBJECTIVE", "MISSION", nullptr, "REACH_FINISH_POINT", "START", "TIPS"};
    for (std::size_t i = 0; i < localizedLabels.size() && i < std::size(keys); ++i) {
        TextLabel* label = localizedLabels[i].Get();
        if (!label || !keys[i]) continue;
        const std::string word = language->GetWord(keys[i]);
        label->SetText(i == 0 ? "- " + word + " -" : word);
    }
    if (blockTargetText.Get()) blockTargetText.Get()->SetFontName(font);
    ShowGoals(*language);
    if (TextLabel* button = ButtonText.Get()) {
        button->GetText().fontSize =
            language->Lang() == LangType::Arab ? ButtonFontSizeArabic : ButtonFontSize;
    }
}

// --- Objective ------------------------------------------------------------------------------------

void StageDescriptionPanel::SetObjectiveText(const std::string& text) {
    std::string shown = text;
    if (LanguageManager* language = Language()) {
        if (auto key = OWJLocaleUtil::getLanKey(text, OWJLocaleUtil::stageLocalDic())) {
            if (std::string word = language->GetWord(*key); !word.empty()) shown = std::move(word);
        }
    }
    StopRoutine(typing);
    if (IsActiveAndEnabled()) typing = StartRoutine(TypeObjective(std::move(shown)));
}

// Stopped by a new objective and when the panel is hidden; ends once the whole text shows.
tw::engine::Routine StageDescriptionPanel::TypeObjective(std::string text) {
    auto show = [this](const std::string& part) {
        if (TextLabel* objective = stageObjectiveText.Get()) objective->SetText(part);
    };
    if (text.empty()) {
        show("");
        co_return;
    }
    co_await tw::engine::WaitSeconds{firstTimeShowDelay};
    const std::size_t length = CharacterCount(text);
    for (std::size_t i = 0; i <= length; ++i) {
        show(FirstCharacters(text, i));
        co_await tw::engine::WaitSeconds{GameDataConstant::typeWriterDelay};
    }
}

// --- Picture and caption --------------------------------------------------------------------------

std::optional<std::string> StageDescriptionPanel::FindStageImage(const std::string& languageCode,
                                                                 const std::string& stageImagePath) {
    const std::string wanted = kResources + languageCode + stageImagePath;
    if (auto own = Loadable(languageCode, stageImagePath)) return own;
    if (auto root = Loadable(kRootImageLanguage, stageImagePath)) {
        Console::Warning("Stage image of root lang used. Image " + stageImagePath +
                         " not found in language " + languageCode);
        return root;
    }
    if (auto general = Loadable(languageCode, GeneralImagePath)) {
        Console::Warning("General image used. Image not found from path: " + wanted);
        return general;
    }
    Console::Warning("Root lang General image used. Image not found from path: " + wanted);
    return Loadable(kRootImageLanguage, GeneralImagePath);
}

void StageDescriptionPanel::SetImageText(const std::string& stageText, const std::string& stageImagePath,
                                         bool isRootLanguage) {
    const LangType lang = isRootLanguage ? GameSetting::GetRootLanguage()
                                         : (Language() ? Language()->Lang() : GameSetting::GetRootLanguage());
    const std::string code = LanguageManager::GetShortLangCode(lang, true).value_or(kRootImageLanguage);
    for (TextLabel* label : {stageObjectiveText.Get(), stageImageText.Get()}) {
        if (label) label->SetFontName(ContentFont(lang));
    }
    if (tw::engine::Image* image = panelImage.Get()) {
        EnsureDataFolderRoot();
        // The last fallback is set even when missing: the image then shows no picture.
        image->sprite = FindStageImage(code, stageImagePath).value_or("");
        image->preserveAspect = true;
    }
    if (TextLabel* caption = stageImageText.Get()) {
        tw::engine::GameObject* container = caption->Owner().Parent();
        if (stageText.empty()) {
            if (container) container->SetActive(false);
        } else {
            caption->SetText(stageText);
            if (container) container->SetActive(true);
        }
    }
}

// --- The shared fill rule -------------------------------------------------------------------------

StageDescriptionPanel* StageDescriptionFill::Fill(const QuestionInStagePopupInfo& info,
                                                  StageDescriptionPanel* largePanel,
                                                  StageDescriptionPanel* smallPanel) {
    const LangType root = GameSetting::GetRootLanguage();
    std::string objective = info.objective.GetCurrentLangValue().value_or("");
    bool isRootLanguage = false;
    if (objective.empty()) {
        objective = info.objective.GetValue(root).value_or("");
        isRootLanguage = true;
    }
    const StageDescriptionPanel::Goals goals = GoalsOfChosenQuestion();
    auto open = [&goals](StageDescriptionPanel* panel) {
        if (panel) {
            panel->Owner().SetActive(true);
            panel->SetGoals(goals);
        }
        return panel;
    };
    Console::Log("stage info ::" + std::to_string(info.imagesAndText.size()));
    const QuestionInStagePopupImageAndText* first =
        info.imagesAndText.empty() ? nullptr : &info.imagesAndText.front();
    const std::string image = first ? first->image.GetCurrentLangValue().value_or("") : std::string();
    const std::optional<std::string>& text = first ? first->text.GetCurrentLangValue() : std::nullopt;
    if (!first || (image.empty() && text.value_or("").empty())) {
        Console::Log("no image and text ");
        StageDescriptionPanel* panel = open(largePanel);
        if (panel) {
            panel->SetObjectiveText(objective);
            panel->SetImageText("", StageDescriptionPanel::GeneralImagePath, isRootLanguage);
        }
        return panel;
    }
    Console::Log("stageInfo.imagesAndText [0].image :: " + image);
    Console::Log("stageInfo.imagesAndText [0].text :: " + text.value_or(""));
    StageDescriptionPanel* panel = open(image.empty() ? smallPanel : largePanel);
    if (!panel) return nullptr;
    panel->SetObjectiveText(objective);
    if (text) {
        panel->SetImageText(*text, image, false);
    } else {
        panel->SetImageText(first->text.GetValue(root).value_or(""), first->image.GetValue(root).value_or(""),
                            true);
    }
    return panel;
}
