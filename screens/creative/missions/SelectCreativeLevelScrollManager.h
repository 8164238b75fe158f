// One list of created missions on the missions screen: the latest missions, loaded page by page
// by the server's next-page links as the child scrolls to the bottom, or the popular missions,
// replaced on every load. A pull past the top reloads the first page. While a download runs every
// further load is ignored. A scene component; its items are its children's; main thread only.
#pragma once

#include <string>
#include <vector>

#include "account/AccountRequests.h"
#include "core/Logable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/creative/missions/CSQuestionDetails.h"

namespace tw::engine {
class GameObject;
class ScrollRect;
}  // namespace tw::engine
namespace tw::screens {

class CreativeSpaceQuestionDetailPanelManager;
class SelectCreativeLevelInfo;

class SelectCreativeLevelScrollManager : public Tamblewood::LogableMonoBahaviour {
public:
    enum class ContentType { LatestMission = 0, PopularMission = 1 };
    using CreativeLevelContent = account::AccountRequests::CreativeLevelContent<CSQuestionDetails>;
    // Makes one list item under the parent; the scene gives the item's look.
    using ItemFactory = std::function<SelectCreativeLevelInfo&(engine::GameObject& parent)>;

    // Remembers the panel the items open and loads the first content without the loading overlay.
    void Init(engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel, ContentType type);
    void GetNewContentByContentType(ContentType type, bool isShowLoadingScreen);
    void GetCreativeSpaceQuestionList(bool needToDestroy, const std::string& pageUrl,
                                      bool isShowLoadingScreen);
    void GetCreativeSpacePopularQuestionList(bool isShowLoadingScreen);
    // The next page of the latest list; a missing link, "null", or a link outside the API base
    // address ends the list.
    void GetNeighborCreativeSpaceQuestionList(const std::string& pageUrl);
    void RefreshQuestionList();
    // Bound to the scroll view's end of drag and value change.
    void OnScrollRectEndDrag();
    void OnQuestionListScrollRectValueChanged(engine::Vec2 position);

    ContentType GetContentType() const { return contentType; }
    bool IsDownloading() const { return isDownloading; }
    const CreativeLevelContent& CurrentContent() const { return currentLevelContent; }
    // The shown items, in order.
    std::vector<SelectCreativeLevelInfo*> Items() const;

    static constexpr float refreshScrollYPos = 1.005f;   // normalised; above it the list was pulled down
    static constexpr float loadNextScrollYPos = 0.001f;  // normalised; at or below it is the bottom

    // Scene wiring.
    engine::Ref<engine::ScrollRect> quesitonScrollRect;  // the list's scroll view
    engine::Ref<engine::GameObject> selectLevelParent;   // the items' parent
    ItemFactory selectLevelBtnPrefab;

private:
    // False, changing nothing, while a download runs.
    bool BeginDownload(bool isShowLoadingScreen);
    void OnListFailed(bool needToDestroy, const std::string& pageUrl, bool isShowLoadingScreen);
    engine::Routine DestroyAndAddContentCoroutine(bool needToDestroy, CreativeLevelContent page);

    engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;
    ContentType contentType = ContentType::LatestMission;
    CreativeLevelContent currentLevelContent;
    bool isDownloading = false;
    std::vector<engine::Ref<SelectCreativeLevelInfo>> selectCreativeLevelInfoList;
};

}  // namespace tw::screens
