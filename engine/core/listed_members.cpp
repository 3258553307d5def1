/*
 * Looks up components by class name and their operations by listed name. listedOperation passes a
 * finder through the component's own inspect, which reports what it lists, and returns the
 * callable caught.
 */
#include "engine/core/listed_members.h"

namespace ts {
namespace {

class OperationFinder final : public NullInspector {
  public:
    explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
    void operation(std::string_view name, const std::function<void(const Arg&)>& run) override {
        // Once something is found, later operations of the same name are ignored.
        if (!found && name == wanted_) found = run;
    }
    using NullInspector::operation;
    std::function<void(const Arg&)> found;

  private:
    std::string_view wanted_;
};

}  // namespace

Component* componentNamed(const GameObject& object, std::string_view typeName) {
    for (const auto& c : object.components())
        if (c && c->typeName() == typeName) return c.get();
    return nullptr;
}

std::function<void(const Arg&)> listedOperation(Component& component, std::string_view name) {
    OperationFinder finder(name);
    component.inspect(finder);
    return std::move(finder.found);
}

}  // namespace ts
