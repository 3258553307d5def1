#include "overlays.h"

#include "shapes.h"

namespace ts::artgen {

namespace {

const Color kWhite = hex(0xFFFFFF);

Canvas disc() {
    Canvas c(128, 128);
    c.fill([](V2 p) { return circle(p, {64, 64}, 63.0f); }, kWhite);
    return c;
}

Canvas timerRing() {
    Canvas c(256, 256);
    c.fill([](V2 p) { return ring(p, {128, 128}, 110.0f, 126.0f); }, kWhite);
    return c;
}

// A bright ring with a faint fill, so the reach of the shot reads without hiding the board.
Canvas powerCircle() {
    Canvas c(256, 256);
    c.paint(
        [](V2 p) {
            return circle(p, {128, 128}, 126.0f);
        },
        [](V2 p) {
            float r = length(p - V2{128, 128});
            float a = 0.12f + 0.18f * smoothstep(60.0f, 118.0f, r);
            return withAlpha(kWhite, a);
        });
    c.fill([](V2 p) { return ring(p, {128, 128}, 119.0f, 126.0f); }, withAlpha(kWhite, 0.75f));
    return c;
}

Canvas redZone() {
    Canvas c(128, 128);
    c.paint(
        [](V2 p) {
            return circle(p, {64, 64}, 63.0f);
        },
        [](V2 p) {
            float r = length(p - V2{64, 64});
            return hex(0xE0242A, 0.28f + 0.3f * smoothstep(40.0f, 62.0f, r));
        });
    return c;
}

// Tapered shaft from a thin tail on the left to a broad head on the right (+x).
Canvas arrow() {
    Canvas c(256, 64);
    std::vector<V2> shape = {{6, 30},   {176, 23}, {172, 6}, {252, 32},
                             {172, 58}, {176, 41}, {6, 34}};
    c.paint([&](V2 p) { return polygon(p, shape) - 0.5f; },
            [](V2 p) { return withAlpha(kWhite, 0.35f + 0.65f * smoothstep(0.0f, 140.0f, p.x)); });
    return c;
}

}  // namespace

void addOverlayPictures(PictureList& out) {
    out.push_back({"Pictures/Disc.png", disc(), 0});
    out.push_back({"Pictures/Ring.png", timerRing(), 0});
    out.push_back({"Pictures/PowerCircle.png", powerCircle(), 0});
    out.push_back({"Pictures/RedZone.png", redZone(), 0});
    out.push_back({"Pictures/Arrow.png", arrow(), 0});
}

}  // namespace ts::artgen
