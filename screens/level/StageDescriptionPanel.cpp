/*
 * Fills and runs the panel shown before a mission, from a question's description record and the
 * star conditions in its map data. StageDescriptionFill::Fill picks the large or small panel,
 * activates it, and then hands it goals, objective, picture and caption, in that order, because
 * the objective is typed out only on an active panel. Enabling sets the layout for the reading
 * direction, while Start subscribes to language changes, which refresh fonts, fixed words and goal
 * lines. Goals are kept in the panel so that they can be worded again in another language. The
 * typing routine is held by one handle, stopped before a new objective and on hiding.
 */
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

namespace tw::screens {

using engine::Console;
using engine::TextAnchor;
using ui::TextLabel;

namespace {

constexpr const char* kResources = "Resources/";
// Both the folder tried after the language's own and the code used when a language has no short
// code.
constexpr const char* kRootImageLanguage = "en";

// May be null; the callers check before use.
ui::LanguageManager* Language() { return ui::LanguageManager::Instance(); }

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so masking the top two bits
// tells them from a leading byte or plain ASCII.
bool IsContinuationByte(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Pictures are read from the data folder by resource name, so the folder is one of the roots.
void EnsureDataFolderRoot() {
    engine::ResourceManager& resources = engine::ResourceManager::Get();
    const std::filesystem::path folder = Tamblewood::Core::FrameworkConstant::PersistentDataPath();
    // Runs before each picture is set, so a folder that is already a root must not be added again.
    for (const std::filesystem::path& root : resources.Roots()) {
        if (root == folder) return;
    }
    resources.AddRoot(folder);
}

// The picture's path under the data folder when it loads, else none. A path that would leave its
// language folder is refused like a missing file.
std::optional<std::string> Loadable(const std::string& languageCode, const std::string& imagePath) {
    // The leading slash is dropped because the check below takes a relative name and the join adds
    // its own slash: "en" with "/images/General_1.png" gives "Resources/en/images/General_1.png".
    const std::string rest = !imagePath.empty() && imagePath.front() == '/' ? imagePath.substr(1) : imagePath;
    if (!learning::LCLevelDetailsCollection::IsRelativeNameInside(rest)) return std::nullopt;
    const std::string relative = kResources + languageCode + "/" + rest;
    // The load serves as the test of existence and uses the full path; the caller gets the path
    // relative to the data folder, which is a resource root by the time the sprite is set.
    if (!Tamblewood::Networking::DownloadManager::GetImageByPath(
            Tamblewood::Core::FrameworkConstant::PersistentDataPath() + "/" + relative))
        return std::nullopt;
    return relative;
}

// The bound one part of a star expression sets on `key`, made inclusive: a lower bound
// ("no_of_cst>=3", ">2" asks for 3) or an upper one ("no_of_cmds<=4", "<5" allows 4); "=" is both.
std::optional<int> Bound(std::string_view part, std::string_view key, bool isLower) {
    // A part about the other key gives none, so the caller can try every part against both keys.
    if (!part.starts_with(key)) return std::nullopt;
    part.remove_prefix(key.size());
    const std::string_view inclusive = isLower ? ">=" : "<=";
    const std::string_view strict = isLower ? ">" : "<";
    int adjust = 0;
    // The two-character operator is tested first: ">=3" also starts with ">", and taken as strict
    // it would leave "=3", which is no number.
    if (part.starts_with(inclusive)) {
        part.remove_prefix(2);
    } else if (part.starts_with(strict)) {
        part.remove_prefix(1);
        adjust = isLower ? 1 : -1;
    } else if (part.starts_with("=")) {
        part.remove_prefix(1);
    } else {
        // An operator pointing the other way sets no bound of the wanted kind: "no_of_cst<=3" asks
        // for no crystals.
        return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number must fill the rest of the part. "4x", an empty rest or a value too large for int
    // gives no bound.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    // For example, ">2" reads 2 and adds 1, giving 3; "<5" reads 5 and takes 1 away, giving 4.
    return value + adjust;
}

// The goals of the chosen question's map file; none asked when it cannot be read.
StageDescriptionPanel::Goals GoalsOfChosenQuestion() {
    // The question is found by the account store's chosen ids, not by the record passed to Fill,
    // so the choice has to be stored before Fill runs.
    const learning::LCLevelManager* catalogue = learning::LCLevelManager::OfAccountManager();
    const std::optional<std::string> name =
        catalogue ? catalogue->GetQuestionMapDataJSONFileName(account::AccountStore::ChosenLevelId(),
                                                              account::AccountStore::ChosenChapterId(),
                                                              account::AccountStore::ChosenStageId())
                  : std::nullopt;
    if (!name || name->empty()) return {};
    std::ifstream in(Tamblewood::Core::FrameworkConstant::LocalJSONFileFolderPath() + "/" + *name);
    std::stringstream text;
    text << in.rdbuf();
    tw::Result<world::LCMapDataInfo> map = world::LCMapDataInfo::FromJsonText(text.str());
    if (!map) return {};
    return StageDescriptionPanel::GoalsOfStarConditions(map->GetConditionJson());
}

}  // namespace

StageDescriptionPanel::Goals StageDescriptionPanel::GoalsOfStarConditions(
    std::string_view starConditionJson) {
    Goals found;
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object and so ends in the empty goals below.
    const nlohmann::json record = nlohmann::json::parse(starConditionJson, nullptr, false);
    if (!record.is_object()) return found;
    // Both stars feed the same totals, keeping the largest crystal bound and the smallest block
    // bound, so their order does not matter. With "no_of_cst>=3" and "no_of_cmds<=4&&no_of_cst>=5"
    // the result is 5 crystals and 4 blocks.
    for (const char* star : {"star_2", "star_3"}) {
        auto expression = record.find(star);
        if (expression == record.end() || !expression->is_string()) continue;
        std::string_view rest = expression->get_ref<const std::string&>();
        while (!rest.empty()) {
            // Parts are cut at "&&". Without one, substr with npos takes the whole remainder and
            // the rest becomes empty, which ends the loop.
            const std::size_t cut = rest.find("&&");
            const std::string_view part = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 2);
            if (std::optional<int> crystals = Bound(part, "no_of_cst", true))
                found.crystals = std::max(found.crystals, *crystals);
            // A bound of zero or less is ignored: "<1" becomes 0 and sets no target. The first
            // usable bound stands in for the missing one, so min has something to compare with.
            if (std::optional<int> blocks = Bound(part, "no_of_cmds", false); blocks && *blocks > 0)
                found.blockTarget = std::min(found.blockTarget.value_or(*blocks), *blocks);
        }
    }
    return found;
}

// The goals are stored even when there is no language manager, so a later OnLangChanged can still
// show them.
void StageDescriptionPanel::SetGoals(const Goals& shown) {
    goals = shown;
    if (ui::LanguageManager* language = Language()) ShowGoals(*language);
}

// Shared by SetGoals and OnLangChanged. A goal that is not asked for hides its label's object, and
// one asked for shows it again, since the panel is reused between missions.
void StageDescriptionPanel::ShowGoals(ui::LanguageManager& language) {
    // Label 2 is the crystal line; OnLangChanged leaves its words to this method by a null key at
    // the same index.
    if (localizedLabels.size() > 2) {
        if (TextLabel* crystals = localizedLabels[2].Get()) {
            crystals->Owner().SetActive(goals.crystals > 0);
            // One crystal has its own wording without a number; 3 crystals put "3" into the
            // counted text.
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

// Counts the bytes that start a character, so a two-byte letter such as "é" counts once.
// TypeObjective uses this as its number of steps.
std::size_t StageDescriptionPanel::CharacterCount(const std::string& text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += IsContinuationByte(byte) ? 0 : 1;
    return count;
}

std::string StageDescriptionPanel::FirstCharacters(const std::string& text, std::size_t count) {
    std::size_t end = 0;
    for (std::size_t seen = 0; end < text.size(); ++end) {
        // Stops at the leading byte of the character after the last wanted one, so no character is
        // split. For "éa" and a count of 1, bytes 0 and 1 are passed and the loop breaks at "a"
        // with end 2. Continuation bytes skip the seen++ because of the short circuit. A count
        // beyond the text returns all of it.
        if (!IsContinuationByte(static_cast<unsigned char>(text[end])) && seen++ == count) break;
    }
    return text.substr(0, end);
}

// --- Lifecycle ------------------------------------------------------------------------------------

void StageDescriptionPanel::OnEnable() { LayOut(); }

void StageDescriptionPanel::Start() {
    // The guard keeps the panel from subscribing twice; the direct call below then sets the words
    // for the language already in use.
    if (!langListener.Listening()) langListener.Listen(*this, &StageDescriptionPanel::OnLangChanged);
    OnLangChanged();
}

void StageDescriptionPanel::OnDisable() {
    // The routine is stopped before the label is emptied, so no later typing step can write into
    // the hidden panel.
    StopRoutine(typing);
    if (TextLabel* objective = stageObjectiveText.Get()) objective->SetText("");
}

void StageDescriptionPanel::LayOut() {
    ui::LanguageManager* language = Language();
    const bool rtl = language && language->IsRTL();
    if (TextLabel* number = stageNumText.Get()) {
        const std::string n = std::to_string(account::AccountStore::ChosenStageNum());
        const std::string w = language ? language->GetWord("MISSION") : std::string();
        // The number goes before the word for right-to-left languages and after it otherwise.
        number->SetText(rtl ? n + " " + w : w + " " + n);
    }
    // The goal lines start at one edge, the block target's with them.
    std::vector<TextLabel*> goalLines{blockTargetText.Get()};
    // Labels 2 and 3 are the crystal and finish-point lines; the size check allows for a scene
    // with fewer labels.
    for (std::size_t i : {std::size_t{2}, std::size_t{3}}) {
        if (i < localizedLabels.size()) goalLines.push_back(localizedLabels[i].Get());
    }
    for (TextLabel* label : goalLines) {
        if (label) label->GetText().alignment = rtl ? TextAnchor::MiddleRight : TextAnchor::MiddleLeft;
    }
    // The picture blocks and the goals block swap sides: left to right puts the pictures at x -296
    // and the goals at 262, right to left the reverse.
    for (const auto& block : {image0, image1}) {
        if (engine::RectTransform* rect = block.Get())
            rect->SetAnchoredPosition(rtl ? engine::Vec2{262, 0} : engine::Vec2{-296, 0});
    }
    if (engine::RectTransform* goals = goalsBlock.Get())
        goals->SetAnchoredPosition(rtl ? engine::Vec2{-296, 0} : engine::Vec2{262, 0});
}

void StageDescriptionPanel::OnLangChanged() {
    ui::LanguageManager* language = Language();
    if (!language) return;
    const std::string font = language->GetFont();
    std::vector<TextLabel*> labels;
    for (const auto& label : localizedLabels) labels.push_back(label.Get());
    // Missing labels enter the list as null and are skipped in the loop below.
    labels.insert(labels.end(), {stageNumText.Get(), descText.Get()});
    for (TextLabel* label : labels) {
        if (label) label->SetFontName(font);
    }
    // The objective is catalogue text, which Arabic shows in English.
    if (TextLabel* objective = stageObjectiveText.Get())
        objective->SetFontName(ContentFont(language->Lang()));
    // The goal lines (2) are the mission's own, set by ShowGoals.
    const char* keys[] = {"OBJECTIVE", "MISSION", nullptr, "REACH_FINISH_POINT", "START", "TIPS"};
    // Keys and labels are matched by index, so the order in the scene's list must follow the
    // array. Both lengths bound the loop, which lets the sixth label be absent.
    for (std::size_t i = 0; i < localizedLabels.size() && i < std::size(keys); ++i) {
        TextLabel* label = localizedLabels[i].Get();
        if (!label || !keys[i]) continue;
        const std::string word = language->GetWord(keys[i]);
        label->SetText(i == 0 ? "- " + word + " -" : word);
    }
    if (blockTargetText.Get()) blockTargetText.Get()->SetFontName(font);
    // Comes after the fixed words and rebuilds the goal texts from the stored goals in the new
    // language.
    ShowGoals(*language);
    if (TextLabel* button = ButtonText.Get()) {
        button->GetText().fontSize =
            language->Lang() == core::LangType::Arab ? ButtonFontSizeArabic : ButtonFontSize;
    }
}

// --- Objective ------------------------------------------------------------------------------------

void StageDescriptionPanel::SetObjectiveText(const std::string& text) {
    std::string shown = text;
    if (ui::LanguageManager* language = Language()) {
        // The text is replaced only when the dictionary knows it and the language has a non-empty
        // word for its key; otherwise it shows as given.
        if (auto key = ui::OWJLocaleUtil::getLanKey(text, ui::OWJLocaleUtil::stageLocalDic())) {
            if (std::string word = language->GetWord(*key); !word.empty()) shown = std::move(word);
        }
    }
    // The old routine has to end first, or two of them would write to the same label. On an
    // inactive panel no typing starts and the text is not kept, so the panel must be activated
    // before this call.
    StopRoutine(typing);
    if (IsActiveAndEnabled()) typing = StartRoutine(TypeObjective(std::move(shown)));
}

// Stopped by a new objective and when the panel is hidden; ends once the whole text shows.
engine::Routine StageDescriptionPanel::TypeObjective(std::string text) {
    // The label is looked up again at each step, because it may have gone while the routine was
    // waiting.
    auto show = [this](const std::string& part) {
        if (TextLabel* objective = stageObjectiveText.Get()) objective->SetText(part);
    };
    if (text.empty()) {
        show("");
        co_return;
    }
    co_await engine::WaitSeconds{firstTimeShowDelay};
    const std::size_t length = CharacterCount(text);
    // Runs from 0 up to and including the length: a text of 3 characters shows as empty, then 1, 2
    // and 3 characters, with a wait after each step.
    for (std::size_t i = 0; i <= length; ++i) {
        show(FirstCharacters(text, i));
        co_await engine::WaitSeconds{core::GameDataConstant::typeWriterDelay};
    }
}

// --- Picture and caption --------------------------------------------------------------------------

namespace {

// The content shows Arabic its English texts. A mission tip has its own key in the string tables
// ("MISSION_TIP_ARROWS"), found by its English text, so it can be shown in the language of the moment.
std::optional<std::string> TipKeyOf(const ui::LanguageManager& language, const std::string& english) {
    constexpr std::string_view kTipKeyPrefix = "MISSION_TIP_";
    // Compares the caption with the English value of each tip key, so the match must be exact; an
    // edited caption is no longer recognised as a tip.
    for (const auto& [key, value] : language.GetDic(core::LangType::English)) {
        if (key.starts_with(kTipKeyPrefix) && value == english) return std::string(key);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StageDescriptionPanel::FindStageImage(const std::string& languageCode,
                                                                 const std::string& stageImagePath) {
    const std::string wanted = kResources + languageCode + stageImagePath;
    // The order is own picture, English picture, own general picture, English general picture. For
    // "fr" and "/images/a.png" that means a.png under fr, then under en, then General_1.png under
    // fr, then under en. Each fallback logs a warning.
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
    // The flag says that the texts come from the root language, so the font and picture folder
    // follow that language instead of the current one.
    const core::LangType lang =
        isRootLanguage ? core::GameSetting::GetRootLanguage()
                       : (Language() ? Language()->Lang() : core::GameSetting::GetRootLanguage());
    const std::string code = ui::LanguageManager::GetShortLangCode(lang, true).value_or(kRootImageLanguage);
    // Set before the caption is handled, because a translated tip replaces the caption's font
    // further down.
    for (TextLabel* label : {stageObjectiveText.Get(), stageImageText.Get()}) {
        if (label) label->SetFontName(ContentFont(lang));
    }
    if (engine::Image* image = panelImage.Get()) {
        EnsureDataFolderRoot();
        // With no picture in the content at all, the shipped mission picture fills the slot, which
        // would otherwise be a blank white box.
        image->sprite = FindStageImage(code, stageImagePath).value_or(NoPicture);
        image->preserveAspect = true;
    }
    if (TextLabel* caption = stageImageText.Get()) {
        engine::GameObject* container = caption->Owner().Parent();
        // The whole container is hidden for an empty caption, and the other branch has to show it
        // again because the panel is reused.
        if (stageText.empty()) {
            if (container) container->SetActive(false);
        } else {
            std::string shown = stageText;
            ui::LanguageManager* language = Language();
            // In English the caption already is the tip's text, so the search through the string
            // table is skipped.
            const bool inOwnWords = language && language->Lang() != core::LangType::English;
            const std::optional<std::string> tip = inOwnWords ? TipKeyOf(*language, stageText) : std::nullopt;
            if (std::string word = tip ? language->GetWord(*tip) : std::string(); !word.empty()) {
                shown = std::move(word);
                caption->SetFontName(language->GetFont());
            }
            // Set for every caption shown, so that an ordinary one clears the direction left by an
            // earlier right-to-left tip.
            caption->SetRightToLeft(tip && language->IsRTL());
            caption->SetText(shown);
            if (container) container->SetActive(true);
        }
    }
}

// --- The shared fill rule -------------------------------------------------------------------------

StageDescriptionPanel* StageDescriptionFill::Fill(const learning::QuestionInStagePopupInfo& info,
                                                  StageDescriptionPanel* largePanel,
                                                  StageDescriptionPanel* smallPanel) {
    const core::LangType root = core::GameSetting::GetRootLanguage();
    std::string objective = info.objective.GetCurrentLangValue().value_or("");
    bool isRootLanguage = false;
    // An empty objective counts as missing. The flag set here matters only to the form without
    // picture and caption; the other form chooses its language by the caption.
    if (objective.empty()) {
        objective = info.objective.GetValue(root).value_or("");
        isRootLanguage = true;
    }
    const StageDescriptionPanel::Goals goals = GoalsOfChosenQuestion();
    // Activating comes first, since SetObjectiveText types only on an active panel. A null panel
    // is passed through for the caller to check.
    auto open = [&goals](StageDescriptionPanel* panel) {
        if (panel) {
            panel->Owner().SetActive(true);
            panel->SetGoals(goals);
        }
        return panel;
    };
    Console::Log("stage info ::" + std::to_string(info.imagesAndText.size()));
    const learning::QuestionInStagePopupImageAndText* first =
        info.imagesAndText.empty() ? nullptr : &info.imagesAndText.front();
    const std::string image = first ? first->image.GetCurrentLangValue().value_or("") : std::string();
    const std::optional<std::string>& text = first ? first->text.GetCurrentLangValue() : std::nullopt;
    // The caption is tested for being empty as well as absent, so an entry holding two empty
    // strings also gets the general picture.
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
    // Only a caption is left when the picture is empty here, and that goes to the small panel.
    StageDescriptionPanel* panel = open(image.empty() ? smallPanel : largePanel);
    if (!panel) return nullptr;
    panel->SetObjectiveText(objective);
    // A caption that exists in the current language, even an empty one, keeps the current picture.
    // Without one, caption and picture are both taken from the root language, so that they match
    // each other and the font and folder chosen by the flag.
    if (text) {
        panel->SetImageText(*text, image, false);
    } else {
        panel->SetImageText(first->text.GetValue(root).value_or(""), first->image.GetValue(root).value_or(""),
                            true);
    }
    return panel;
}

}  // namespace tw::screens
