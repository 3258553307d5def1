/*
 * Reaches a component's operations by name by passing its inspect() an inspector that runs the one
 * asked for. A click stores the target and the name, and the lookup happens anew each time.
 */
#include "assets/scenes/control_binding.h"

#include "platform/log.h"

namespace ts {
namespace {

// Finds one operation among those a component lists and runs it.
class OperationRunner final : public NullInspector {
  public:
    OperationRunner(const std::string& name, const Arg& arg) : name_(name), arg_(arg) {}
    using NullInspector::field;
    using NullInspector::operation;
    void operation(std::string_view name, const std::function<void(const Arg&)>& run) override {
        // The first match wins; a later operation of the same name is ignored.
        if (found_ || name != name_) return;
        found_ = true;
        run(arg_);
    }
    bool found() const { return found_; }

  private:
    const std::string& name_;
    const Arg& arg_;
    bool found_ = false;
};

}  // namespace

bool runOperation(Component* target, const std::string& operation, const Arg& arg) {
    if (!target) {
        Log::warning("control bound to a destroyed object: " + operation);
        return false;
    }
    OperationRunner runner(operation, arg);
    target->inspect(runner);
    if (!runner.found()) Log::warning(target->typeName() + " has no operation " + operation);
    return runner.found();
}

void bindClick(Button& button, Component& target, const std::string& operation) {
    // The listener outlives this call, so it holds a checked reference and its own copy of the
    // name.
    Ref<Component> ref(&target);
    button.onClick.addListener([ref, operation] { runOperation(ref.get(), operation); });
}

}  // namespace ts
