#pragma once
// Object paths of the driver: names and child indices joined by '/', from a root of the active
// scene or of the objects kept across loads; a leading "#Tag" starts at the first active object
// with that tag.

#include <string>

namespace ts {

class GameObject;

/// The object at `path`, or nullptr.
GameObject* resolvePath(const std::string& path);
/// A path that resolves back to `object` (a name where it is the first child of that name,
/// else the child index).
std::string pathOf(const GameObject& object);

}  // namespace ts
