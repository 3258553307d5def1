// Driver operations over the backends: controls, pointer and keys, screenshots, and what `get`
// shows of controls and bodies.

#include "app/driver.h"
#include "app/driver_objects.h"
#include "app/driver_paths.h"
#include "app/finger_click.h"
#include "engine/input/input_injector.h"
#include "engine/input/input_system.h"
#include "engine/render/render_system.h"
#include "engine/ui/control_access.h"
#include "platform/physics.h"
#include "platform/rendering.h"

namespace ts {

using nlohmann::json;

namespace {

// Gives operations a reference that is there: a path that resolves to nothing ends the request
// with an error.
GameObject& objectAt(const json& r) {
    std::string path = stringArg(r, "path");
    GameObject* o = resolvePath(path);
    if (!o) throw DriverError("no object at path \"" + path + "\"");
    return *o;
}

// Control calls report a refusal as text, with empty meaning done; this turns such text into an
// error reply.
void refuseUnless(const std::string& problem) {
    if (!problem.empty()) throw DriverError(problem);
}

// Made anew for each request, so it works on the input system that is current at that moment.
InputInjector injector() {
    InputSystem* input = InputSystem::current();
    if (!input) throw DriverError("no input system is running");
    return InputInjector(*input);
}

// Gives a screen point from either argument; "screen" wins when both are present.
Vec2 pointArg(const json& r) {
    auto read = [&](const char* name) {
        // The key must exist, as reading a missing one from a const object is undefined in
        // nlohmann::json. That is why read() is called only after contains().
        const json& v = r[name];
        std::string what = std::string("argument \"") + name + "\"";
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            throw DriverError(what + " must be [x, y]");
        return Vec2{floatValue(v[0], what), floatValue(v[1], what)};
    };
    if (r.contains("screen")) return read("screen");
    if (r.contains("world")) {
        Vec2 w = read("world");
        Camera* camera = Camera::main();
        if (!camera) throw DriverError("no camera to turn a world point into a screen point");
        // The point is taken on the plane z = 0, and the depth of the projected point is dropped.
        Vec3 s = camera->worldToScreen({w.x, w.y, 0});
        return {s.x, s.y};
    }
    throw DriverError("pointer needs \"world\" or \"screen\"");
}

// Object details live in one list for the whole process, so the static flag keeps a second Driver
// from registering the same detail again.
void addDetails() {
    static bool added = false;
    if (added) return;
    added = true;
    addObjectDetail([](GameObject& o, json& j) {
        // Each of these keys appears only when the object has such a value, so a missing key means
        // it does not apply.
        if (auto v = ControlAccess::text(o)) j["text"] = *v;
        if (auto v = ControlAccess::interactable(o)) j["interactable"] = *v;
        if (auto v = ControlAccess::fill(o)) j["fill"] = *v;
        if (auto v = ControlAccess::sliderValue(o)) j["value"] = *v;
        if (auto v = ControlAccess::sprite(o)) j["sprite"] = *v;
        if (auto v = ControlAccess::color(o)) j["color"] = toJson(*v);
        if (auto* body = o.getComponent<Rigidbody>()) j["velocity"] = toJson(body->velocity());
        // Inactive objects get no "rect", though their other details are still shown.
        if (auto* rect = o.getComponent<RectTransform>(); rect && o.activeInHierarchy()) {
            rect->forceLayout();  // nothing may have been drawn (or laid out) since it changed
            UiRect r = rect->screenRect();
            j["rect"] = {r.x, r.y, r.w, r.h};
        }
    });
}

}  // namespace

void addBackendOps(Driver& d) {
    addDetails();
    d.addOp("click", [](const json& r) {
        // A refused click carries its reason in the result; it must be checked before the point is
        // put in the reply.
        FingerClick click = clickAsFinger(objectAt(r));
        refuseUnless(click.refused);
        return json{{"screen", {click.at.x, click.at.y}}, {"frames", kClickFrames}};
    });
    d.addOp("slide", [](const json& r) {
        refuseUnless(ControlAccess::slide(objectAt(r), floatArg(r, "value")));
        return json(nullptr);
    });
    d.addOp("type", [](const json& r) {
        GameObject& o = objectAt(r);
        // Only "focus": false takes the focus away. With "focus": true the request goes on to
        // typing and still needs "text".
        if (r.contains("focus") && !boolArg(r, "focus")) {
            refuseUnless(ControlAccess::unfocus(o));
        } else {
            refuseUnless(ControlAccess::type(o, stringArg(r, "text")));
        }
        return json(nullptr);
    });
    d.addOp("pointer", [](const json& r) {
        std::string action = stringArg(r, "action");
        // The point is required for every action, "up" included, and is worked out before the
        // action's name is checked.
        Vec2 at = pointArg(r);
        InputInjector in = injector();
        if (action == "down") {
            in.pointerDown(at);
        } else if (action == "move") {
            in.pointerMove(at);
        } else if (action == "up") {
            in.pointerUp(at);
        } else {
            throw DriverError("argument \"action\" must be \"down\", \"move\" or \"up\"");
        }
        return json{{"screen", {at.x, at.y}}};
    });
    d.addOp("key", [](const json& r) {
        injector().key(stringArg(r, "key"), boolArg(r, "held"));
        return json(nullptr);
    });
    // Saves to the path as given. The width and height in the reply come from Screen, not from the
    // written image.
    d.addOp("screenshot", [](const json& r) {
        std::string path = stringArg(r, "path");
        RenderSystem* render = RenderSystem::current();
        if (!render) throw DriverError("nothing is drawn: no render system");
        if (!render->saveScreenshot(path)) throw DriverError("cannot write " + path);
        return json{{"path", path}, {"width", Screen::width()}, {"height", Screen::height()}};
    });
}

}  // namespace ts
