/*
 * Turns a server report into plain row data first and into widgets second. Show has InitReport
 * build topTeams and selfTeam through TeamRow, then hands each row to ShowRow, which alone touches
 * the row widgets. The isShown flag links Show to OnDestroy: game time is started again only by a
 * panel that had stopped it.
 */
#include "screens/classroom/rooms/CollaborationESportsResultPanel.h"

#include <cmath>

#include "classroom/rooms/LCGameSocket.h"
#include "platform/engine/Console.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "screens/classroom/rooms/LCMultiplayerManager.h"
#include "ui/AudioManager.h"
#include "ui/TextLabel.h"

namespace tw::screens {

// Rounding comes before the split, so 59500 ms becomes 60 seconds and reads "01:00", not "00:60".
// Minutes are padded to two digits but not capped: 6000000 ms reads "100:00".
std::string CollaborationESportsResultPanel::ConvertTimeString(std::int64_t milliseconds) {
    const long seconds = std::lround(static_cast<float>(milliseconds) / 1000.0f);
    const auto twoDigits = [](long value) {
        std::string text = std::to_string(value);
        return text.size() < 2 ? "0" + text : text;
    };
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

void CollaborationESportsResultPanel::Show(const classroom::ESportsFullReportJson& report) {
    InitReport(report);
    // Widget rows beyond the team rows get a default TeamUI, whose isShown is false, so ShowRow
    // hides them.
    for (std::size_t i = 0; i < topTeamRowUIs.size(); ++i)
        ShowRow(topTeamRowUIs[i], i < topTeams.size() ? topTeams[i] : TeamUI{});
    ShowRow(selfTeamRowUI, selfTeam);
    isShown = true;
    if (engine::GameObject* shown = panel.Get()) shown->SetActive(true);
    LCMultiplayerManager::SetGameTimeRunning(false);
}

void CollaborationESportsResultPanel::OnDestroy() {
    if (isShown) LCMultiplayerManager::SetGameTimeRunning(true);
}

void CollaborationESportsResultPanel::OnHomeBtnClicked() {
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
    if (LCMultiplayerManager* hud = multiplayerManager.Get()) hud->EndGame();
}

CollaborationESportsResultPanel::TeamUI CollaborationESportsResultPanel::TeamRow(
    const classroom::ESportsTeamReportJson& team) const {
    TeamUI row;
    row.isShown = true;
    // A ranking of zero or less means unranked: a dash, rank 0 and the normal plate.
    if (team.ranking <= 0) {
        row.rankingText = "-";
    } else {
        row.rank = team.ranking;
        row.rankingText = std::to_string(team.ranking);
        // The plate limit follows the sprite list, while the colour limit is the fixed size of
        // topRankingTextColors. With the default three plates, ranking 2 takes plate 1 and a top
        // colour; ranking 4 takes -1 and the normal colour.
        row.rankingBackground =
            team.ranking <= static_cast<int>(topRankingBGSprites.size()) ? team.ranking - 1 : -1;
        row.isTopRankColour = team.ranking <= 3;
    }
    row.completedMissionNoText = std::to_string(team.noOfCompletedMission);
    row.usedTimeText = ConvertTimeString(team.completedMissionUsedTime);
    row.teamText = team.GetTeamName();
    return row;
}

void CollaborationESportsResultPanel::ShowRow(const TeamRowUI& widgets, const TeamUI& row) const {
    if (engine::GameObject* base = widgets.baseObject.Get()) base->SetActive(row.isShown);
    if (engine::Image* plate = widgets.rankingBaseImage.Get()) {
        plate->sprite = row.rankingBackground >= 0
                            ? topRankingBGSprites[static_cast<std::size_t>(row.rankingBackground)]
                            : normalRankingBGSprite;
    }
    if (ui::TextLabel* rank = widgets.rankingText.Get()) {
        rank->SetText(row.rankingText);
        // An unranked team keeps the text's colour.
        if (row.rank >= 1)
            rank->SetColour(row.isTopRankColour ? topRankingTextColors[row.rank - 1]
                                                : normalRankingTextColor);
    }
    if (ui::TextLabel* team = widgets.teamText.Get()) team->SetText(row.teamText);
    if (ui::TextLabel* missions = widgets.completedMissionNoText.Get())
        missions->SetText(row.completedMissionNoText);
    if (ui::TextLabel* time = widgets.usedTimeText.Get()) time->SetText(row.usedTimeText);
}

void CollaborationESportsResultPanel::InitReport(const classroom::ESportsFullReportJson& report) {
    // Old rows are dropped before the empty check, so a report without teams leaves all rows
    // hidden although Show still opens the panel.
    topTeams.assign(static_cast<std::size_t>(std::max(topTeamRows, 0)), TeamUI{});
    selfTeam = {};
    if (report.teams.empty()) {
        engine::Console::Error("No report data. Cannot show report for collaboration ESports mode.");
        return;
    }
    const classroom::LCGameSocket* rooms = classroom::LCGameSocket::Instance();
    const int ownRoom =
        rooms != nullptr && rooms->GetRoomDetailsJson() ? rooms->GetRoomDetailsJson()->roomNum : -1;
    for (std::size_t i = 0; i < report.teams.size(); ++i) {
        const classroom::ESportsTeamReportJson& team = report.teams[i];
        if (i < topTeams.size()) topTeams[i] = TeamRow(team);
        // The own team is looked for in the whole report, so it can appear in a top row as well.
        // Without a match selfTeam stays hidden.
        if (team.roomNum == ownRoom) selfTeam = TeamRow(team);
    }
}

}  // namespace tw::screens
