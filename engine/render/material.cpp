/*
 * Keeps a material's named colours and floats in two separate maps, where setting a name again
 * replaces its value and reading an unset one gives white or 0 without adding an entry. The
 * has-queries tell an unset parameter from one set to that default.
 */
#include "platform/rendering.h"

namespace ts {

Material::Material(std::string name, std::shared_ptr<Sprite> texture)
    : mainTexture(std::move(texture)), name_(std::move(name)) {}

void Material::setColor(std::string_view param, Color c) {
    colors_.insert_or_assign(std::string(param), c);
}

Color Material::getColor(std::string_view param) const {
    auto it = colors_.find(param);
    return it == colors_.end() ? Color::white() : it->second;
}

void Material::setFloat(std::string_view param, float v) {
    floats_.insert_or_assign(std::string(param), v);
}

float Material::getFloat(std::string_view param) const {
    auto it = floats_.find(param);
    return it == floats_.end() ? 0.f : it->second;
}

bool Material::hasColor(std::string_view param) const {
    return colors_.find(param) != colors_.end();
}
bool Material::hasFloat(std::string_view param) const {
    return floats_.find(param) != floats_.end();
}

}  // namespace ts
