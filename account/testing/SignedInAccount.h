// Test support: a signed-in account written straight into the account store, with a selection,
// flags, an event enrolment and certificate messages of its own. Test only.
#pragma once

#include "account/AccountStore.h"

namespace tw::account::testing {

// Calls only static setters with fixed values, so a test needs no object and can compare whatever
// it reads later with known data. The ids all differ (77, 12, 3, 5, 9, 57, 8), so code that reads
// one in place of another shows up in a comparison.
inline void WriteSignedInAccount() {
    AccountStore::SetToken("tok-1");
    AccountStore::SetDisplayName("Mia");
    AccountStore::SetUserName("mia01");
    AccountStore::SetUserEmail("mia@example.org");
    AccountStore::SetZebId(77);
    AccountStore::SetUserId(12);
    AccountStore::SetUserGender(AccountStore::Gender::Female);
    AccountStore::SetLoginUserRole(AccountStore::UserRole::Student);
    AccountStore::SetDefaultLevelId(3);
    AccountStore::SetUuId("u-1");
    AccountStore::SetUserLoginMethod(AccountStore::LoginMethodType::ZEB);
    AccountStore::SetIsGuestAccount(0);
    // Both provider flags are on although the login method above is ZEB, so a test must not infer
    // one from the other.
    AccountStore::SetIsGoogleLogin(true);
    AccountStore::SetIsEdmodoLogin(true);
    // The chosen level differs from the default level, 3, so a test can tell which of the two was
    // read.
    AccountStore::SetChosenLevelId(5);
    AccountStore::SetChosenLevelKey(2);
    AccountStore::SetChosenChapterId(9);
    AccountStore::SetChosenStageId(57);
    AccountStore::SetChosenStageNum(4);
    AccountStore::SetChosenQuestionId_PBRN(8);
    AccountStore::SetRoomId("room-3");
    AccountStore::SetFastForwardSpeedLevel(2);
    AccountStore::SetUniqueId("install-1");
    AccountStore::SetIsShowEnrollTinkerweekPanel(false);
    AccountStore::SetTinkerweekEnrollSchoolName("North School");
    AccountStore::SetIsNeedToLogGetTWCert(false);
    AccountStore::SetLCHasShownCanGetTWCertMessage(true);
    AccountStore::SetLCHasShownCanGetHOCCertMessage(true);
    AccountStore::SetLastSentTinkerweekGADate({2024, 3, 5});
}

}  // namespace tw::account::testing
