// The progress report's reply: one LevelTab per element of the reply's "result" array, each with
// the level's figures, read by the record codec (numbers leniently, missing members at their
// defaults). Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/RecordFields.h"

namespace tw::screens {

struct IAREnum {
    // The band a score falls in; it chooses pictures and colours only (the texts are the server's).
    enum class Grade {
        None = 0,
        Grade1 = 1,
        Grade2 = 2,
        Grade3 = 3,
        Grade4 = 4,
        Grade5 = 5,
        Grade6 = 6,
        Grade7 = 7,
        Grade8 = 8
    };
};

struct InAppReportJson {
    struct KnowledgePoints {
        std::string kpName;
        std::string grade;  // the server's wording
        int id = 0;
        int score = 0;  // out of 100
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("kpName", kpName)("grade", grade)("id", id)("score", score);
        }
    };
    struct CompletenessItem {
        int numOfMission = 0;
        int percentage = 0;
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("numOfMission", numOfMission)("percentage", percentage);
        }
    };
    struct Completeness {
        CompletenessItem complete;      // missions completed with three stars
        CompletenessItem attempted;     // missions played with two stars or fewer
        CompletenessItem notPlayedYet;  // missions not played yet
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("complete", complete)("attempted", attempted)("notPlayedYet", notPlayedYet);
        }
    };
    struct TryToImprove {
        std::string name;         // what to improve
        std::string description;  // how
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("name", name)("description", description);
        }
    };
    struct Report {
        std::string grade;  // the server's wording, shown as it is
        int score = 0;      // out of 100
        int timeSpent = 0;  // milliseconds
        int missionTotal = 0;
        int missionPlayed = 0;
        int starTotal = 0;
        int starCollected = 0;
        std::string recommendation;
        int kpTotal = 0;
        int kpGained = 0;
        std::vector<KnowledgePoints> kps;
        Completeness completeness;
        TryToImprove tryToImprove;
        std::int64_t lastUpdateAt = 0;  // seconds since 1970-01-01 UTC
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("grade", grade)("score", score)("timeSpent", timeSpent)("missionTotal", missionTotal)(
                "missionPlayed", missionPlayed)("starTotal", starTotal)("starCollected", starCollected)(
                "recommendation", recommendation)("kpTotal", kpTotal)("kpGained", kpGained)("kps", kps)(
                "completeness", completeness)("tryToImprove", tryToImprove)("lastUpdateAt", lastUpdateAt);
        }
    };
    struct LevelTab {
        std::string levelName;  // the tab's caption
        int levelId = 0;        // the level in the content catalogue
        bool played = false;    // an unplayed level shows the no-data layout
        Report report;
        void DescribeFields(Tamblewood::Core::RecordFields& fields) {
            fields("levelName", levelName)("levelId", levelId)("played", played)("report", report);
        }
    };

    void AddLevelTab(LevelTab levelTab) { levelTabs.push_back(std::move(levelTab)); }

    std::vector<LevelTab> levelTabs;  // in reply order
};

}  // namespace tw::screens
