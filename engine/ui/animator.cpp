// The keyframe player: clips of tracks, evaluated on the animator's object and below it.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/ui_registry.h"
#include "platform/ui.h"

namespace ts {
namespace {

using Key = AnimationTrack::Key;

// The time set here replaces the one from toKey. The sort is stable so that keys sharing a time
// keep the order they were given in, which lets a pair of them make a jump: with values 5 and 8
// both at time 1, in between other keys, the track approaches 5 and is 8 from time 1 on.
template <class T, class ToKey>
std::vector<Key> keysOf(const std::vector<std::pair<float, T>>& in, ToKey toKey) {
    std::vector<Key> out;
    out.reserve(in.size());
    for (const auto& [t, v] : in) {
        Key k = toKey(v);
        k.time = t;
        out.push_back(k);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return out;
}

AnimationTrack makeTrack(std::string target, AnimationTrack::Property p, std::vector<Key> keys) {
    AnimationTrack track;
    track.target = std::move(target);
    track.property = p;
    track.keys = std::move(keys);
    return track;
}

// The track's value at time t: interpolated between keys, or stepped.
Key sample(const std::vector<Key>& keys, float t, bool stepped) {
    // Needs at least one key, which apply() checks. Outside the keys' range the nearest end key
    // holds.
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // The two checks above put t strictly between the first and last times, so `next` is neither
    // begin() nor end() and has a predecessor.
    auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const Key& k) { return time < k.time; });
    const Key& b = *next;
    const Key& a = *std::prev(next);
    if (stepped || b.time <= a.time) return a;
    // Keys at times 1 and 3 with values 10 and 20 give u = 0.25 and value 12.5 at t = 1.5.
    const float u = (t - a.time) / (b.time - a.time);
    Key out;
    out.time = t;
    for (int i = 0; i < 4; ++i) out.value[i] = math::lerp(a.value[i], b.value[i], u);
    return out;
}

// The object at a '/'-separated path of names and child indices below `from`.
GameObject* findBelow(GameObject& from, std::string_view path) {
    // An empty path yields `from` itself, and a step that finds no child ends the walk with null.
    GameObject* o = &from;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        int index = -1;
        auto [end, err] = std::from_chars(part.data(), part.data() + part.size(), index);
        // Only a part that is a number throughout is an index: in "panel/2/2b", "2" picks a child
        // by position and "2b" is looked up by name.
        if (err == std::errc() && end == part.data() + part.size()) {
            o = o->child(index);
        } else {
            o = o->findChild(part);
        }
    }
    return o;
}

void applyKey(GameObject& target, AnimationTrack::Property p, const Key& k) {
    const float* v = k.value;
    switch (p) {
        case AnimationTrack::Property::Position:
            // On a RectTransform the third component is ignored; on other objects it becomes the
            // local z, which is 0 for tracks built by position().
            if (auto* rt = target.getComponent<RectTransform>()) {
                rt->anchoredPosition = {v[0], v[1]};
            } else {
                target.transform().setLocalPosition({v[0], v[1], v[2]});
            }
            break;
        case AnimationTrack::Property::Scale:
            target.transform().setLocalScale({v[0], v[1], v[2]});
            break;
        case AnimationTrack::Property::Alpha:
            if (auto* rt = target.getComponent<RectTransform>()) rt->alpha = v[0];
            break;
        case AnimationTrack::Property::Color:
            if (auto* g = target.getComponent<Graphic>()) g->color = {v[0], v[1], v[2], v[3]};
            break;
        case AnimationTrack::Property::Active:
            target.setActive(v[0] > 0.5f);
            break;
    }
}

}  // namespace

AnimationTrack AnimationTrack::position(std::string target,
                                        std::vector<std::pair<float, Vec2>> keys) {
    return makeTrack(std::move(target), Property::Position, keysOf(keys, [](Vec2 p) {
                         return Key{0, {p.x, p.y, 0, 0}};
                     }));
}

AnimationTrack AnimationTrack::scale(std::string target, std::vector<std::pair<float, Vec3>> keys) {
    return makeTrack(std::move(target), Property::Scale, keysOf(keys, [](Vec3 s) {
                         return Key{0, {s.x, s.y, s.z, 0}};
                     }));
}

AnimationTrack AnimationTrack::alpha(std::string target,
                                     std::vector<std::pair<float, float>> keys) {
    return makeTrack(std::move(target), Property::Alpha, keysOf(keys, [](float a) {
                         return Key{0, {a, 0, 0, 0}};
                     }));
}

AnimationTrack AnimationTrack::color(std::string target,
                                     std::vector<std::pair<float, Color>> keys) {
    return makeTrack(std::move(target), Property::Color, keysOf(keys, [](Color c) {
                         return Key{0, {c.r, c.g, c.b, c.a}};
                     }));
}

AnimationTrack AnimationTrack::active(std::string target,
                                      std::vector<std::pair<float, bool>> keys) {
    return makeTrack(std::move(target), Property::Active, keysOf(keys, [](bool on) {
                         return Key{0, {on ? 1.f : 0.f, 0, 0, 0}};
                     }));
}

// Restarts the clip even if it is already playing and shows its first frame at once. An unknown
// name changes nothing, and the first of several clips with one name wins.
bool Animator::play(std::string_view state) {
    auto it = std::find_if(clips.begin(), clips.end(),
                           [&](const AnimationClip& c) { return c.name == state; });
    if (it == clips.end()) return false;
    state_ = it->name;
    time_ = 0;
    apply();
    return true;
}

const AnimationClip* Animator::clip() const {
    for (const AnimationClip& c : clips)
        if (c.name == state_) return &c;
    return nullptr;
}

// For a looping clip the whole part counts finished rounds: time 5 in a clip of length 2 gives
// 2.5. Other clips stop at 1, and a clip without length reads as finished.
float Animator::normalizedTime() const {
    const AnimationClip* c = clip();
    if (!c) return 0;
    if (c->length <= 0) return 1;
    const float t = time_ / c->length;
    return c->loop ? t : std::min(t, 1.f);
}

bool Animator::isPlaying() const {
    const AnimationClip* c = clip();
    return c && (c->loop || time_ < c->length);
}

void Animator::advance(float dt) {
    const AnimationClip* c = clip();
    if (!c || !enabled()) return;
    // Tested before the time moves, so the step that reaches the end is still applied, clamped to
    // the length. After that the clip no longer writes to its targets.
    if (!c->loop && time_ >= c->length) return;
    time_ += dt * speed;
    if (!c->loop) time_ = std::min(time_, std::max(c->length, 0.f));
    apply();
}

void Animator::apply() const {
    const AnimationClip* c = clip();
    if (!c) return;
    float t = time_;
    // time_ itself is left unwrapped for normalizedTime(). At time 5 a clip of length 2 is sampled
    // at 1, and at exactly 4 it is back at 0.
    if (c->loop && c->length > 0) t = std::fmod(t, c->length);
    for (const AnimationTrack& track : c->tracks) {
        if (track.keys.empty()) continue;
        // Looked up anew each time, so the path follows changes in the hierarchy. A missing target
        // skips its own track and no other.
        GameObject* target = findBelow(gameObject(), track.target);
        if (!target) continue;
        const bool stepped = track.property == AnimationTrack::Property::Active;
        applyKey(*target, track.property, sample(track.keys, t, stepped));
    }
}

void Animator::onLive(bool live) {
    if (live) {
        UiRegistry::add(*this);
        // Going live again restarts the default clip from time 0.
        if (!defaultState.empty()) play(defaultState);
    } else {
        UiRegistry::remove(*this);
    }
}

}  // namespace ts
