/*
 * Each getter reads one key of the preference store and supplies the value that stands for "never
 * set", so callers get a usable answer from an empty store. The setters write under the same key
 * constants their getters read, so a pair cannot drift apart as long as both keep using the
 * constant.
 */
#include "core/AccountStoreView.h"

#include "core/PreferenceAccess.h"

namespace Tamblewood::Core {

tw::core::LCEnum::ProgramType AccountStoreView::LCSelectedProgramType() {
    return static_cast<tw::core::LCEnum::ProgramType>(PreferenceAccess::GetInt(LCSelectedProgramTypeKey, 0));
}

bool AccountStoreView::IsUseIntranetLogin() {
    // Only a stored 1 counts as on; the default 0 and any other number, such as 2, give false.
    return PreferenceAccess::GetInt(IsUseIntranetLoginKey, 0) == 1;
}

std::string AccountStoreView::Token() { return PreferenceAccess::GetString(TokenKey, ""); }

std::optional<std::string> AccountStoreView::UniqueId() {
    // The key is tested first because GetString alone would give "" both for a missing key and for
    // a stored empty text.
    if (!PreferenceAccess::HasKey(UniqueIdKey)) return std::nullopt;
    return PreferenceAccess::GetString(UniqueIdKey, "");
}

int AccountStoreView::IsFirstInstall() { return PreferenceAccess::GetInt(IsFirstInstallKey, 1); }

int AccountStoreView::ChosenLevelId() { return PreferenceAccess::GetInt(ChosenLevelIdKey, -1); }

int AccountStoreView::ChosenLevelKey() { return PreferenceAccess::GetInt(ChosenLevelKeyKey, -1); }

int AccountStoreView::UserGender() { return PreferenceAccess::GetInt(UserGenderKey, -1); }

int AccountStoreView::PlayerNumber() { return PreferenceAccess::GetInt(PlayerNumberKey, 0); }

std::optional<std::string> AccountStoreView::CachedTNCPPVersion() {
    if (!PreferenceAccess::HasKey(CachedTNCPPVersionKey)) return std::nullopt;
    return PreferenceAccess::GetString(CachedTNCPPVersionKey, "");
}

void AccountStoreView::SetCachedTNCPPVersion(std::string_view version) {
    PreferenceAccess::SetString(CachedTNCPPVersionKey, version);
}

std::string AccountStoreView::InitialLevelDetailsVersion() {
    return PreferenceAccess::GetString(InitialLevelDetailsVersionKey, "");
}

void AccountStoreView::SetInitialLevelDetailsVersion(std::string_view version) {
    PreferenceAccess::SetString(InitialLevelDetailsVersionKey, version);
}

}  // namespace Tamblewood::Core
