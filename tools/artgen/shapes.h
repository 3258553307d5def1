#pragma once
// Signed distances (pixels, negative inside) of the basic shapes, for Canvas::paint.

#include <vector>

#include "canvas.h"

namespace ts::artgen {

/// Disc of radius r around c.
float circle(V2 p, V2 c, float r);
/// Annulus between radii inner and outer around c.
float ring(V2 p, V2 c, float inner, float outer);
/// Axis-aligned rectangle (x, y, w, h) with corner radius.
float roundedRect(V2 p, float x, float y, float w, float h, float radius);
/// Stroke of thickness `width` from a to b with round caps.
float segment(V2 p, V2 a, V2 b, float width);
/// Any simple polygon (either winding).
float polygon(V2 p, const std::vector<V2>& points);
/// Regular star with `arms` points, outer/inner radii, first arm pointing up.
std::vector<V2> starPoints(V2 c, int arms, float outer, float inner, float turn = 0.0f);
/// Arc stroke of the circle (c, r) between angles a0..a1 (radians, y down), thickness width.
float arc(V2 p, V2 c, float r, float a0, float a1, float width);

/// Shape algebra on distances.
float unite(float a, float b);
float subtract(float a, float b);
float intersect(float a, float b);

}  // namespace ts::artgen
