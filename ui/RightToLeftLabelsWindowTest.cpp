// Arabic labels composed the way the created-map result panel and a level scene compose them, set
// through the label binder from the shipped tables, then laid out and drawn by the window's text
// layer: the drawn order of words and numbers against hand-written reading order, and a screenshot
// of both screens in the build folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameSetting.h"
#include "platform/desktop/FontLibrary.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/testing/WindowFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"

namespace tw::ui {
namespace {

using LangType = LanguageManager::LangType;
using Unit = LanguageManager::DateTimeDisplayUnit;
using engine::Colour;
using engine::GameObject;
using engine::RectTransform;

const Colour kPanelDark = Colour::FromHex(0x2B2F4A);
const Colour kPanelLight = Colour::FromHex(0xFFFFFF);
const Colour kWhite = Colour::FromHex(0xFFFFFF);
const Colour kInk = Colour::FromHex(0x202020);

// The game's tables, in Arabic, on a fresh engine; labels made on it are set through SetWord.
class ArabicLabels {
public:
    explicit ArabicLabels(engine::Engine& engine) : engine(engine) {
        core::GameSetting::SetLanguage(LangType::Arab);
        GameObject& holder = GameObject::Create("Localization", nullptr);
        lang =
            &holder.AddComponent<LanguageManager>(std::filesystem::path(TW_SOURCE_DIR) / "data/Localization");
        lang->SetLang(LangType::Arab);
    }

    // A label of `size` under `parent`, given the text of `key` with `params` by the binder.
    TextLabel& Label(RectTransform& parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                     const std::string& key, std::vector<std::string> params = {}, int fontSize = 24) {
        RectTransform& rect = RectTransform::Create(name, parent);
        rect.Place({0.5f, 1}, {0.5f, 1}, size, position);
        TextLabel& label = TextLabel::Add(rect.Owner(), fontSize);
        label.GetText().alignment = engine::TextAnchor::MiddleLeft;  // mirrored for Arabic
        const LanguageManager::LabelParamsMap labelParams{{&label, std::move(params)}};
        lang->SetWord({{&label, key}}, &labelParams);
        return label;
    }
    // "5 د", as the comparative time gives it for five minutes.
    std::string Amount(Unit unit, int value, std::string_view colour = "") {
        return lang->GetLocalizedDateTimeInUnit(unit, value, false, colour);
    }
    std::string Word(std::string_view key) { return lang->GetWord(key); }

    engine::Engine& engine;
    LanguageManager* lang = nullptr;
};

class RightToLeftDrawnOrderTest : public tw::testing::EngineFixture {
protected:
    // The runs of the label's first line as the renderer draws them, left to right, spaces trimmed.
    std::vector<std::string> Drawn(const TextLabel& label) {
        const engine::Text& text = label.GetText();
        const auto& block =
            layout.Layout(text.text, desktop::TextLayout::StyleOf(text, text.fontSize, text.Rect()->Width()));
        EXPECT_EQ(block.lines.size(), 1u) << text.text;
        std::vector<std::string> runs;
        if (block.lines.empty()) return runs;
        for (const auto& run : block.lines[0].runs) {
            const std::size_t first = run.text.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            runs.push_back(run.text.substr(first, run.text.find_last_not_of(' ') - first + 1));
        }
        return runs;
    }
    std::optional<std::uint32_t> ColourOfRun(const TextLabel& label, std::size_t index) {
        const engine::Text& text = label.GetText();
        const auto& block =
            layout.Layout(text.text, desktop::TextLayout::StyleOf(text, text.fontSize, text.Rect()->Width()));
        return block.lines.at(0).runs.at(index).style.colour;
    }
    RectTransform& Root() { return *engine::Canvas::Create("Canvas").Rect(); }

    ArabicLabels arabic{GetEngine()};
    desktop::FontLibrary fonts{engine::ResourceManager::Get(GetEngine())};
    desktop::TextLayout layout{fonts};
};

TEST_F(RightToLeftDrawnOrderTest, TimeAgoPutsTheAmountBetweenAgoAndItsUnit) {
    RectTransform& root = Root();
    // Read from the right: "قبل 5 د", "5 minutes ago"; drawn from the left: unit, number, "ago".
    TextLabel& minutes =
        arabic.Label(root, "Minutes", {400, 40}, {0, 0}, "CS_TIME_AGO", {arabic.Amount(Unit::Minute, 5)});
    EXPECT_EQ(Drawn(minutes), (std::vector<std::string>{"د", "5", "قبل"}));
    EXPECT_TRUE(minutes.GetText().rightToLeft);
    TextLabel& days =
        arabic.Label(root, "Days", {400, 40}, {0, 0}, "IAR_TIME_AGO", {arabic.Amount(Unit::Day, 14)});
    EXPECT_EQ(Drawn(days), (std::vector<std::string>{"ي", "14", "قبل"}));

    // The report's line: "last updated:" then the time ago, composed before it is drawn.
    TextLabel& updated =
        arabic.Label(root, "Updated", {400, 40}, {0, 0}, "IAR_TIME_AGO", {arabic.Amount(Unit::Hour, 3)});
    updated.SetText(arabic.Word("IAR_LAST_UPDATED") + " " + updated.Value());
    EXPECT_EQ(Drawn(updated), (std::vector<std::string>{"س", "3", "آخر تحديث: قبل"}));
}

TEST_F(RightToLeftDrawnOrderTest, CreatedMapResultLinesKeepTheirColouredNumbersWhereTheyAreRead) {
    RectTransform& root = Root();
    TextLabel& crystals = arabic.Label(root, "Crystals", {400, 40}, {0, 0}, "CS_COLLECTED_CRYSTAL",
                                       {"FED90C", "3", arabic.Word("CRYSTAL_PLURAL")});
    EXPECT_EQ(Drawn(crystals), (std::vector<std::string>{"3", "البلورات التي جمعتها:"}));
    EXPECT_EQ(ColourOfRun(crystals, 0), 0xFED90CFFu);
    EXPECT_EQ(ColourOfRun(crystals, 1), std::nullopt);

    TextLabel& commands = arabic.Label(root, "Commands", {400, 40}, {0, 0}, "CS_USED_COMMAND",
                                       {"FF848D", "12", arabic.Word("COMMAND_PLURAL")});
    EXPECT_EQ(Drawn(commands), (std::vector<std::string>{"12", "الأوامر التي استخدمتها:"}));
    EXPECT_EQ(ColourOfRun(commands, 0), 0xFF848DFFu);

    TextLabel& better = arabic.Label(root, "Better", {700, 40}, {0, 0}, "CS_NOT_BEST_SOLUTION",
                                     {"9", arabic.Word("COMMAND_PLURAL")}, 20);
    EXPECT_EQ(Drawn(better),
              (std::vector<std::string>{"فقط؟", "9", "عمل رائع! هل تستطيع إنجازها بحيث يكون عدد الأوامر"}));
}

TEST_F(RightToLeftDrawnOrderTest, TheSameLinesInEnglishStayLeftToRight) {
    arabic.lang->SetLang(LangType::English);
    TextLabel& crystals = arabic.Label(Root(), "Crystals", {400, 40}, {0, 0}, "CS_COLLECTED_CRYSTAL",
                                       {"FED90C", "3", arabic.Word("CRYSTAL_PLURAL")});
    EXPECT_FALSE(crystals.GetText().rightToLeft);
    EXPECT_EQ(Drawn(crystals), (std::vector<std::string>{"Collected", "3", "crystals"}));
}

// A result panel and a level scene of Arabic labels in a window, saved as a screenshot.
class RightToLeftScreensWindowTest : public tw::testing::WindowFixture {
protected:
    void SetUp() override {
        OpenWindow();
        if (!host) return;
        arabic.emplace(GetEngine());
        RectTransform& root = *engine::Canvas::Create("Arabic").Rect();
        BuildResultPanel(root);
        BuildLevelScene(root);
        Frames(1);
    }

    RectTransform& Panel(RectTransform& root, const char* name, engine::Vec2 position, Colour colour) {
        RectTransform& panel = RectTransform::Create(name, root);
        panel.Place({0, 1}, {0, 1}, {380, 420}, position);
        panel.Owner().AddComponent<engine::Image>("", colour);
        return panel;
    }

    void BuildResultPanel(RectTransform& root) {
        RectTransform& panel = Panel(root, "ResultPanel", {12, -15}, kPanelDark);
        auto label = [&](const char* name, float y, const std::string& key, std::vector<std::string> params,
                         int size) {
            arabic->Label(panel, name, {350, 44}, {0, y}, key, std::move(params), size).SetColour(kWhite);
        };
        label("Title", -10, "MISSION_COMPLETED", {}, 30);
        label("Crystals", -70, "CS_COLLECTED_CRYSTAL", {"FED90C", "3", arabic->Word("CRYSTAL_PLURAL")}, 24);
        label("Commands", -120, "CS_USED_COMMAND", {"FF848D", "12", arabic->Word("COMMAND_PLURAL")}, 24);
        label("TimeUsed", -170, "CS_TIME_USED", {}, 22);
        TextLabel& better = arabic->Label(panel, "Better", {350, 90}, {0, -230}, "CS_NOT_BEST_SOLUTION",
                                          {"9", arabic->Word("COMMAND_PLURAL")}, 22);
        better.SetColour(kWhite);
        label("TimeAgo", -340, "CS_TIME_AGO", {arabic->Amount(Unit::Minute, 5)}, 22);
    }

    void BuildLevelScene(RectTransform& root) {
        RectTransform& scene = Panel(root, "LevelScene", {408, -15}, kPanelLight);
        auto label = [&](const char* name, float y, const std::string& key, std::vector<std::string> params) {
            arabic->Label(scene, name, {350, 40}, {0, y}, key, std::move(params), 24).SetColour(kInk);
        };
        label("LevelName", -10, "Level_1", {});
        label("Players", -60, "EXPLORER_PROGRAM_COLLABORATION_PLAYER_TITLE", {"2"});
        for (int tile = 1; tile <= 3; ++tile) {
            label(("Mission" + std::to_string(tile)).c_str(), -60.0f - 50.0f * static_cast<float>(tile),
                  "EXPLORER_PROGRAM_COLLABORATION_MISSION_NAME", {std::to_string(tile)});
        }
        label("Stars", -260, "IAR_THREE_STARS", {});
        label("Objective", -310, "COLLECT_THREE_CRYSTAL", {});
        label("TimeAgo", -360, "IAR_TIME_AGO", {arabic->Amount(Unit::Day, 14)});
    }

    static bool IsYellow(desktop::PixelImage::Pixel p) { return p.r > 200 && p.g > 170 && p.b < 110; }
    static bool IsWhite(desktop::PixelImage::Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }

    std::optional<ArabicLabels> arabic;
};

TEST_F(RightToLeftScreensWindowTest, ScreenshotShowsNumbersAndWordsInReadingOrder) {
    const desktop::PixelImage image = Screenshot("RightToLeftLabelsWindowTest", 0);

    // "مهمة الفريق 2": read from the right, the number comes last, so it is drawn at the left end,
    // narrow, apart from the two words.
    for (int tile = 1; tile <= 3; ++tile) {
        SCOPED_TRACE(tile);
        const std::string path = "Arabic/LevelScene/Mission" + std::to_string(tile);
        const auto runs = ColumnRuns(image, BoxOf(path), 6, IsInk);
        ASSERT_GE(runs.size(), 3u);
        EXPECT_LT(runs.front().second - runs.front().first, 14);
        EXPECT_GT(runs.back().second - runs.back().first, 20);
    }
    // The collected crystals: the yellow number left of the white words, the words against the
    // right edge as a right-to-left label sits.
    const Box crystals = BoxOf("Arabic/ResultPanel/Crystals");
    const auto yellow = ColumnRuns(image, crystals, 6, IsYellow);
    const auto white = ColumnRuns(image, crystals, 6, IsWhite);
    ASSERT_EQ(yellow.size(), 1u);
    ASSERT_FALSE(white.empty());
    EXPECT_LT(yellow.front().second, white.front().first);
    EXPECT_GT(white.back().second, crystals.right - 12);
    // The commands line's number is drawn in its own colour too, left of the words.
    const Box commands = BoxOf("Arabic/ResultPanel/Commands");
    const auto pink = ColumnRuns(image, commands, 6, [](desktop::PixelImage::Pixel p) {
        return p.r > 200 && p.g > 100 && p.g < 170 && p.b > 110 && p.b < 180;
    });
    const auto words = ColumnRuns(image, commands, 6, IsWhite);
    ASSERT_FALSE(pink.empty());
    ASSERT_FALSE(words.empty());
    EXPECT_LT(pink.back().second, words.front().first);
}

}  // namespace

}  // namespace tw::ui
