#include "core/AccountStoreView.h"

#include "core/PreferenceAccess.h"

namespace Tamblewood::Core {

LCEnum::ProgramType AccountStoreView::LCSelectedProgramType() {
    return static_cast<LCEnum::ProgramType>(PreferenceAccess::GetInt(LCSelectedProgramTypeKey, 0));
}

bool AccountStoreView::IsUseIntranetLogin() { return PreferenceAccess::GetInt(IsUseIntranetLoginKey, 0) == 1; }

}  // namespace Tamblewood::Core
