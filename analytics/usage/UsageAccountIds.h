// The account-store values a usage record carries: the signed-in user and the level, chapter and
// stage chosen in the menus. The account store keeps them straight in the preference store under
// these keys, with no cache, so reading the key is reading the store. Static; main thread only.
// Without a running engine the defaults are returned.
#pragma once

#include <string_view>

namespace tw::analytics {

class UsageAccountIds {
public:
    static constexpr std::string_view UserIdKey = "USER_ID";                   // 0: nobody signed in
    static constexpr std::string_view ChosenLevelIdKey = "USER_LEVEL_ID";      // -1: none chosen
    static constexpr std::string_view ChosenChapterIdKey = "USER_CHAPTER_ID";  // -1: none chosen
    static constexpr std::string_view ChosenStageIdKey = "USER_STAGE";         // 1 when none chosen

    UsageAccountIds() = delete;

    static int UserId();
    static int ChosenLevelId();
    static int ChosenChapterId();
    static int ChosenStageId();
};

}  // namespace tw::analytics
