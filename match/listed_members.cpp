/*
 * Reaches a component's members by name through its own inspect() listing. Each call passes in a
 * small inspector that ignores everything except the wanted entry, then reports whether that entry
 * turned up.
 */
#include "match/listed_members.h"

#include <functional>
#include <string>

#include "platform/inspector.h"

namespace ts {
namespace {

class OperationFinder final : public NullInspector {
  public:
    explicit OperationFinder(std::string_view wanted) : wanted_(wanted) {}
    void operation(std::string_view name, const std::function<void(const Arg&)>& run) override {
        // Copies the callable, because it is run only after inspect() has returned; the first
        // match wins.
        if (name == wanted_ && !found) found = run;
    }
    using NullInspector::operation;
    std::function<void(const Arg&)> found;

  private:
    std::string_view wanted_;
};

class BoolSetter final : public NullInspector {
  public:
    BoolSetter(std::string_view wanted, bool value) : wanted_(wanted), value_(value) {}
    void field(std::string_view name, bool& value) override {
        if (name == wanted_ && !done) {
            // Writes straight into the component's member through the reference; done is set even
            // when the value was already the same.
            value = value_;
            done = true;
        }
    }
    using NullInspector::field;
    bool done = false;

  private:
    std::string_view wanted_;
    bool value_;
};

}  // namespace

Component* componentNamed(const GameObject* object, std::string_view typeName) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (c && c->typeName() == typeName) return c.get();
    return nullptr;
}

bool runListedOperation(Component* component, std::string_view name) {
    if (!component) return false;
    OperationFinder finder(name);
    component->inspect(finder);
    if (!finder.found) return false;
    finder.found(Arg{});
    return true;
}

bool setListedBool(Component* component, std::string_view name, bool value) {
    if (!component) return false;
    BoolSetter setter(name, value);
    component->inspect(setter);
    return setter.done;
}

}  // namespace ts
