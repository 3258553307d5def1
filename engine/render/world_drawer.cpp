/*
 * Turns the registered sprite and mesh renderers into a flat list of screen-space items and paints
 * it back to front. place() projects each object and works out its size and turn; items without
 * area or behind the camera are left out, and the rest are sorted and drawn one sorting order at a
 * time, shadows first. The items hold plain pointers, so the renderers must stay alive until
 * drawWorld() returns.
 */
#include "engine/render/world_drawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/render_registry.h"
#include "engine/render/shape_sprites.h"

namespace ts {
namespace {

// Shadow offset and spread, as shares of the disc's diameter; the light is up and to the left.
constexpr Vec2 kShadowOffset{0.07f, 0.09f};
// A disc 100 pixels wide gets a shadow 112 wide, centred 7 pixels right and 9 down.
constexpr float kShadowScale = 1.12f;
constexpr float kShadowAlpha = 0.45f;

struct Item {
    int order = 0;
    float depth = 0;
    // Position in the walk over the registry, sprites before meshes; it settles ties in the sort.
    std::size_t sequence = 0;
    const SpriteRenderer* sprite = nullptr;
    const MeshRenderer* mesh = nullptr;
    Vec2 centre;
    Vec2 size;        // pixels
    float angle = 0;  // degrees, clockwise on screen
};

// Where a renderer's object lands on screen: centre, size in pixels and in-plane turn.
bool place(const Camera& camera, const Transform& t, Vec2 worldSize, Vec2 offset, Item& item) {
    const Vec3 s = camera.worldToScreen(t.position());
    const Vec3 scale = t.lossyScale();
    const float ppu = camera.pixelsPerUnit();
    item.centre = Vec2{s.x, s.y} + offset;
    item.depth = s.z;
    // The absolute value makes a mirrored object, with a negative scale, as large as an unmirrored
    // one.
    item.size = {std::fabs(worldSize.x * scale.x) * ppu, std::fabs(worldSize.y * scale.y) * ppu};
    const Vec3 right = t.right();
    const Transform& ct = camera.transform();
    // The object's right axis is measured against the camera's axes and negated, because atan2
    // counts anticlockwise: an object turned a quarter anticlockwise in view gives atan2(1, 0) =
    // 90 degrees and so -90.
    item.angle =
        -std::atan2(Vec3::dot(right, ct.up()), Vec3::dot(right, ct.right())) * math::rad2deg;
    return item.size.x > 0 && item.size.y > 0;
}

PixelRect around(Vec2 centre, Vec2 size) {
    return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

const Sprite& pick(const std::shared_ptr<Sprite>& preferred,
                   const std::shared_ptr<Sprite>& fallback) {
    return preferred ? *preferred : *fallback;
}

// Needs an item with a mesh. The shadow fades with the material's alpha but ignores its other
// channels, and it is drawn without a turn.
void drawShadow(Painter& p, const Item& item, const PieceLook& look) {
    const Color tint = item.mesh->sharedMaterial() ? item.mesh->sharedMaterial()->getColor("_Color")
                                                   : Color::white();
    const Vec2 shifted =
        item.centre + Vec2{item.size.x * kShadowOffset.x, item.size.y * kShadowOffset.y};
    p.drawSprite(pick(look.shadow, ShapeSprites::get().softDisc),
                 around(shifted, item.size * kShadowScale), {0, 0, 0, kShadowAlpha * tint.a}, 0);
}

void drawMesh(Painter& p, const Item& item, const PieceLook& look) {
    const MeshRenderer& mesh = *item.mesh;
    const Material* material = mesh.sharedMaterial().get();
    const Color tint = material ? material->getColor("_Color") : Color::white();
    const Sprite* texture = material ? material->mainTexture.get() : nullptr;
    const PixelRect rect = around(item.centre, item.size);
    switch (mesh.shape) {
        case MeshShape::Quad:
            if (texture) {
                p.drawSprite(*texture, rect, tint, item.angle);
            } else {
                p.fillRect(rect, tint);
            }
            return;
        case MeshShape::FlatDisc:
            p.drawSprite(texture ? *texture : *ShapeSprites::get().disc, rect, tint, item.angle);
            return;
        case MeshShape::ShadedDisc: {
            // The material's texture comes first, then the look's disc, then the built-in one.
            p.drawSprite(texture ? *texture : pick(look.disc, ShapeSprites::get().disc), rect, tint,
                         item.angle);
            // The highlight stays toward the top-left whatever the piece's turn; it grows and
            // brightens with "_Metallic" and dulls with a dark "_Color".
            const float metal = math::clamp01(material ? material->getFloat("_Metallic") : 0.f);
            if (metal <= 0) return;
            const float brightness = std::max({tint.r, tint.g, tint.b});
            // With metal at 0.5 the spot is 0.45 of the disc's size, and its alpha is half the
            // brightness times the tint's alpha.
            const float spot = 0.3f + 0.3f * metal;
            const Vec2 at = item.centre - item.size * 0.2f;
            p.drawSprite(pick(look.highlight, ShapeSprites::get().highlight),
                         around(at, item.size * spot), {1, 1, 1, metal * brightness * tint.a}, 0);
            return;
        }
    }
}

}  // namespace

void drawWorld(Painter& painter, const Camera& camera, const PieceLook& look, Vec2 offset) {
    std::vector<Item> items;
    std::size_t sequence = 0;
    for (const SpriteRenderer* r : RenderRegistry::sprites()) {
        ++sequence;
        // A sprite renderer without a picture must be dropped here, as the drawing loop
        // dereferences the picture.
        if (!r->enabled() || !r->sprite || !r->gameObject().activeInHierarchy() || r->color.a <= 0)
            continue;
        Item item{r->sortingOrder, 0, sequence, r, nullptr, {}, {}, 0};
        if (place(camera, r->transform(), r->size, offset, item)) items.push_back(item);
    }
    for (const MeshRenderer* r : RenderRegistry::meshes()) {
        ++sequence;
        if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
        Item item{r->sortingOrder, 0, sequence, nullptr, r, {}, {}, 0};
        if (place(camera, r->transform(), r->size, offset, item)) items.push_back(item);
    }
    // Behind the camera is not drawn.
    std::erase_if(items, [](const Item& i) { return i.depth < 0; });
    // std::sort does not keep equal items in order, so sequence decides between items of the same
    // order and depth; without it they could swap from frame to frame.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.sequence < b.sequence;
    });

    for (std::size_t begin = 0; begin < items.size();) {
        // Finds the run of equal sorting order: orders 0, 0, 1 give the runs [0, 2) and [2, 3).
        // Shadows of a later run can therefore fall on pieces of an earlier one.
        std::size_t end = begin;
        while (end < items.size() && items[end].order == items[begin].order) ++end;
        for (std::size_t i = begin; i < end; ++i)
            if (items[i].mesh && items[i].mesh->shape == MeshShape::ShadedDisc &&
                items[i].mesh->castShadow)
                drawShadow(painter, items[i], look);
        for (std::size_t i = begin; i < end; ++i) {
            const Item& item = items[i];
            if (item.sprite) {
                painter.drawSprite(*item.sprite->sprite, around(item.centre, item.size),
                                   item.sprite->color, item.angle);
            } else {
                drawMesh(painter, item, look);
            }
        }
        begin = end;
    }
}

}  // namespace ts
