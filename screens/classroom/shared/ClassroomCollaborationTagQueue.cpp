/*
 * Keeps two lists: queue holds the ids that occupy slots, and tags holds the data of every tag not
 * yet destroyed, including those fading out. PopUp adds to both; eviction or expiry takes an id
 * out of queue at once and starts its fade, and Update drops the data when the fade and its buffer
 * are over. Time comes in as a parameter, so callers must pass the same clock throughout.
 */
#include "screens/classroom/shared/ClassroomCollaborationTagQueue.h"

#include <algorithm>

#include "platform/engine/Console.h"

namespace tw::screens {

using engine::Console;

namespace {
// Clock sums such as 1.0 + 0.3 + 1.0 land a hair short of their value.
constexpr double kClockSlack = 1e-9;
}  // namespace

// The bound is the smaller of maxTags and the slot count, never below 0. It is declared before
// slots, so the size is read before the vector is moved away.
ClassroomCollaborationTagQueue::ClassroomCollaborationTagQueue(int maxTags, std::vector<float> slotHeights)
    : bound(std::max(0, std::min(maxTags, static_cast<int>(slotHeights.size())))),
      slots(std::move(slotHeights)) {}

std::optional<int> ClassroomCollaborationTagQueue::PopUp(bool isSystemTag, int team, std::string text,
                                                         double now) {
    Console::Log(std::string("PopUpTag: isSystemTag = ") + (isSystemTag ? "True" : "False") +
                 ", playerTeam = " + std::to_string(team) + ", tagString = " + text);
    if (bound <= 0) {
        Console::Warning("PopUpTag: the tag bar has no slot; the tag is not shown.");
        return std::nullopt;
    }
    // Checked before any eviction, so a refused system tag pushes nobody out. The one already
    // showing keeps its original time.
    if (isSystemTag) {
        for (int id : queue) {
            const Tag* shown = Find(id);
            if (shown != nullptr && shown->isSystemTag && shown->phase == Phase::Showing) {
                Console::Log("already a system tag exist");
                return std::nullopt;
            }
        }
    }
    bool evicted = false;
    while (static_cast<int>(queue.size()) >= bound) {
        // The evicted tag leaves the queue now but stays in tags to play its fade.
        if (Tag* oldest = FindTag(queue.front())) StartFadeOut(*oldest, now);
        queue.erase(queue.begin());
        evicted = true;
    }
    if (evicted) MoveAllToTheirSlots(now);
    Tag tag;
    tag.id = nextId++;
    tag.isSystemTag = isSystemTag;
    tag.team = team;
    tag.text = std::move(text);
    tag.shownAt = now;
    // The slot is the queue's length after eviction. With a bound of 3 and a full bar, one tag
    // leaves, two move to slots 0 and 1, and the new one takes slot 2. Equal from and to heights
    // mean it appears in place without sliding.
    tag.fromY = tag.toY = SlotHeight(static_cast<int>(queue.size()));
    tag.moveStart = now;
    queue.push_back(tag.id);
    tags.push_back(std::move(tag));
    return tags.back().id;
}

void ClassroomCollaborationTagQueue::Update(double now) {
    destroyed.clear();
    // The newest tag whose time is up takes every older one out of the queue with it.
    int lastExpired = -1;
    // Keeps the last index that is due, since a long frame can expire several tags. If ids 4 and 5
    // of 4, 5, 6 are due, lastExpired is 1, both leave and 6 moves to slot 0.
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const Tag* tag = Find(queue[i]);
        if (tag != nullptr && now - tag->shownAt + kClockSlack >= kShowPeriod)
            lastExpired = static_cast<int>(i);
    }
    if (lastExpired >= 0) {
        for (int i = 0; i <= lastExpired; ++i) {
            if (Tag* tag = FindTag(queue[static_cast<std::size_t>(i)])) {
                if (tag->phase == Phase::Showing) StartFadeOut(*tag, now);
            }
        }
        queue.erase(queue.begin(), queue.begin() + lastExpired + 1);
        MoveAllToTheirSlots(now);
    }
    // A tag is destroyed 1.3 s after its fade began, so one that started fading above survives
    // this pass.
    for (Tag& tag : tags) {
        if (tag.phase == Phase::FadingOut &&
            now - tag.fadeOutAt + kClockSlack >= kFadeOutAnimationSeconds + kBufferTimeBeforeDestroy) {
            tag.phase = Phase::Destroyed;
            destroyed.push_back(tag.id);
        }
    }
    // Removal waits until the loop is done, as erasing inside it would upset the iteration. The
    // ids live on in destroyed.
    std::erase_if(tags, [](const Tag& tag) { return tag.phase == Phase::Destroyed; });
}

std::vector<int> ClassroomCollaborationTagQueue::GetQueue() const { return queue; }

// The pointer goes into the tags vector, so do not keep it across PopUp or Update, which can move
// or remove elements.
const ClassroomCollaborationTagQueue::Tag* ClassroomCollaborationTagQueue::Find(int id) const {
    const auto found = std::find_if(tags.begin(), tags.end(), [id](const Tag& tag) { return tag.id == id; });
    return found == tags.end() ? nullptr : &*found;
}

ClassroomCollaborationTagQueue::Tag* ClassroomCollaborationTagQueue::FindTag(int id) {
    return const_cast<Tag*>(static_cast<const ClassroomCollaborationTagQueue*>(this)->Find(id));
}

// Going from 100 to 160, a tag 0.15 s into the 0.3 s move is at 130. A time before the move began
// gives the starting height, and an unknown id gives 0.
float ClassroomCollaborationTagQueue::HeightAt(int id, double now) const {
    const Tag* tag = Find(id);
    if (tag == nullptr) return 0;
    const double elapsed = now - tag->moveStart;
    if (elapsed >= kMoveTagPeriod) return tag->toY;
    const float t = static_cast<float>(std::max(0.0, elapsed) / kMoveTagPeriod);
    return tag->fromY + (tag->toY - tag->fromY) * t;
}

// A slot out of range falls back to slot 0's height.
float ClassroomCollaborationTagQueue::SlotHeight(int slot) const {
    if (slots.empty()) return 0;
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)]
                                                              : slots[0];
}

void ClassroomCollaborationTagQueue::StartFadeOut(Tag& tag, double now) {
    tag.phase = Phase::FadingOut;
    tag.fadeOutAt = now;
}

// Only queued tags are moved; a fading one keeps its last target, so it fades where it was
// heading.
void ClassroomCollaborationTagQueue::MoveAllToTheirSlots(double now) {
    for (std::size_t slot = 0; slot < queue.size(); ++slot) {
        Tag* tag = FindTag(queue[slot]);
        if (tag == nullptr) continue;
        // A change already running stops where it is and the new one starts from there.
        const float from = HeightAt(tag->id, now);
        // The height must be read before toY and moveStart change, because HeightAt works from
        // them.
        tag->fromY = from;
        tag->toY = SlotHeight(static_cast<int>(slot));
        tag->moveStart = now;
    }
}

}  // namespace tw::screens
