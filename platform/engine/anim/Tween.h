// Tweens: a property of a game object moved from its value when the tween starts (after any delay)
// to a target over a duration, through an easing curve, calling a completion callback in the frame
// it arrives (the target value is then exact). The tweens of an object are held by a Tweener
// component added to it on first use, so they end with the object. Starting a tween for a property
// another tween of the object is driving replaces that one (without its callback). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/anim/Easing.h"

namespace tw::engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;

class Tween;

class Tweener final : public Component {
public:
    enum class Property { None, Position, AnchoredPosition, Rotation, Scale, Alpha };

    struct Entry {
        std::uint64_t id = 0;
        Property property = Property::None;  // None never replaces another tween
        float duration = 0;
        float delay = 0;
        double elapsed = 0;
        bool started = false;
        bool unscaled = false;
        Ease ease = Ease::Linear;
        std::function<void()> begin;       // captures the start value
        std::function<void(float)> apply;  // eased progress 0..1
        std::function<void()> onComplete;
    };

    static Tweener& Of(GameObject& object);
    Tween Add(Entry entry);
    Entry* Find(std::uint64_t id);
    void Kill(std::uint64_t id, bool complete);
    std::size_t Count() const { return entries.size(); }

protected:
    void Update() override;

private:
    std::vector<Entry> entries;
};

// A handle to one tween; reads as finished once it completed, was killed or its object is gone.
class Tween {
public:
    Tween() = default;
    Tween(Ref<Tweener> owner, std::uint64_t id) : owner(owner), id(id) {}

    Tween& OnComplete(std::function<void()> callback);
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // Runs on unscaled time, so it goes on while the game is paused.
    Tween& SetUnscaled();
    // Stops it where it is, without its callback; with `complete`, jumps to the end and calls it.
    void Kill(bool complete = false);
    bool IsPlaying() const;

    // Local position, rotation and scale of the object; anchored position of a widget; alpha.
    static Tween Move(GameObject& object, Vec3 to, float duration, Ease ease = Ease::Linear);
    static Tween MoveAnchored(RectTransform& rect, Vec2 to, float duration, Ease ease = Ease::Linear);
    static Tween Rotate(GameObject& object, Quat to, float duration, Ease ease = Ease::Linear);
    static Tween Scale(GameObject& object, Vec3 to, float duration, Ease ease = Ease::Linear);
    static Tween Fade(CanvasGroup& group, float to, float duration, Ease ease = Ease::Linear);
    static Tween Fade(Graphic& graphic, float to, float duration, Ease ease = Ease::Linear);
    // Any float: `apply` gets from..to as the tween runs; the tween belongs to `owner`.
    static Tween Value(GameObject& owner, float from, float to, float duration,
                       std::function<void(float)> apply, Ease ease = Ease::Linear);

private:
    // The tween's entry while it runs, else null.
    Tweener::Entry* Live() const;
    Ref<Tweener> owner;
    std::uint64_t id = 0;
};

}  // namespace tw::engine
