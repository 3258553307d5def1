/*
 * Turns a centre and a size into placed objects and layers the richer controls on top of that.
 * box() does the placing; shape(), picture() and label() add one visible component to a box, and
 * the buttons and the modal are put together from those. Child order is part of the contract:
 * callers reach a button's caption and a modal's card as child 0, so new children must go after
 * them.
 */
#include "assets/scenes/ui_kit.h"

#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts::ui_kit {

GameObject& box(const std::string& name, GameObject& parent, Vec2 center, Vec2 size) {
    GameObject& o = GameObject::create(name, &parent);
    // Converts the centre to the top-left corner: centre {540, 1760} with size {900, 120} gives
    // {90, 1700}.
    o.addComponent<RectTransform>().place({0, 0}, size, center - size * 0.5f);
    return o;
}

GameObject& fill(const std::string& name, GameObject& parent) {
    GameObject& o = GameObject::create(name, &parent);
    o.addComponent<RectTransform>().stretch();
    return o;
}

UiImage& shape(const std::string& name, GameObject& parent, Vec2 center, Vec2 size, Color color,
               float cornerRadius, bool shadow) {
    UiImage& image = box(name, parent, center, size).addComponent<UiImage>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    image.shadow = shadow;
    return image;
}

// Pictures ignore presses by default, so an icon laid over a button does not take the press from
// it. A caller that wants a pressable picture must set raycastTarget itself.
UiImage& picture(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                 const std::string& path) {
    UiImage& image = box(name, parent, center, size).addComponent<UiImage>();
    image.sprite = Resources::load<Sprite>(path);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Text& label(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
            const std::string& text, float fontSize, Color color, bool bold, TextAlign align) {
    Text& t = box(name, parent, center, size).addComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    t.alignment = align;
    return t;
}

// The corner radius follows the height: a button 100 high gets a radius of 28. The caption's box
// is as large as the face, which centres the text on it.
Button& button(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& caption, Color color, float fontSize, Color captionColor) {
    UiImage& face = shape(name, parent, center, size, color, size.y * 0.28f);
    Button& b = face.gameObject().addComponent<Button>();
    label("Caption", face.gameObject(), size * 0.5f, size, caption, fontSize, captionColor, true);
    return b;
}

// A radius of half the diameter turns the square face into a circle. The icon takes 62% of it, so
// a diameter of 100 leaves a margin of 19 on each side.
Button& iconButton(const std::string& name, GameObject& parent, Vec2 center, float diameter,
                   const std::string& iconPath, Color color) {
    UiImage& face = shape(name, parent, center, {diameter, diameter}, color, diameter / 2);
    Button& b = face.gameObject().addComponent<Button>();
    picture("Icon", face.gameObject(), {diameter / 2, diameter / 2},
            {diameter * 0.62f, diameter * 0.62f}, iconPath);
    return b;
}

// Reuses the object's RectTransform if there is one, so its placement is kept, and adds one only
// when it is missing.
void markPanel(GameObject& object) {
    auto* rt = object.getComponent<RectTransform>();
    if (!rt) rt = &object.addComponent<RectTransform>();
    rt->panel = true;
}

GameObject& modal(const std::string& name, GameObject& parent, Vec2 cardSize,
                  const std::string& title) {
    GameObject& backdrop = fill(name, parent);
    markPanel(backdrop);
    backdrop.addComponent<UiImage>().color = palette::dim;
    // The middle of a 1080 by 1920 canvas, {540, 960}. The card is centred only if the parent has
    // that size, as its position does not follow the backdrop's.
    const Vec2 middle{1080 / 2.f, 1920 / 2.f};
    UiImage& card = shape("Card", backdrop, middle, cardSize, palette::panel, 36, true);
    UiImage& header = shape("Header", card.gameObject(), {cardSize.x / 2, 70}, {cardSize.x, 140},
                            palette::panelHeader, 36);
    label("Title", header.gameObject(), {cardSize.x / 2, 70}, {cardSize.x - 60, 120}, title, 60,
          palette::walnut, true);
    return backdrop;
}

// The argument must come from modal(), which makes the card the backdrop's first child; child 0 is
// dereferenced directly.
GameObject& cardOf(GameObject& modal) {
    return *modal.child(0);
}

}  // namespace ts::ui_kit
