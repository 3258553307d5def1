#pragma once
// User-interface controls on a canvas. A Canvas object is the root of a UI tree; every object
// below it is placed by its RectTransform inside its parent's rectangle, in reference-canvas
// units (the canvas scales them to the screen). Controls are drawn in hierarchy order, parents
// before children, so later ones are on top; inactive objects are neither drawn nor hit.
//
// Coordinates: (0, 0) is the top-left corner and y grows downward, in canvas units and in screen
// pixels alike. Anchor (0, 0) is the parent's top-left corner, (1, 1) its bottom-right corner.
//
// Pointer rules: a press goes to the top-most raycast target under the pointer (a UiImage or Text
// with raycastTarget, or any control). The control it belongs to (itself or its nearest control
// ancestor) gets the press if interactable; a non-interactable control, or a plain raycast target
// such as a panel backdrop, still swallows the press, so nothing under it is reached. A button
// clicks when the press is released over the same button.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/inspector.h"
#include "platform/object.h"

namespace ts {

class Sprite;

/// Listeners of one control event. Listeners run in the order they were added; the list is
/// copied before it runs, so listeners added or removed while it runs take effect next time.
template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;
    using Id = std::uint64_t;

    /// Adds a listener; the id removes it again.
    Id addListener(Listener listener);
    void removeListener(Id id);
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    /// Runs every listener.
    void invoke(Args... args) const;

  private:
    std::vector<std::pair<Id, std::shared_ptr<const Listener>>> listeners_;
    Id nextId_ = 1;
};

/// A rectangle in canvas units or screen pixels: top-left corner and size.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

/// The open and close transition of a panel, on the unscaled clock (a frozen game still
/// animates its panels). Turning back halfway continues from the opacity reached.
class PanelTransition {
  public:
    static constexpr double seconds = 0.15;

    /// Starts opening (true) or closing (false) at `now`; nothing changes if already so.
    void setOpen(bool open, double now);
    bool isOpen() const { return open_; }
    /// 0 (closed) to 1 (open) at `now`, eased.
    float opacity(double now) const;
    /// Still on its way at `now`.
    bool running(double now) const { return progress(now) < 1; }

  private:
    double progress(double now) const;
    bool open_ = false;
    double changedAt_ = -1e9;
};

/// Where a UI object sits inside its parent's rectangle. An object under a canvas without one
/// fills its parent.
class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};  ///< parent-relative corner of the anchor box (0..1)
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};    ///< own point that anchoredPosition places (0..1)
    Vec2 anchoredPosition;     ///< pivot offset from its anchor point, canvas units
    Vec2 sizeDelta{100, 100};  ///< size added to the anchor box's size, canvas units
    float alpha = 1;           ///< opacity of this object and everything below it
    /// A panel fades in when it becomes active, and its last drawing fades out when it is
    /// deactivated. Only the drawing changes: presses find it, or miss it, as without the flag.
    bool panel = false;

    /// Anchors to the parent's four edges with the given margins (left, top, right, bottom).
    void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    /// A fixed-size box at a point of the parent (anchor == pivot), offset by `position`.
    void place(Vec2 anchor, Vec2 size, Vec2 position = {});

    /// The rectangle in canvas units and in screen pixels as of this frame's layout. A canvas is
    /// laid out when it is drawn, or here on demand in a frame that draws nothing.
    const UiRect& rect() const;
    const UiRect& screenRect() const;
    /// Lays the canvas out again now, after changes made earlier in this frame.
    void forceLayout() const;
    /// Its panel transition, moved by its becoming active and inactive.
    const PanelTransition& transition() const { return transition_; }

  protected:
    void onLive(bool live) override;

  private:
    friend class UiLayout;
    UiRect rect_, screenRect_;
    PanelTransition transition_;
};

/// The root of a UI tree: a reference resolution that is scaled to fit the screen.
class Canvas : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    /// 0 scales by the screen's width, 1 by its height, in between blends the two.
    float matchWidthOrHeight = 0.5f;
    /// Canvases are drawn in ascending order; equal ones in hierarchy order.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit on the current screen (no layout needed).
    float scale() const;
    /// The screen point (pixels) of a canvas point, and back.
    Vec2 toScreen(Vec2 canvasPoint) const;
    Vec2 toCanvas(Vec2 screenPoint) const;

  protected:
    void onLive(bool live) override;

  private:
    friend class UiLayout;
    friend class RectTransform;
    Vec2 origin_;                  ///< screen position of the canvas's (0, 0)
    long long laidOutFrame_ = -1;  ///< the frame of the last layout
};

/// Something drawn: a picture or a text.
class Graphic : public Component {
  public:
    Color color = Color::white();
    /// Takes pointer presses (and blocks them from what is under it).
    bool raycastTarget = true;
};

/// A picture (or, without one, a flat shape) filling the object's rectangle. (Named UiImage:
/// `Image` is the pixel buffer of platform/rendering.h.)
class UiImage : public Graphic {
  public:
    enum class FillMethod { None, Horizontal, Radial360 };

    std::shared_ptr<Sprite> sprite;  ///< nullptr: a flat shape of `color`
    FillMethod fillMethod = FillMethod::None;
    /// Share shown (0..1): from the left edge (horizontal), clockwise from the top (radial).
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;  ///< fit the picture inside the rectangle, keeping its shape
    /// 9-slice borders in picture pixels (left, top, right, bottom); a picture pixel of a border
    /// is drawn one canvas unit large, and the middle stretches.
    float sliceLeft = 0, sliceTop = 0, sliceRight = 0, sliceBottom = 0;
    /// Flat shape only: rounded corners (canvas units) and a soft drop shadow (a panel).
    float cornerRadius = 0;
    bool shadow = false;

    /// The picture's name ("" without one).
    std::string spriteName() const;
};

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// The one font family labels are drawn in (bold labels in its bold face).
inline constexpr std::string_view kLabelFont = "DejaVu Sans";

/// A label in DejaVu Sans (bold: DejaVu Sans Bold), wrapped to the object's width.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    float fontSize = 40;  ///< canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
};

/// A label that understands <b>…</b>, <color=#rrggbb[aa]>…</color> and <size=N>…</size> tags.
class RichText : public Text {
  public:
    /// `text` without its tags, as it reads on screen.
    std::string plainText() const;
};

/// A control the pointer can operate.
class Selectable : public Component {
  public:
    /// False: greyed and unresponsive (it still blocks presses to what is under it).
    bool interactable = true;
    /// The graphic the control's look is drawn on (its own UiImage when empty).
    Ref<UiImage> targetGraphic;

    /// Enabled, interactable and active in the hierarchy: can be operated now.
    bool isInteractable() const;
    /// A press on it is held now.
    bool isPressed() const { return pressed_; }
    void inspect(Inspector& in) override;

  private:
    friend class UiPointer;
    bool pressed_ = false;
};

class Button : public Selectable {
  public:
    UiEvent<> onClick;
    /// Clicks as a finger would: false (and nothing runs) when it cannot be operated now.
    bool click();
};

/// Adds click listeners that carry a value fixed when they are added.
struct ButtonExtension {
    template <class P, class F>
    static UiEvent<>::Id AddEventListener(Button& button, P param, F onClick) {
        return button.onClick.addListener([param, onClick]() { onClick(param); });
    }
};

/// A horizontal slider from minValue (left) to maxValue (right).
class Slider : public Selectable {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    /// Fires with the new value whenever it changes, from the pointer or from code.
    UiEvent<float> onValueChanged;
    /// Stretched from the left of its parent up to the value; moved along its parent to the value.
    Ref<GameObject> fillRect, handleRect;

    float value() const { return value_; }
    /// Clamps (and rounds, with wholeNumbers); fires onValueChanged when the value changes.
    void setValue(float v);
    void setValueWithoutNotify(float v);
    /// The value as a share of the range (0..1).
    float normalizedValue() const;
    void setNormalizedValue(float t) { setValue(minValue + (maxValue - minValue) * t); }

    void inspect(Inspector& in) override;

  private:
    float clampValue(float v) const;
    float value_ = 0;
};

/// A single-line text field. Typing reaches the focused field only.
class InputField : public Selectable {
  public:
    /// Most characters the field holds (0: no limit).
    int characterLimit = 0;
    /// Shows the field's text (set by the field).
    Ref<Text> textComponent;
    /// Shown while the field is empty.
    Ref<GameObject> placeholder;
    /// The text changed (typing or setText).
    UiEvent<const std::string&> onValueChanged;
    /// The field lost the focus (return, a press elsewhere, deactivate).
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    /// Replaces the text, cut to characterLimit; fires onValueChanged when it changes.
    void setText(std::string text);
    /// Applies typed input: characters are added up to the limit, '\b' removes the last one and
    /// '\n' ends the edit.
    void typeInput(std::string_view typed);

    bool isFocused() const;
    /// Takes the keyboard focus (from any other field).
    void activate();
    /// Gives the focus up and fires onEndEdit.
    void deactivate();
    /// The field that has the focus, or nullptr.
    static InputField* focused();

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;

  private:
    void showText();
    std::string text_;
};

/// A keyframe track of one property of one object below (or at) an Animator.
struct AnimationTrack {
    enum class Property { Position, Scale, Alpha, Color, Active };
    struct Key {
        float time = 0;
        float value[4] = {0, 0, 0, 0};
    };

    /// Names and child indices below the animator's object, '/'-separated ("" is the object).
    std::string target;
    Property property = Property::Position;
    std::vector<Key> keys;  ///< ascending time; values between keys are interpolated linearly

    /// UI objects: the anchored position; other objects: the local position.
    static AnimationTrack position(std::string target, std::vector<std::pair<float, Vec2>> keys);
    static AnimationTrack scale(std::string target, std::vector<std::pair<float, Vec3>> keys);
    /// The RectTransform's alpha (the whole subtree fades).
    static AnimationTrack alpha(std::string target, std::vector<std::pair<float, float>> keys);
    /// The colour of the target's Graphic.
    static AnimationTrack color(std::string target, std::vector<std::pair<float, Color>> keys);
    /// Active flag, stepped: each key holds until the next.
    static AnimationTrack active(std::string target, std::vector<std::pair<float, bool>> keys);
};

/// A named animation: tracks over `length` seconds of scaled time.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

/// Plays named clips (states) on its object and the objects below it.
class Animator : public Component {
  public:
    std::vector<AnimationClip> clips;
    /// Played from the start whenever the object becomes active ("" : none).
    std::string defaultState;
    float speed = 1;

    /// Plays the clip named `state` from its start; false (and nothing changes) without one.
    bool play(std::string_view state);
    /// The state playing or last played ("" before any).
    const std::string& currentState() const { return state_; }
    /// Time in the state as a share of its length: 0 at the start, 1 once a clip without
    /// looping has ended; with looping it keeps counting (its whole part is the loop count).
    float normalizedTime() const;
    /// A state is running (looping, or not yet at its end).
    bool isPlaying() const;
    /// Advances the playing clip by `dt` seconds and applies it (the UI system calls this).
    void advance(float dt);

  protected:
    void onLive(bool live) override;

  private:
    const AnimationClip* clip() const;
    void apply() const;
    std::string state_;
    float time_ = 0;
};

// ---------------------------------------------------------------------------------------------

template <class... Args>
typename UiEvent<Args...>::Id UiEvent<Args...>::addListener(Listener listener) {
    Id id = nextId_++;
    listeners_.emplace_back(id, std::make_shared<const Listener>(std::move(listener)));
    return id;
}

template <class... Args>
void UiEvent<Args...>::removeListener(Id id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

template <class... Args>
void UiEvent<Args...>::invoke(Args... args) const {
    auto snapshot = listeners_;
    for (const auto& l : snapshot)
        if (*l.second) (*l.second)(args...);
}

}  // namespace ts
