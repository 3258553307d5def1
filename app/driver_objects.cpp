/*
 * Shows and changes game objects as JSON by way of the components' own inspect methods. A
 * component names its fields to an Inspector: JsonWriter copies each into an object, while
 * FieldSetter waits for one name and assigns to it through the reference it is given.
 * describeObject joins the basic data, the registered details and the fields of the components.
 * Setting reports its refusals as DriverError, which the driver turns into error replies.
 */
#include "app/driver_objects.h"

#include <cmath>
#include <vector>

#include "app/driver.h"
#include "app/driver_paths.h"
#include "platform/behaviour.h"

namespace ts {

using nlohmann::json;

namespace {

// Built at the first call, so details can be registered from anywhere without depending on the
// order of static initialisation.
std::vector<std::function<void(GameObject&, json&)>>& details() {
    static std::vector<std::function<void(GameObject&, json&)>> d;
    return d;
}

// A component is shown by the path of the object it sits on, without its type. An empty reference
// and an object of any other kind both become null.
json refJson(const RefBase& r) {
    Object* o = r.object();
    if (!o) return nullptr;
    if (auto* go = dynamic_cast<GameObject*>(o)) return pathOf(*go);
    if (auto* c = dynamic_cast<Component*>(o)) return pathOf(c->gameObject());
    return nullptr;
}

/// Writes every listed field into a JSON object.
class JsonWriter final : public Inspector {
  public:
    json out = json::object();
    void field(std::string_view n, bool& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, int& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, float& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, double& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::string& v) override { out[std::string(n)] = v; }
    // Two numbers in braces become a JSON array, so the field reads [x, y].
    void field(std::string_view n, Vec2& v) override { out[std::string(n)] = {v.x, v.y}; }
    void field(std::string_view n, Vec3& v) override { out[std::string(n)] = toJson(v); }
    void field(std::string_view n, Color& v) override { out[std::string(n)] = toJson(v); }
    void field(std::string_view n, RefBase& v) override { out[std::string(n)] = refJson(v); }
    void field(std::string_view n, RefListView& v) override {
        json list = json::array();
        for (std::size_t i = 0; i < v.size(); ++i) list.push_back(refJson(v.at(i)));
        out[std::string(n)] = list;
    }
    void field(std::string_view n, std::vector<Vec3>& v) override {
        json list = json::array();
        for (Vec3 p : v) list.push_back(toJson(p));
        out[std::string(n)] = list;
    }
    void field(std::string_view n, std::vector<int>& v) override { out[std::string(n)] = v; }
    void field(std::string_view n, std::vector<std::string>& v) override {
        out[std::string(n)] = v;
    }
    // A field without a value is still listed, as null, so the reader can tell it from one that
    // does not exist.
    void shown(std::string_view n, const std::optional<std::string>& v) override {
        out[std::string(n)] = v ? json(*v) : json(nullptr);
    }
    // Operations have no value to show, so they leave nothing in the output.
    void operation(std::string_view, const std::function<void(const Arg&)>&) override {}
    using Inspector::field;
    using Inspector::operation;
};

/// Finds one field by name and assigns a JSON value to it.
class FieldSetter final : public NullInspector {
  public:
    // Keeps a reference to the value, not a copy: the JSON must outlive the setter, as it does
    // within setComponentField.
    FieldSetter(std::string name, const json& value) : name_(std::move(name)), value_(value) {}
    // Set as soon as the name is met, even if the value is then refused; this separates "no such
    // field" from "cannot be set so".
    bool found = false;
    std::string problem;

    void field(std::string_view n, bool& v) override {
        // match() comes first, so that the type is judged only for the field asked for, not for
        // every bool the component lists.
        if (match(n) && expect(value_.is_boolean(), "a bool")) v = value_.get<bool>();
    }
    void field(std::string_view n, int& v) override {
        // The assignment happens only once intValue has returned, so an out-of-range number leaves
        // the field as it was.
        if (match(n) && expect(value_.is_number_integer(), "a whole number"))
            assign([&] { v = intValue(value_, "field \"" + name_ + "\""); });
    }
    void field(std::string_view n, float& v) override {
        if (match(n) && expect(value_.is_number(), "a number"))
            assign([&] { v = floatValue(value_, "field \"" + name_ + "\""); });
    }
    void field(std::string_view n, double& v) override {
        if (match(n) && expect(value_.is_number(), "a number")) {
            // No DriverError can arise here, so the problem is set directly instead of through
            // assign().
            if (std::isfinite(value_.get<double>()))
                v = value_.get<double>();
            else
                problem = "field \"" + name_ + "\" is out of range";
        }
    }
    void field(std::string_view n, std::string& v) override {
        if (match(n) && expect(value_.is_string(), "a string")) v = value_.get<std::string>();
    }
    void field(std::string_view n, Vec2&) override { refuse(n); }
    void field(std::string_view n, Vec3&) override { refuse(n); }
    void field(std::string_view n, Color&) override { refuse(n); }
    void field(std::string_view n, RefBase&) override { refuse(n); }
    void field(std::string_view n, RefListView&) override { refuse(n); }
    void field(std::string_view n, std::vector<Vec3>&) override { refuse(n); }
    void field(std::string_view n, std::vector<int>&) override { refuse(n); }
    void field(std::string_view n, std::vector<std::string>&) override { refuse(n); }
    void shown(std::string_view n, const std::optional<std::string>&) override {
        // Turning the flag on around match() makes it record the "shown only" problem if this is
        // the field asked for.
        readOnly(true);
        match(n);
        readOnly(false);
    }
    void readOnly(bool on) override { readOnly_ = on; }
    using NullInspector::field;

  private:
    // True at most once, for the first field of the name when it may be written. A read-only field
    // also counts as found but returns false, so the callers leave it alone.
    bool match(std::string_view n) {
        if (found || n != name_) return false;
        found = true;
        if (readOnly_) problem = "field \"" + name_ + "\" is shown only: it cannot be set";
        return !readOnly_;
    }
    /// Runs a range-checked assignment; a refusal becomes the problem instead of a throw from
    /// inside the component's inspect.
    template <class F>
    void assign(F&& f) {
        try {
            f();
        } catch (const DriverError& e) {
            problem = e.what();
        }
    }
    bool expect(bool ok, const char* kind) {
        if (!ok) problem = "field \"" + name_ + "\" takes " + kind;
        return ok;
    }
    // For the kinds without a setter: stays silent unless the field is the one asked for.
    void refuse(std::string_view n) {
        if (match(n))
            problem = "field \"" + name_ + "\" cannot be set (only bool, int, float, string)";
    }
    std::string name_;
    const json& value_;
    bool readOnly_ = false;
};

}  // namespace

json toJson(Vec3 v) {
    return json::array({v.x, v.y, v.z});
}
json toJson(Color c) {
    return json::array({c.r, c.g, c.b, c.a});
}

// Details are never removed and run in the order they were added, for every object described
// afterwards.
void addObjectDetail(std::function<void(GameObject&, json&)> detail) {
    details().push_back(std::move(detail));
}

json summarizeObject(const GameObject& object) {
    // "active" is the object's own switch: under an inactive parent it can still be true.
    // describeObject adds "activeInHierarchy" to tell the two apart.
    return {{"path", pathOf(object)},
            {"name", object.name()},
            {"tag", object.tag()},
            {"active", object.activeSelf()},
            {"position", toJson(object.transform().position())}};
}

json describeObject(GameObject& object) {
    json j = {{"name", object.name()},
              {"tag", object.tag()},
              {"active", object.activeSelf()},
              {"activeInHierarchy", object.activeInHierarchy()},
              {"position", toJson(object.transform().position())}};
    json children = json::array();
    for (int i = 0; i < object.childCount(); ++i) children.push_back(object.child(i)->name());
    j["children"] = children;
    // Details write straight into the reply, after the basic keys, so one that used "name" would
    // replace the object's name. "fields" is filled in after them.
    for (auto& detail : details()) detail(object, j);
    json fields = json::object();
    for (const auto& c : object.components()) {
        json f = componentFields(*c);
        // Components that list no fields are left out, and if none lists any the reply has no
        // "fields" key at all.
        if (!f.empty()) fields[c->typeName()] = f;
    }
    if (!fields.empty()) j["fields"] = fields;
    return j;
}

// inspect takes the inspector by its interface, and the writer does not change the fields it is
// handed.
json componentFields(Component& component) {
    JsonWriter writer;
    component.inspect(writer);
    return writer.out;
}

void setComponentField(Component& component, const std::string& field, const json& value) {
    FieldSetter setter(field, value);
    component.inspect(setter);
    // Both outcomes are judged after inspect has returned, so no refusal is thrown through the
    // component's code. The missing name is tested first, since then no problem text was set.
    if (!setter.found) throw DriverError(component.typeName() + " has no field \"" + field + "\"");
    if (!setter.problem.empty()) throw DriverError(setter.problem);
}

bool runComponentOperation(Component& component, const std::string& operation, const Arg& arg) {
    // The operation is looked up first and run afterwards. An empty result runs nothing, and the
    // returned bool tells that the operation exists, not that it had an effect.
    const auto run = listedOperation(component, operation);
    if (run) run(arg);
    return bool(run);
}

}  // namespace ts
