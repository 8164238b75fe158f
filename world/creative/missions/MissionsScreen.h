// The created missions' screen built in code: the latest and popular lists behind their two tabs,
// the mission detail panel and the creator details panel, over one canvas. It stands where the
// classroom's mission screen will host these parts; the editor hosts the creator panel the same
// way. Built by its caller; the objects belong to the scene; main thread only.
#pragma once

#include "core/Logable.h"
#include "platform/engine/Ref.h"

class CSMapCreatorInfoInputPanelManager;
class CreativeSpaceQuestionDetailPanelManager;
class SelectCreativeLevelScrollManager;

class MissionsScreen : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr const char* RootName = "MissionsCanvas";

    // Builds the screen under a new canvas and loads both lists.
    static MissionsScreen& Build();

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
