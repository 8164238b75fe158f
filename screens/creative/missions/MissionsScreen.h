// The created missions' screen built in code: the latest and popular lists behind their two tabs,
// the mission detail panel and the creator details panel, over one canvas. It stands where the
// classroom's mission screen will host these parts; the editor hosts both panels through the
// same builders. Built by its caller; the objects belong to the scene; main thread only.
#pragma once

#include <string>

#include "core/Logable.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace tw::screens {

class CSMapCreatorInfoInputPanelManager;
class CreativeSpaceQuestionDetailPanelManager;
class SelectCreativeLevelScrollManager;

}  // namespace tw::screens
namespace tw::engine {
class GameObject;
}

namespace tw::screens {

class MissionsScreen : public Tamblewood::LogableMonoBahaviour {
public:
    static constexpr const char* RootName = "MissionsCanvas";

    // Builds the screen under a new canvas and loads both lists.
    static MissionsScreen& Build();

    // One list (its scroll view, items and loading) of 960 x 520 units centred `position` away from
    // the centre of parent, not yet initialised; the classroom's mission scene hosts two.
    static SelectCreativeLevelScrollManager& BuildList(const std::string& name, engine::GameObject& parent,
                                                       engine::Vec2 position);
    // Shows a list, or hides it while it stays active (its loads go on behind a clear group that
    // lets touches through).
    static void SetListShown(SelectCreativeLevelScrollManager& list, bool isShown);
    // The mission detail panel over the whole of root, hidden; the editor hosts it too.
    static CreativeSpaceQuestionDetailPanelManager& BuildDetailPanel(engine::GameObject& root);
    // The creator details panel over the whole of root, hidden; after an upload it opens detailPanel.
    static CSMapCreatorInfoInputPanelManager& BuildCreatorPanel(
        engine::GameObject& root, engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel);

    // The tabs: one list shows at a time.
    void ShowLatest();
    void ShowPopular();

    engine::Ref<SelectCreativeLevelScrollManager> latestList;
    engine::Ref<SelectCreativeLevelScrollManager> popularList;
    engine::Ref<CreativeSpaceQuestionDetailPanelManager> detailPanel;
    engine::Ref<CSMapCreatorInfoInputPanelManager> creatorPanel;

private:
    void ShowList(bool isLatest);
};

}  // namespace tw::screens
