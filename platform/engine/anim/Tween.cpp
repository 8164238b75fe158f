/*
 * Builds tweens from pairs of closures and steps them in the Update of a Tweener component. A
 * static function such as Move packs how to read the start value and how to write an eased one,
 * Make puts both into an Entry, and Add stores it and returns a handle that holds a Ref and an id.
 * Update advances the time, runs begin once after the delay, then apply, and at the end removes
 * the entry before calling its callback. The handle's methods look the entry up again on each
 * call, since entries move within the vector.
 */
#include "platform/engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectTransform.h"

namespace tw::engine {

namespace {

// One counter serves the tweeners of all objects, so an old handle does not reach a newer tween.
// It starts at 1, which leaves the 0 of a default handle matching nothing.
std::uint64_t nextTweenId = 1;

template <class T>
T Lerp(T a, T b, float t) {
    // At t = 1 rounding can leave this slightly off b, so the apply closures assign the target
    // itself there.
    return a + (b - a) * t;
}

Tween Make(GameObject& object, Tweener::Property property, float duration, Ease ease,
           std::function<void()> begin, std::function<void(float)> apply) {
    Tweener::Entry entry;
    entry.property = property;
    entry.duration = duration;
    entry.ease = ease;
    entry.begin = std::move(begin);
    entry.apply = std::move(apply);
    return Tweener::Of(object).Add(std::move(entry));
}

}  // namespace

Tweener& Tweener::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<Tweener>()) return *existing;
    return object.AddComponent<Tweener>();
}

Tween Tweener::Add(Entry entry) {
    entry.id = nextTweenId++;
    if (entry.property != Property::None) {
        // The old tween goes at once, even if the new one is then given a delay; until that runs
        // out the property rests where the old one left it.
        std::erase_if(entries, [&](const Entry& other) { return other.property == entry.property; });
    }
    entries.push_back(std::move(entry));
    return Tween(Ref<Tweener>(this), entries.back().id);
}

// The pointer holds only until entries next changes, as adding or erasing can move the elements.
Tweener::Entry* Tweener::Find(std::uint64_t id) {
    auto it =
        std::find_if(entries.begin(), entries.end(), [id](const Entry& entry) { return entry.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

void Tweener::Kill(std::uint64_t id, bool complete) {
    Entry* entry = Find(id);
    if (!entry) return;
    // Moved out and erased before the calls below, so the callback finds the tween gone and may
    // add others. The moved-from entry keeps its id, a plain number, which the erase relies on.
    Entry taken = std::move(*entry);
    std::erase_if(entries, [id](const Entry& other) { return other.id == id; });
    if (!complete) return;
    // A tween killed during its delay has not read its start value yet.
    if (!taken.started && taken.begin) taken.begin();
    taken.apply(1);
    if (taken.onComplete) taken.onComplete();
}

void Tweener::Update() {
    const Time& clock = Engine::Current().GetTime();
    // A tween added during the loop is not in this list, so it first advances in a later Update.
    std::vector<std::uint64_t> ids;
    for (const Entry& entry : entries) ids.push_back(entry.id);
    // By id: a callback may start, kill or replace tweens.
    for (std::uint64_t id : ids) {
        Entry* entry = Find(id);
        if (!entry) continue;
        entry->elapsed += entry->unscaled ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        // The tolerance absorbs rounding in the summed frame times: fifteen steps of 1/30 s end a
        // 0.5 s delay on the fifteenth, even if the sum falls a hair short.
        if (entry->elapsed + Time::kEpsilon < entry->delay) continue;
        if (!entry->started) {
            entry->started = true;
            if (entry->begin) entry->begin();
        }
        // With a 0.5 s delay and a 1 s duration, 1 s elapsed gives a run of 0.5 s and a progress
        // of 0.5.
        double run = entry->elapsed - entry->delay;
        // A duration of zero or less ends in the first step after the delay and is never divided
        // by.
        bool done = entry->duration <= 0 || run + Time::kEpsilon >= entry->duration;
        float progress = done ? 1.0f : static_cast<float>(run / entry->duration);
        entry->apply(done ? 1.0f : Evaluate(entry->ease, progress));
        if (!done) continue;
        // Taken out first because erasing destroys the entry; erasing before the call makes
        // IsPlaying false inside the callback.
        std::function<void()> callback = std::move(entry->onComplete);
        std::erase_if(entries, [id](const Entry& other) { return other.id == id; });
        if (callback) callback();
    }
}

Tweener::Entry* Tween::Live() const {
    Tweener* tweener = owner.Get();
    return tweener ? tweener->Find(id) : nullptr;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Tweener::Entry* entry = Live()) entry->onComplete = std::move(callback);
    return *this;
}

// Elapsed time includes the delay, so changing the delay of a running tween shifts its progress.
Tween& Tween::SetDelay(float seconds) {
    if (Tweener::Entry* entry = Live()) entry->delay = seconds;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (Tweener::Entry* entry = Live()) entry->ease = ease;
    return *this;
}

Tween& Tween::SetUnscaled() {
    if (Tweener::Entry* entry = Live()) entry->unscaled = true;
    return *this;
}

void Tween::Kill(bool complete) {
    if (Tweener* tweener = owner.Get()) tweener->Kill(id, complete);
}

bool Tween::IsPlaying() const { return Live() != nullptr; }

Tween Tween::Move(GameObject& object, Vec3 to, float duration, Ease ease) {
    // The two closures copy what they capture; the shared pointer gives them one start value,
    // written by begin and read by apply.
    auto from = std::make_shared<Vec3>();
    Transform* transform = &object.GetTransform();  // lives as long as the tween's object
    return Make(
        object, Tweener::Property::Position, duration, ease, [=] { *from = transform->LocalPosition(); },
        [=](float t) { transform->SetLocalPosition(t >= 1 ? to : Lerp(*from, to, t)); });
}

Tween Tween::MoveAnchored(RectTransform& rect, Vec2 to, float duration, Ease ease) {
    auto from = std::make_shared<Vec2>();
    Ref<RectTransform> target(&rect);  // a component: may go before its object
    return Make(
        rect.Owner(), Tweener::Property::AnchoredPosition, duration, ease,
        [=] { *from = target ? target->AnchoredPosition() : to; },
        [=](float t) {
            if (RectTransform* live = target.Get())
                live->SetAnchoredPosition(t >= 1 ? to : Lerp(*from, to, t));
        });
}

Tween Tween::Rotate(GameObject& object, Quat to, float duration, Ease ease) {
    auto from = std::make_shared<Quat>();
    Transform* transform = &object.GetTransform();
    return Make(
        object, Tweener::Property::Rotation, duration, ease, [=] { *from = transform->LocalRotation(); },
        [=](float t) { transform->SetLocalRotation(t >= 1 ? to : Quat::Slerp(*from, to, t)); });
}

Tween Tween::Scale(GameObject& object, Vec3 to, float duration, Ease ease) {
    auto from = std::make_shared<Vec3>();
    Transform* transform = &object.GetTransform();
    return Make(
        object, Tweener::Property::Scale, duration, ease, [=] { *from = transform->LocalScale(); },
        [=](float t) { transform->SetLocalScale(t >= 1 ? to : Lerp(*from, to, t)); });
}

Tween Tween::Fade(CanvasGroup& group, float to, float duration, Ease ease) {
    auto from = std::make_shared<float>();
    Ref<CanvasGroup> target(&group);  // a component: may go before its object
    return Make(
        group.Owner(), Tweener::Property::Alpha, duration, ease, [=] { *from = target ? target->alpha : to; },
        [=](float t) {
            if (CanvasGroup* live = target.Get()) live->alpha = t >= 1 ? to : Lerp(*from, to, t);
        });
}

// Uses the same property as the CanvasGroup fade, so on one object starting either replaces the
// other.
Tween Tween::Fade(Graphic& graphic, float to, float duration, Ease ease) {
    auto from = std::make_shared<float>();
    Ref<Graphic> target(&graphic);
    return Make(
        graphic.Owner(), Tweener::Property::Alpha, duration, ease,
        [=] { *from = target ? target->colour.a : to; },
        [=](float t) {
            if (Graphic* live = target.Get()) live->colour.a = t >= 1 ? to : Lerp(*from, to, t);
        });
}

Tween Tween::Value(GameObject& owner, float from, float to, float duration, std::function<void(float)> apply,
                   Ease ease) {
    // The start value is given, so begin stays empty; with Property::None several of these can run
    // on one object.
    return Make(owner, Tweener::Property::None, duration, ease, {},
                [=](float t) { apply(t >= 1 ? to : Lerp(from, to, t)); });
}

}  // namespace tw::engine
