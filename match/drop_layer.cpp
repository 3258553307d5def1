/*
 * Creates marble pictures on this layer and draws them over world points. addPicture makes a
 * picture of size zero, and place converts a world position and size into canvas units, so a
 * moving picture needs a place call for each new position.
 */
#include "match/drop_layer.h"

#include "match/screen_points.h"
#include "platform/rendering.h"
#include "platform/ui.h"

namespace ts {
DropLayer* DropLayer::live() {
    return GameObject::findObjectOfType<DropLayer>();
}

UiImage& DropLayer::addPicture(std::shared_ptr<Sprite> sprite) {
    GameObject& o = GameObject::create("Drop", &gameObject());
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.sizeDelta = {0, 0};
    auto& image = o.addComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    // Presses pass through the picture to the controls beneath it.
    image.raycastTarget = false;
    return image;
}

void DropLayer::place(UiImage& picture, Vec3 at, Vec2 worldSize, Color color) const {
    const Camera* camera = Camera::main();
    const Canvas* canvas = canvasOf(gameObject());
    auto* rt = picture.gameObject().getComponent<RectTransform>();
    const std::optional<Vec2> centre = canvasPointOver(gameObject(), at);
    // With one of these missing the picture keeps its last place, size and colour.
    if (!camera || !canvas || !rt || !centre) return;
    rt->anchoredPosition = *centre;
    // At 100 pixels per unit and a canvas scale of 2, a marble 0.5 across becomes 25 canvas units.
    rt->sizeDelta = worldSize * (camera->pixelsPerUnit() / canvas->scale());
    picture.color = color;
}

}  // namespace ts
