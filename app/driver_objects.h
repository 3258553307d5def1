#pragma once
// What the driver shows of objects and behaviours, and how it sets fields and runs operations.

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/listed_members.h"
#include "platform/inspector.h"

namespace ts {

class GameObject;
class Component;

/// {"path", "name", "tag", "active", "position"}: one row of a find result.
nlohmann::json summarizeObject(const GameObject& object);
/// Everything `get` shows: the summary, activeInHierarchy, children, details and fields.
nlohmann::json describeObject(GameObject& object);
/// The fields a component lists, as JSON.
nlohmann::json componentFields(Component& component);
/// Sets one listed bool, int, float or string field; throws DriverError otherwise.
void setComponentField(Component& component, const std::string& field, const nlohmann::json& value);
/// Runs a listed operation; false when the component lists none of that name.
bool runComponentOperation(Component& component, const std::string& operation, const Arg& arg);

/// Backends add what they know of an object ("text", "interactable", "velocity"...).
void addObjectDetail(std::function<void(GameObject&, nlohmann::json&)> detail);

nlohmann::json toJson(Vec3 v);
nlohmann::json toJson(Color c);

}  // namespace ts
