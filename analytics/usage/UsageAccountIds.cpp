/*
 * Reads each id from the preference store on every call, so a change made in the menus shows in
 * the next record; a missing key gives the default.
 */
#include "analytics/usage/UsageAccountIds.h"

#include "core/PreferenceAccess.h"

namespace tw::analytics {

using Tamblewood::Core::PreferenceAccess;

int UsageAccountIds::UserId() { return PreferenceAccess::GetInt(UserIdKey, 0); }
int UsageAccountIds::ChosenLevelId() { return PreferenceAccess::GetInt(ChosenLevelIdKey, -1); }
int UsageAccountIds::ChosenChapterId() { return PreferenceAccess::GetInt(ChosenChapterIdKey, -1); }
int UsageAccountIds::ChosenStageId() { return PreferenceAccess::GetInt(ChosenStageIdKey, 1); }

}  // namespace tw::analytics
