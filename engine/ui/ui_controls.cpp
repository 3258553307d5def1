// Control state: rectangles, canvases, buttons, sliders and text fields.
#include <algorithm>
#include <cmath>

#include "engine/ui/rich_text_markup.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_registry.h"
#include "platform/member_table.h"
#include "platform/rendering.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

// The top-most canvas above a UI object: the one whose layout places it.
Canvas* rootCanvasOf(const GameObject& object) {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas found, so the outermost one wins; null means there is
    // none.
    for (const GameObject* o = &object; o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) root = c;
    return root;
}

// One focus shared by all fields, which is why activating one must first end the other.
Ref<InputField>& focusedField() {
    static Ref<InputField> field;
    return field;
}

// Length of the UTF-8 sequence that starts with byte `lead`.
std::size_t utf8Length(unsigned char lead) {
    // A stray continuation byte or an invalid lead counts as 1, so loops that step by this length
    // always move on.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::size_t countCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); i += utf8Length(static_cast<unsigned char>(s[i]))) ++n;
    return n;
}

// The first `limit` code points of `s` (all of it when limit is 0).
std::string cutToCodePoints(std::string s, int limit) {
    if (limit <= 0) return s;
    // With limit 2, "aéb" advances 1 byte and then 2, and is cut at byte 3, not inside the "é". A
    // truncated last sequence can carry `i` past the end, hence the size check before resizing.
    std::size_t i = 0;
    for (int n = 0; n < limit && i < s.size(); ++n)
        i += utf8Length(static_cast<unsigned char>(s[i]));
    if (i < s.size()) s.resize(i);
    return s;
}

// Pops continuation bytes (10xxxxxx) until a byte of another kind has gone too: "é" loses both its
// bytes.
void dropLastCodePoint(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) return;
    }
}

}  // namespace

// The size shrinks by both margins and the centre shifts by half their difference: left 10 and
// right 30 give a width change of -40 and an x of -10.
void RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) / 2, (top - bottom) / 2};
    sizeDelta = {-(left + right), -(top + bottom)};
}

// Using one point as anchor and pivot pins the matching point of the object to it: a corner to the
// same corner.
void RectTransform::place(Vec2 anchor, Vec2 size, Vec2 position) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = position;
}

void PanelTransition::setOpen(bool open, double now) {
    if (open == open_) return;
    // The way back starts where this one has come to.
    changedAt_ = now - (1 - progress(now)) * seconds;
    open_ = open;
}

double PanelTransition::progress(double now) const {
    return std::clamp((now - changedAt_) / seconds, 0.0, 1.0);
}

// Eases with 1 - (1 - t)², so halfway through gives 0.75. Closing runs the same curve backwards,
// which is what lets setOpen() reverse midway.
float PanelTransition::opacity(double now) const {
    const double t = open_ ? progress(now) : 1 - progress(now);
    return float(1 - (1 - t) * (1 - t));
}

void RectTransform::onLive(bool live) {
    transition_.setOpen(live, Time::unscaledTime());
}

// Lays out even if this frame already has a layout, unlike rect(). Does nothing outside a canvas.
void RectTransform::forceLayout() const {
    if (Canvas* root = rootCanvasOf(gameObject())) UiLayout::layout(*root, nullptr);
}

// Reuses a layout already made in this frame, so repeated reads stay cheap; call forceLayout()
// first to see a change made since. Outside a canvas the last stored rectangle is returned.
const UiRect& RectTransform::rect() const {
    if (Canvas* root = rootCanvasOf(gameObject());
        root && root->laidOutFrame_ != Time::frameCount())
        UiLayout::layout(*root, nullptr);
    return rect_;
}

const UiRect& RectTransform::screenRect() const {
    // Called for its side effect: it brings the layout up to date before the stored rectangle is
    // read.
    rect();
    return screenRect_;
}

float Canvas::scale() const {
    return UiLayout::fitScale(*this);
}

Vec2 Canvas::toScreen(Vec2 p) const {
    const float s = scale();
    return {origin_.x + p.x * s, origin_.y + p.y * s};
}

Vec2 Canvas::toCanvas(Vec2 p) const {
    const float s = scale();
    return {(p.x - origin_.x) / s, (p.y - origin_.y) / s};
}

void Canvas::onLive(bool live) {
    if (live) {
        UiRegistry::add(*this);
    } else {
        UiRegistry::remove(*this);
    }
}

std::string UiImage::spriteName() const {
    return sprite ? sprite->name() : std::string();
}

std::string RichText::plainText() const {
    return stripRichText(text);
}

bool Selectable::isInteractable() const {
    return interactable && enabled() && gameObject().activeInHierarchy();
}

bool Button::click() {
    if (!isInteractable()) return false;
    onClick.invoke();
    return true;
}

float Slider::clampValue(float v) const {
    // The limits may be given in either order; std::clamp requires the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Comparing after clamping means a drag beyond the end notifies once, not on every move. The value
// is stored first, so listeners read the new one.
void Slider::setValue(float v) {
    v = clampValue(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.invoke(v);
}

void Slider::setValueWithoutNotify(float v) {
    value_ = clampValue(v);
}

// Equal limits would divide by zero. Reversed limits work: from 10 to 0, a value of 2.5 gives
// 0.75.
float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return math::clamp01((value_ - minValue) / (maxValue - minValue));
}

void Selectable::inspect(Inspector& in) {
    static const MemberTable<Selectable> members{{"targetGraphic", &Selectable::targetGraphic}};
    members.list(*this, in);
}

void Slider::inspect(Inspector& in) {
    using M = MemberTable<Slider>;
    static const M members{
        M::inherited<Selectable>(),
        {"fillRect", &Slider::fillRect},
        {"handleRect", &Slider::handleRect},
    };
    members.list(*this, in);
}

// The text is cut before the comparison, so typing past the limit raises no event. The labels are
// updated before listeners run.
void InputField::setText(std::string text) {
    text = cutToCodePoints(std::move(text), characterLimit);
    if (text == text_) return;
    text_ = std::move(text);
    showText();
    onValueChanged.invoke(text_);
}

// Edits a copy and stores it once, so a batch of characters raises at most one change event.
// Typing "ab", backspace, "c" into an empty field gives "ac". Other control characters are
// dropped. At the limit the loop carries on, because a later backspace may make room again.
void InputField::typeInput(std::string_view typed) {
    std::string next = text_;
    bool ended = false;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t len = utf8Length(static_cast<unsigned char>(typed[i]));
        const char c = typed[i];
        if (c == '\b') {
            dropLastCodePoint(next);
        } else if (c == '\n' || c == '\r') {
            // Whatever follows Enter in the same batch is discarded.
            ended = true;
            break;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F &&
                   (characterLimit <= 0 || int(countCodePoints(next)) < characterLimit)) {
            next.append(typed.substr(i, len));
        }
        i += len;
    }
    // The text must be stored before deactivate(), which passes it to onEndEdit.
    setText(std::move(next));
    if (ended) deactivate();
}

bool InputField::isFocused() const {
    return focusedField().get() == this;
}

// The previous field ends its edit, listeners included, before the focus moves here.
void InputField::activate() {
    if (isFocused()) return;
    if (InputField* other = focused()) other->deactivate();
    focusedField().reset(this);
}

void InputField::deactivate() {
    if (!isFocused()) return;
    // Focus is cleared before the listeners run, so a nested deactivate() returns at once and
    // isFocused() is already false for them.
    focusedField().reset();
    onEndEdit.invoke(text_);
}

InputField* InputField::focused() {
    return focusedField().get();
}

void InputField::inspect(Inspector& in) {
    using M = MemberTable<InputField>;
    static const M members{
        M::inherited<Selectable>(),
        {"textComponent", &InputField::textComponent},
        {"placeholder", &InputField::placeholder},
    };
    members.list(*this, in);
}

// A field that goes away while focused loses the focus without raising onEndEdit.
void InputField::onLive(bool live) {
    if (live) {
        showText();
    } else if (isFocused()) {
        focusedField().reset();
    }
}

void InputField::showText() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (GameObject* p = placeholder.get()) p->setActive(text_.empty());
}

}  // namespace ts
