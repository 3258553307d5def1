// Handle slots: an object takes a slot when created and frees it (bumping the generation)
// when destroyed, so every Ref to it tests false from then on.

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "platform/object.h"

namespace ts {

using Slot = Object::Slot;

// Publishes the table to Object::resolve whenever the slots move.
struct SlotTable {
    static void publish(const std::vector<Slot>& slots) {
        Object::slots_ = slots.data();
        Object::slotCount_ = slots.size();
    }
};

namespace {

struct Registry {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 is the null handle
    std::vector<std::uint32_t> free;
};

Registry& registry() {
    // Never destroyed: cached templates and other statics may release objects at exit.
    static Registry* r = new Registry;
    return *r;
}

}  // namespace

Object::Object() {
    Registry& r = registry();
    std::uint32_t index;
    if (!r.free.empty()) {
        index = r.free.back();
        r.free.pop_back();
    } else {
        index = std::uint32_t(r.slots.size());
        r.slots.push_back({});
        SlotTable::publish(r.slots);
    }
    r.slots[index].object = this;
    handle_ = {index, r.slots[index].generation};
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    Registry& r = registry();
    Slot& slot = r.slots[handle_.index];
    slot.object = nullptr;
    ++slot.generation;
    r.free.push_back(handle_.index);
}

namespace detail {

const std::string* typeNameOf(const std::type_info& info) {
    static std::map<std::type_index, std::unique_ptr<std::string>> names;
    auto& name = names[std::type_index(info)];
    if (!name) {
        int status = 0;
        char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
        std::string full = status == 0 && demangled ? demangled : info.name();
        std::free(demangled);
        auto colon = full.rfind("::");
        name = std::make_unique<std::string>(colon == std::string::npos ? full
                                                                        : full.substr(colon + 2));
    }
    return name.get();
}

}  // namespace detail
}  // namespace ts
