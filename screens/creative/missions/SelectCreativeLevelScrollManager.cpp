/*
 * Loads pages of created missions from the server and turns them into list items under a scene
 * object. A load passes through BeginDownload, which takes the isDownloading flag. A good reply
 * goes to DestroyAndAddContentCoroutine, which builds the items and gives the flag back; a failed
 * one goes to OnListFailed, where the flag stays taken until the child closes the popup or
 * retries. Scrolling starts the further loads: a pull past the top refreshes, and the bottom
 * follows the stored next-page link.
 */
#include "screens/creative/missions/SelectCreativeLevelScrollManager.h"

#include <utility>

#include "account/AccountRequestRecords.h"
#include "account/AccountRequests.h"
#include "core/GameDataConstant.h"
#include "core/GameManager.h"
#include "core/util/GameUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/WeakCallback.h"
#include "platform/engine/ui/ScrollRect.h"
#include "screens/creative/missions/MissionLinks.h"
#include "screens/creative/missions/SelectCreativeLevelInfo.h"
#include "ui/AudioManager.h"

namespace tw::screens {

using Tamblewood::Core::GameUtil;

namespace {

// Without a GameUtil instance the overlay is skipped and the load itself goes on.
void SetLoadingOverlay(bool isShown) {
    if (GameUtil* util = GameUtil::Instance()) {
        if (isShown) {
            util->ShowLoadingCanvas(nullptr, true);
        } else {
            util->HideLoadingCanvas(nullptr);
        }
    }
}

}  // namespace

void SelectCreativeLevelScrollManager::Init(engine::Ref<CreativeSpaceQuestionDetailPanelManager> panel,
                                            ContentType type) {
    detailPanel = panel;
    // Stored before the load, since the retry, the refresh and the item coroutine read the field
    // and not the argument.
    contentType = type;
    GetNewContentByContentType(type, false);
}

void SelectCreativeLevelScrollManager::GetNewContentByContentType(ContentType type,
                                                                  bool isShowLoadingScreen) {
    if (type == ContentType::PopularMission) {
        GetCreativeSpacePopularQuestionList(isShowLoadingScreen);
    } else {
        // The empty link asks for the first page, and true clears the old items before the new
        // ones are added.
        GetCreativeSpaceQuestionList(true, "", isShowLoadingScreen);
    }
}

bool SelectCreativeLevelScrollManager::BeginDownload(bool isShowLoadingScreen) {
    if (isDownloading) {
        TWLOG_Trace("return", Category::Network);
        return false;
    }
    // Whoever gets true here owes a release: the item coroutine or a button of the failure popup
    // clears the flag, and until then scrolling and refreshing load nothing.
    isDownloading = true;
    if (isShowLoadingScreen) SetLoadingOverlay(true);
    return true;
}

void SelectCreativeLevelScrollManager::GetCreativeSpaceQuestionList(bool needToDestroy,
                                                                    const std::string& pageUrl,
                                                                    bool isShowLoadingScreen) {
    if (!BeginDownload(isShowLoadingScreen)) return;
    engine::Ref<SelectCreativeLevelScrollManager> self(this);
    auto onSuccess = [self, needToDestroy](CreativeLevelContent page) {
        SelectCreativeLevelScrollManager* live = self.Get();
        if (!live) return;
        // Copied before the page is moved into the coroutine; the copy keeps nextPageUrl for the
        // scroll handler.
        live->currentLevelContent = page;
        live->StartRoutine(live->DestroyAndAddContentCoroutine(needToDestroy, std::move(page)));
    };
    auto onFailure =
        engine::IfAlive(self, [needToDestroy, pageUrl, isShowLoadingScreen](
                                  SelectCreativeLevelScrollManager& live, core::AccountErrorType) {
            live.OnListFailed(needToDestroy, pageUrl, isShowLoadingScreen);
        });
    // An empty link is handed over as no link at all, so the request never gets an empty address.
    account::AccountRequests::GetCreativeSpaceQuestionList<CSQuestionDetails>(
        std::move(onSuccess), std::move(onFailure),
        pageUrl.empty() ? std::nullopt : std::optional<std::string>(pageUrl));
}

void SelectCreativeLevelScrollManager::GetCreativeSpacePopularQuestionList(bool isShowLoadingScreen) {
    if (!BeginDownload(isShowLoadingScreen)) return;
    engine::Ref<SelectCreativeLevelScrollManager> self(this);
    account::AccountRequests::GetCreativeSpacePopularQuestionList<CSQuestionDetails>(
        [self](CreativeLevelContent page) {
            SelectCreativeLevelScrollManager* live = self.Get();
            if (!live) return;
            live->currentLevelContent = page;
            live->StartRoutine(live->DestroyAndAddContentCoroutine(true, std::move(page)));
        },
        engine::IfAlive(
            self, [isShowLoadingScreen](SelectCreativeLevelScrollManager& live, core::AccountErrorType) {
                live.OnListFailed(true, "", isShowLoadingScreen);
            }));
}

// The retry repeats the request as it was; the close leaves the list as it is, so the child can
// leave the screen offline and pull to refresh later.
void SelectCreativeLevelScrollManager::OnListFailed(bool needToDestroy, const std::string& pageUrl,
                                                    bool isShowLoadingScreen) {
    // The overlay comes down before the popup opens, but isDownloading stays set while the popup
    // is up, so scrolling behind it starts no second load.
    SetLoadingOverlay(false);
    engine::Ref<SelectCreativeLevelScrollManager> self(this);
    core::GameManager::PopupGeneralNetworkErrorPanel(
        true, true, "SERVER_CONNECTION_FAILED",
        engine::IfAlive(self, [](SelectCreativeLevelScrollManager& live) { live.isDownloading = false; }),
        [self, needToDestroy, pageUrl, isShowLoadingScreen] {
            SelectCreativeLevelScrollManager* live = self.Get();
            if (!live) return;
            // Cleared first, because BeginDownload would otherwise refuse the retry.
            live->isDownloading = false;
            if (live->contentType == ContentType::PopularMission) {
                live->GetCreativeSpacePopularQuestionList(isShowLoadingScreen);
            } else {
                live->GetCreativeSpaceQuestionList(needToDestroy, pageUrl, isShowLoadingScreen);
            }
        });
}

void SelectCreativeLevelScrollManager::GetNeighborCreativeSpaceQuestionList(const std::string& pageUrl) {
    // The end of the pages is tested before the address, so an ordinary last page is not logged as
    // a refused link.
    if (MissionLinks::IsEndOfPages(pageUrl)) {
        TWLOG_Trace("No more neighbor page", Category::Network);
        return;
    }
    if (!MissionLinks::IsUnderApiBase(pageUrl, core::GameDataConstant::APIBaseURL())) {
        TWLOG_Important("Refused a next-page link outside the API base address; the list ends here",
                        Category::Network);
        return;
    }
    // False keeps the shown items, so a page of 10 added to 20 items leaves 30.
    GetCreativeSpaceQuestionList(false, pageUrl, true);
}

void SelectCreativeLevelScrollManager::RefreshQuestionList() {
    // Tested here as well as in BeginDownload, so that an ignored pull plays no sound either.
    if (isDownloading) return;
    GetNewContentByContentType(contentType, true);
    if (ui::AudioManager* audio = ui::AudioManager::Instance()) audio->PlayGeneralConfirmSFX();
}

void SelectCreativeLevelScrollManager::OnScrollRectEndDrag() {
    engine::ScrollRect* scroll = quesitonScrollRect.Get();
    // With the limit at 1.005, a list let go at 1.01 refreshes and one resting at 1.0 does not.
    if (scroll && scroll->VerticalNormalizedPosition() > refreshScrollYPos) RefreshQuestionList();
}

void SelectCreativeLevelScrollManager::OnQuestionListScrollRectValueChanged(engine::Vec2 position) {
    // The bottom is at 0, so 0.0005 asks for the next page and 0.5 does not. This can fire many
    // times near the bottom; BeginDownload drops the repeats while a page is loading.
    if (selectCreativeLevelInfoList.empty() || position.y > loadNextScrollYPos) return;
    if (contentType != ContentType::LatestMission) return;
    GetNeighborCreativeSpaceQuestionList(currentLevelContent.nextPageUrl);
}

std::vector<SelectCreativeLevelInfo*> SelectCreativeLevelScrollManager::Items() const {
    std::vector<SelectCreativeLevelInfo*> items;
    for (const auto& item : selectCreativeLevelInfoList) {
        // An item destroyed elsewhere is passed over, so the result can be shorter than the stored
        // list.
        if (SelectCreativeLevelInfo* live = item.Get()) items.push_back(live);
    }
    return items;
}

// The page is taken by value, so the coroutine owns its data across the frames it waits.
engine::Routine SelectCreativeLevelScrollManager::DestroyAndAddContentCoroutine(bool needToDestroy,
                                                                                CreativeLevelContent page) {
    if (needToDestroy) {
        for (const auto& item : selectCreativeLevelInfoList) {
            if (SelectCreativeLevelInfo* live = item.Get()) live->Owner().Destroy();
        }
        selectCreativeLevelInfoList.clear();
    }
    co_await engine::NextFrame{};
    engine::GameObject* parent = selectLevelParent.Get();
    // With no parent or no item factory nothing is built, yet the flag and the overlay below are
    // still released.
    if (parent && selectLevelBtnPrefab) {
        const ContentType type = contentType;
        for (std::size_t i = 0; i < page.levelDatas.size(); ++i) {
            SelectCreativeLevelInfo& item = selectLevelBtnPrefab(*parent);
            // The index is the place within this page and starts at 0 again for an added page. The
            // item is filled before it is switched on.
            item.Init(page.levelDatas[i], detailPanel, type, static_cast<int>(i));
            selectCreativeLevelInfoList.emplace_back(&item);
            item.Owner().SetActive(true);
        }
    }
    // One frame for the new items to lay out before the list takes further loads.
    co_await engine::NextFrame{};
    isDownloading = false;
    SetLoadingOverlay(false);
}

}  // namespace tw::screens
