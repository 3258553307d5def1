/*
 * Turns driver paths into scene objects and objects back into paths. The first segment picks a
 * tagged object or a root, and each later one steps down a level by child index or name. Both
 * directions share one test for what counts as an index, so a child named "12" is written by its
 * index.
 */
#include "app/driver_paths.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/world.h"
#include "platform/object.h"

namespace ts {
namespace {

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool isIndex(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

GameObject* resolvePath(const std::string& path) {
    World* w = World::current();
    if (!w || path.empty()) return nullptr;
    std::vector<std::string> parts = split(path);
    GameObject* at = nullptr;
    const std::string& first = parts.front();
    if (first.size() > 1 && first[0] == '#') {
        at = GameObject::findWithTag(first.substr(1));
    } else {
        for (GameObject* root : w->roots())
            if (root->name() == first) {
                at = root;
                break;
            }
    }
    for (std::size_t i = 1; at && i < parts.size(); ++i) {
        const std::string& seg = parts[i];
        // Eight digits at most keep std::stoi within int; a longer run of digits is looked up as a
        // name. A null child ends the loop and is the result.
        at = isIndex(seg) && seg.size() < 9 ? at->child(std::stoi(seg)) : at->findChild(seg);
    }
    return at;
}

std::string pathOf(const GameObject& object) {
    const GameObject* parent = object.parent();
    if (!parent) return object.name();
    // The name serves only if resolvePath would read it as one segment, as a name, and land on
    // this object and not on an earlier namesake.
    bool nameFinds = !object.name().empty() && !isIndex(object.name()) &&
                     object.name().find('/') == std::string::npos &&
                     parent->findChild(object.name()) == &object;
    return pathOf(*parent) + "/" +
           (nameFinds ? object.name() : std::to_string(object.siblingIndex()));
}

}  // namespace ts
