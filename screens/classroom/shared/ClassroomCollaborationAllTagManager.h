// The tag bar of the shared-device game: short notices that the team plans again, or that a player
// is ready, shown in slots down the top of the screen and moved along as the queue
// (ClassroomCollaborationTagQueue) changes. Each tag fades in, shows, fades out and is destroyed;
// a system tag sits on the grey bubble, a player's tag on that player's colour (the first colour
// for a team beyond the pictures). A scene component; main thread only.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "editor/ClassroomEditorGame.h"
#include "platform/engine/Ref.h"

namespace tw::engine {
class GameObject;
class Image;
}  // namespace tw::engine
namespace tw::ui {
class TextLabel;
}

namespace tw::screens {

class ClassroomCollaborationTagQueue;

class ClassroomCollaborationAllTagManager : public editor::ClassroomTagBar {
public:
    static constexpr int kTeamPictureCount = 4;
    static constexpr double kFadeInSeconds = 0.2;

    ClassroomCollaborationAllTagManager();
    ~ClassroomCollaborationAllTagManager() override;

    // The queue bounded by the slots the scene gave (slotHeights) and maxNoOfTag_Player.
    void Init();
    void PopUpPlanningCommandTag() override;
    void PopUpPlayerIsReadyTag(int playerNum) override;
    void PopUpTag(bool isSystemTag, int playerTeam, const std::string& tagString);

    // The base picture of a tag: the system's, or the team's (the first for a team out of range).
    static std::string BasePicture(bool isSystemTag, int playerTeam);

    const ClassroomCollaborationTagQueue* GetQueue() const { return queue.get(); }
    // The drawn tag of a queued id (none once destroyed).
    engine::GameObject* FindTagObject(int id) const;

    // Set by the scene.
    int maxNoOfTag_Player = 3;
    std::vector<float> slotHeights;                // the slot markers' heights, slot 0 first
    engine::Ref<engine::GameObject> tapContainer;  // parent of the tags

protected:
    void Update() override;

private:
    struct Drawn {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> base;
        engine::Ref<ui::TextLabel> text;
    };

    double Now() const;

    std::unique_ptr<ClassroomCollaborationTagQueue> queue;
    std::map<int, Drawn> drawn;
};

}  // namespace tw::screens
