// The tags of the shared-device game as a bounded first-in first-out queue on the game clock:
// the newest tag takes the slot after the others; when the queue is full the oldest fades out and
// the rest move up a slot. A tag fades out by itself after kShowPeriod (tags older than it leave
// the queue with it) and is gone kBufferTimeBeforeDestroy after its fade-out animation has ended.
// Only one system tag shows at a time. A bound of 0 (no slot to show a tag in) shows no tags. A
// slot change moves a tag linearly over kMoveTagPeriod. Plain data; the tag bar drives it from
// the frame loop. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tw::screens {

class ClassroomCollaborationTagQueue {
public:
    static constexpr double kShowPeriod = 3.5;
    static constexpr double kBufferTimeBeforeDestroy = 1.0;
    static constexpr double kMoveTagPeriod = 0.3;
    static constexpr double kFadeOutAnimationSeconds = 0.3;  // our fade-out animation's length
    static constexpr int kDefaultMaxTags = 3;

    enum class Phase { Showing, FadingOut, Destroyed };

    struct Tag {
        int id = 0;
        bool isSystemTag = false;
        int team = -1;
        std::string text;
        double shownAt = 0;
        double fadeOutAt = -1;
        Phase phase = Phase::Showing;
        // The running slot change: from fromY to toY, started at moveStart.
        float fromY = 0;
        float toY = 0;
        double moveStart = 0;
    };

    // slotHeights: the local height of each slot marker, slot 0 first.
    ClassroomCollaborationTagQueue(int maxTags, std::vector<float> slotHeights);

    int GetBound() const { return bound; }
    // The new tag's id, or none when it is dropped (bound 0, or a system tag while one shows).
    std::optional<int> PopUp(bool isSystemTag, int team, std::string text, double now);
    // Fades out the tags whose time is up and forgets the destroyed ones' places in the queue.
    void Update(double now);

    // Queue order, oldest first: the ids of the tags showing.
    std::vector<int> GetQueue() const;
    const Tag* Find(int id) const;
    // Tags not yet destroyed (showing or fading out), in the order they came.
    const std::vector<Tag>& GetTags() const { return tags; }
    // The tag's height now: on its slot, or on the way to it.
    float HeightAt(int id, double now) const;
    // Ids destroyed by the last Update, for the view to let go of their objects.
    const std::vector<int>& GetDestroyedInLastUpdate() const { return destroyed; }

private:
    float SlotHeight(int slot) const;
    Tag* FindTag(int id);
    void StartFadeOut(Tag& tag, double now);
    void MoveAllToTheirSlots(double now);

    int bound = 0;
    std::vector<float> slots;
    std::vector<int> queue;  // ids, oldest first
    std::vector<Tag> tags;
    std::vector<int> destroyed;
    int nextId = 1;
};

}  // namespace tw::screens
