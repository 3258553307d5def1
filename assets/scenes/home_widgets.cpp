/*
 * Composes the home screen's shared controls from ui_kit pictures and labels. Two builders carry
 * the rest: plate makes the stretched faces of cards, ribbons and name fields, and pictureButton
 * makes the icon and close buttons. Nothing is kept between calls; callers position the parts and
 * bind the listeners.
 */
#include "assets/scenes/home_widgets.h"

#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts::home_widgets {

namespace p = ui_kit::palette;

UiImage& plate(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& path, float border) {
    UiImage& image = ui_kit::picture(name, parent, center, size, path);
    // The face must fill the size exactly, whatever the picture's proportions; the slice borders
    // keep its corners from stretching.
    image.preserveAspect = false;
    image.sliceLeft = image.sliceTop = image.sliceRight = image.sliceBottom = border;
    return image;
}

Button& pictureButton(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                      const std::string& path) {
    UiImage& face = ui_kit::picture(name, parent, center, size, path);
    face.raycastTarget = true;
    return face.gameObject().addComponent<Button>();
}

Button& captionedIcon(const std::string& name, GameObject& parent, Vec2 center, float diameter,
                      const std::string& iconPath, const std::string& caption) {
    Button& button = pictureButton(name, parent, center, {diameter, diameter}, iconPath);
    // The caption's box starts 6 below the icon: for a diameter of 130 its centre is at 164 and
    // its top at 136. At 260 wide it overhangs that icon by 65 on each side.
    ui_kit::label("Caption", button.gameObject(), {diameter / 2, diameter + 34}, {260, 56}, caption,
                  34, p::cream, true);
    return button;
}

// The root is returned without being hidden, so a caller that wants it closed at first must
// deactivate it.
GameObject& panelRoot(const std::string& name, GameObject& canvas) {
    GameObject& root = ui_kit::fill(name, canvas);
    ui_kit::markPanel(root);
    UiImage& backdrop = root.addComponent<UiImage>();
    backdrop.sprite = Resources::load<Sprite>("Pictures/Backdrop");
    return root;
}

GameObject& card(const std::string& name, GameObject& root, Vec2 center, Vec2 size) {
    UiImage& face = plate(name, root, center, size, "Pictures/Panel", 40);
    face.raycastTarget = true;
    return face.gameObject();
}

GameObject& ribbon(GameObject& root, Vec2 cardCenter, Vec2 cardSize, const std::string& title) {
    // The picture's own height, so its 9-slice borders meet; the band sits in its upper part
    // and straddles the card's top edge.
    const Vec2 size{cardSize.x * 0.78f, 96};
    // For a card 1160 high centred at y 960, the top edge is at 380 and the ribbon's centre at
    // 388, so the ribbon spans 340 to 436.
    const Vec2 center{cardCenter.x, cardCenter.y - cardSize.y / 2 + 8};
    UiImage& band = plate("Ribbon", root, center, size, "Pictures/Ribbon", 48);
    ui_kit::label("Title", band.gameObject(), {size.x / 2, 41}, {size.x - 140, 64}, title, 48,
                  p::cream, true);
    return band.gameObject();
}

Button& closeButton(const std::string& name, GameObject& parent, Vec2 center) {
    return pictureButton(name, parent, center, {110, 110}, "Pictures/IconClose");
}

InputField& nameField(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                      int characterLimit) {
    UiImage& face = plate(name, parent, center, size, "Pictures/TextField", 30);
    face.raycastTarget = true;
    InputField& field = face.gameObject().addComponent<InputField>();
    field.characterLimit = characterLimit;
    // The text keeps 30 clear at each side, the same as the plate's border.
    const Vec2 inside{size.x / 2, size.y / 2}, textSize{size.x - 60, size.y - 20};
    field.textComponent = &ui_kit::label("Text", face.gameObject(), inside, textSize, "", 44,
                                         p::ink, true, TextAlign::MiddleLeft);
    // Shares the typed text's rectangle and alignment, so the hint sits where typing will appear;
    // it is created second to stay child 1.
    Text& hint = ui_kit::label("Placeholder", face.gameObject(), inside, textSize, "Enter name", 44,
                               Color::rgb(112, 92, 74), false, TextAlign::MiddleLeft);
    field.placeholder = &hint.gameObject();
    return field;
}

}  // namespace ts::home_widgets
