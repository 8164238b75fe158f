// The created missions' screen built in code: the latest and popular lists behind their two tabs,
// the mission detail panel and the creator details panel, over one canvas. It stands where the
// classroom's mission screen will host these parts; the editor hosts both panels through the
// same builders. Built by its caller; the objects belong to the scene; main thread only.
#pragma once

#include "core/Logable.h"
#include "platform/engine/Ref.h"

class CSMapCreatorInfoInputPanelManager;
class CreativeSpaceQuestionDetailPanelManager;
class SelectCreativeLevelScrollManager;
namespace tw::engine {
class GameObject;
}

class MissionsScreen : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr const char* RootName = "MissionsCanvas";

    // Builds the screen under a new canvas and loads both lists.
    static MissionsScreen& Build();

    // The mission detail panel over the whole of root, hidden; the editor hosts it too.
    static CreativeSpaceQuestionDetailPanelManager& BuildDetailPanel(tw::engine::GameObject& root);
    // The creator details panel over the whole of root, hidden; after an upload it opens detailPanel.
    static CSMapCreatorInfoInputPanelManager& BuildCreatorPanel(
        tw::engine::GameObject& root, tw::engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel);

    // The tabs: one list shows at a time.
    void ShowLatest();
    void ShowPopular();

    tw::engine::Ref<SelectCreativeLevelScrollManager> latestList;
    tw::engine::Ref<SelectCreativeLevelScrollManager> popularList;
    tw::engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;
    tw::engine::Ref<CSMapCreatorInfoInputPanelManager> creatorPanel;

private:
    void ShowList(bool isLatest);
};
