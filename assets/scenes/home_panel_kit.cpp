/*
 * Puts the shared look of the home panels on top of the ui_kit primitives. Cards and ribbons both
 * go through plate(), which loads a picture and slices it, so a change there shows in both.
 */
#include "assets/scenes/home_panel_kit.h"

#include "platform/rendering.h"
#include "platform/resources.h"

namespace ts::home_panel_kit {

namespace p = ui_kit::palette;

GameObject& backdrop(const std::string& name, GameObject& canvas) {
    GameObject& root = ui_kit::fill(name, canvas);
    root.addComponent<UiImage>().color = p::dim;
    // Starts hidden; the caller fills it with parts and activates it when the panel is to open.
    root.setActive(false);
    return root;
}

UiImage& plate(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
               const std::string& path, float border) {
    UiImage& image = ui_kit::box(name, parent, center, size).addComponent<UiImage>();
    image.sprite = Resources::load<Sprite>(path);
    // One border serves all four sides, so the picture needs corners of equal width and height.
    image.sliceLeft = image.sliceTop = image.sliceRight = image.sliceBottom = border;
    return image;
}

GameObject& card(GameObject& parent, Vec2 center, Vec2 size) {
    return plate("Card", parent, center, size, "Pictures/Panel", 40).gameObject();
}

GameObject& ribbon(GameObject& parent, Vec2 center, float width, const std::string& title) {
    UiImage& band = plate("Ribbon", parent, center, {width, 130}, "Pictures/Ribbon", 48);
    band.raycastTarget = false;
    // The title sits at 58, a little above the band's middle of 65, and keeps 80 units free at
    // either end, so a ribbon must be wider than 160.
    ui_kit::label("Title", band.gameObject(), {width / 2, 58}, {width - 160, 90}, title, 58,
                  p::cream, true);
    return band.gameObject();
}

Button& closeButton(GameObject& parent, Vec2 center) {
    return ui_kit::iconButton("Close", parent, center, 110, "Pictures/IconClose", p::red);
}

}  // namespace ts::home_panel_kit
