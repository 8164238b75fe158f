// The team report of an e-sports room: the first teams of the room server's report in its order
// and the player's own team in a row of its own, each with rank, completed missions and used
// time; the home button ends the room game. Game time stands still while the report is up, and
// runs again when the panel goes. A scene component; main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classroom/rooms/RoomPayloads.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/render/Colour.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class LCMultiplayerManager;

class CollaborationESportsResultPanel : public engine::Component {
public:
    // What one row shows.
    struct TeamUI {
        bool isShown = false;
        int rank = 0;
        std::string rankingText;
        int rankingBackground = -1;  // a top rank's background (rank - 1), or -1 for the normal one
        bool isTopRankColour = false;
        std::string completedMissionNoText;
        std::string usedTimeText;
        std::string teamText;
    };
    // The widgets of one row: the rank on its plate, the team, its missions and its time.
    struct TeamRowUI {
        engine::Ref<engine::GameObject> baseObject;
        engine::Ref<engine::Image> rankingBaseImage;
        engine::Ref<ui::TextLabel> rankingText;
        engine::Ref<ui::TextLabel> teamText;
        engine::Ref<ui::TextLabel> completedMissionNoText;
        engine::Ref<ui::TextLabel> usedTimeText;
    };

    // Milliseconds as minutes and seconds, "{0:00}:{1:00}", the seconds rounded half away from zero.
    static std::string ConvertTimeString(std::int64_t milliseconds);

    // Fills the rows and shows the panel; game time stops.
    void Show(const classroom::ESportsFullReportJson& report);
    void OnHomeBtnClicked();

    bool GetIsShown() const { return isShown; }
    const std::vector<TeamUI>& GetTopTeams() const { return topTeams; }
    const TeamUI& GetSelfTeam() const { return selfTeam; }

    // --- Scene content ------------------------------------------------------------------------
    engine::Ref<LCMultiplayerManager> multiplayerManager;
    engine::Ref<engine::GameObject> panel;
    int topTeamRows = 3;
    // The top rows' widgets, then the own team's; filled when shown.
    std::vector<TeamRowUI> topTeamRowUIs;
    TeamRowUI selfTeamRowUI;
    // Rank plates of the first ranks in rank order, and the plate of every other rank.
    std::vector<std::string> topRankingBGSprites{
        "Images/Rooms/RankPlate_Gold", "Images/Rooms/RankPlate_Silver", "Images/Rooms/RankPlate_Bronze"};
    std::string normalRankingBGSprite = "Images/Rooms/RankPlate_Blue";
    engine::Colour topRankingTextColors[3] = {engine::Colour::FromHex(0x8B4029),
                                              engine::Colour::FromHex(0x515886),
                                              engine::Colour::FromHex(0x7A1E36)};
    engine::Colour normalRankingTextColor = engine::Colour::FromHex(0x50586D);

protected:
    void OnDestroy() override;

private:
    void InitReport(const classroom::ESportsFullReportJson& report);
    TeamUI TeamRow(const classroom::ESportsTeamReportJson& team) const;
    void ShowRow(const TeamRowUI& widgets, const TeamUI& row) const;

    bool isShown = false;
    std::vector<TeamUI> topTeams;
    TeamUI selfTeam;
};

}  // namespace tw::screens
