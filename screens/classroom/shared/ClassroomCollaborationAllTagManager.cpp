/*
 * Draws the tags that a ClassroomCollaborationTagQueue schedules. A pop-up first asks the queue
 * for an id and, if it gets one, builds the picture and label and files them in drawn under that
 * id. Each frame Update advances the queue, removes the objects of the ids it has destroyed, then
 * copies height and opacity onto the rest. The queue decides timing and order; this class holds
 * only the views, and both sides read the same game clock.
 */
#include "screens/classroom/shared/ClassroomCollaborationAllTagManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "screens/classroom/shared/ClassroomCollaborationTagQueue.h"
#include "ui/LanguageManager.h"
#include "ui/TextLabel.h"
#include "ui/Theme.h"
#include "ui/WidgetKit.h"

namespace tw::screens {

using engine::GameObject;
using engine::Ref;
using Queue = ClassroomCollaborationTagQueue;

namespace {

constexpr engine::Vec2 kTagSize{460, 96};

// Without a language manager the key itself is shown and the parameters are dropped.
std::string Word(std::string_view key, const std::vector<std::string>& params = {}) {
    ui::LanguageManager* language = ui::LanguageManager::Instance();
    return language != nullptr ? language->GetWord(key, params) : std::string(key);
}

}  // namespace

ClassroomCollaborationAllTagManager::ClassroomCollaborationAllTagManager() = default;
// Defined here, where the queue's type is complete, because the unique_ptr has to delete it and
// the header only forward-declares it.
ClassroomCollaborationAllTagManager::~ClassroomCollaborationAllTagManager() = default;

double ClassroomCollaborationAllTagManager::Now() const {
    return engine::Engine::Current().GetTime().GameTime();
}

// Starts over with an empty bar. The new queue numbers its tags from 1 again, so the old views
// must go first or their ids would clash with new ones. Slot heights and the tag limit are read
// only here; changing them later needs another Init.
void ClassroomCollaborationAllTagManager::Init() {
    for (auto& [id, tag] : drawn) {
        if (GameObject* object = tag.object.Get()) object->Destroy();
    }
    drawn.clear();
    queue = std::make_unique<Queue>(maxNoOfTag_Player, slotHeights);
}

std::string ClassroomCollaborationAllTagManager::BasePicture(bool isSystemTag, int playerTeam) {
    if (isSystemTag) return "Images/ClassroomGame/Tag_System";
    const int team = playerTeam >= 0 && playerTeam < kTeamPictureCount ? playerTeam : 0;
    return "Images/ClassroomGame/Tag_Player" + std::to_string(team + 1);
}

void ClassroomCollaborationAllTagManager::PopUpPlanningCommandTag() {
    PopUpTag(true, -1, Word("CR_EVENT_PLANNING_CMD"));
}

// playerNum counts from 0, so player 0 is announced as "1" while the picture is still chosen by
// the raw number.
void ClassroomCollaborationAllTagManager::PopUpPlayerIsReadyTag(int playerNum) {
    PopUpTag(false, playerNum, Word("CR_EVENT_IS_READY", {std::to_string(playerNum + 1)}));
}

void ClassroomCollaborationAllTagManager::PopUpTag(bool isSystemTag, int playerTeam,
                                                   const std::string& tagString) {
    // The first pop-up creates the queue if nobody called Init, so the slot heights must be set by
    // then.
    if (!queue) Init();
    GameObject* container = tapContainer.Get();
    const std::optional<int> id = queue->PopUp(isSystemTag, playerTeam, tagString, Now());
    // No id means the queue dropped the tag, so nothing is drawn.
    if (!id || container == nullptr) return;
    engine::RectTransform& rect =
        ui::PlacedRect("Tag" + std::to_string(*id), *container, kTagSize, {0, queue->HeightAt(*id, Now())});
    auto& base = rect.Owner().AddComponent<engine::Image>(BasePicture(isSystemTag, playerTeam));
    base.raycastTarget = false;
    // Starts transparent; Update raises the alpha from the tag's shownAt.
    base.colour = {1, 1, 1, 0};
    ui::TextLabel& text =
        ui::Label("Text", rect.Owner(), {kTagSize.x - 40, 70}, {0, 6}, 26, ui::theme::LightInk);
    text.SetText(tagString);
    drawn[*id] = Drawn{Ref(&rect.Owner()), Ref(&base), Ref(&text)};
}

GameObject* ClassroomCollaborationAllTagManager::FindTagObject(int id) const {
    const auto found = drawn.find(id);
    return found == drawn.end() ? nullptr : found->second.object.Get();
}

void ClassroomCollaborationAllTagManager::Update() {
    if (!queue) return;
    const double now = Now();
    // The queue must advance first: its destroyed list covers one update only and is cleared by
    // the next, so an id not handled in this frame would leave its object behind.
    queue->Update(now);
    for (int id : queue->GetDestroyedInLastUpdate()) {
        const auto found = drawn.find(id);
        if (found == drawn.end()) continue;
        if (GameObject* object = found->second.object.Get()) object->Destroy();
        drawn.erase(found);
    }
    for (const Queue::Tag& tag : queue->GetTags()) {
        const auto found = drawn.find(tag.id);
        // A tag queued while there was no container has no view, so it is passed over.
        if (found == drawn.end()) continue;
        const Drawn& view = found->second;
        if (auto* rect =
                view.object.Get() ? view.object.Get()->GetComponent<engine::RectTransform>() : nullptr)
            rect->SetAnchoredPosition({0, queue->HeightAt(tag.id, now)});
        // Fade in over kFadeInSeconds; fade out over the queue's fade-out time.
        float alpha = static_cast<float>(std::clamp((now - tag.shownAt) / kFadeInSeconds, 0.0, 1.0));
        // The clamp holds alpha at 0 after the animation until the queue destroys the tag. At 0.15
        // s into the 0.3 s fade it is 0.5.
        if (tag.phase == Queue::Phase::FadingOut)
            alpha = static_cast<float>(
                std::clamp(1.0 - (now - tag.fadeOutAt) / Queue::kFadeOutAnimationSeconds, 0.0, 1.0));
        if (engine::Image* base = view.base.Get()) base->colour.a = alpha;
        if (ui::TextLabel* text = view.text.Get()) {
            // A copy of the theme colour, so changing its alpha leaves the theme alone.
            engine::Colour ink = ui::theme::LightInk;
            ink.a = alpha;
            text->SetColour(ink);
        }
    }
}

}  // namespace tw::screens
