// Driver operations over the engine core: time, scenes, objects, fields, the store, the log.

#include <cstdint>
#include <limits>

#include "app/driver.h"
#include "app/driver_objects.h"
#include "app/driver_paths.h"
#include "app/replay_watch.h"
#include "app/runtime.h"
#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/store.h"
#include "platform/time.h"

namespace ts {

using nlohmann::json;

namespace {

// Shared reply of the operations that advance time. A quit can end them early, so the caller
// should read the frame or time reached here instead of assuming the amount it asked for.
json clock() {
    return {{"frame", Time::frameCount()},
            {"time", Time::time()},
            {"unscaledTime", Time::unscaledTime()},
            {"timeScale", Time::timeScale()}};
}

GameObject& objectAt(const json& r) {
    std::string path = stringArg(r, "path");
    GameObject* o = resolvePath(path);
    if (!o) throw DriverError("no object at path \"" + path + "\"");
    return *o;
}

// Needs both "path" and "behaviour"; a missing object and a missing component give different
// errors, the latter naming the object's path.
Component& behaviourAt(const json& r) {
    GameObject& o = objectAt(r);
    std::string type = stringArg(r, "behaviour");
    Component* c = componentNamed(o, type);
    if (!c) throw DriverError("no behaviour " + type + " on " + pathOf(o));
    return *c;
}

// Lists an object before its children, in child order. Unless `all` is set, an inactive object
// ends the descent, which loses nothing, as no descendant of it can be active in the hierarchy.
void collect(GameObject& o, std::vector<GameObject*>& out, bool all) {
    if (!all && !o.activeInHierarchy()) return;
    out.push_back(&o);
    for (int i = 0; i < o.childCount(); ++i) collect(*o.child(i), out, all);
}

Arg argOf(const json& r) {
    auto it = r.find("arg");
    // A missing "arg" and an explicit null both mean that the operation gets no argument.
    if (it == r.end() || it->is_null()) return std::monostate{};
    if (it->is_boolean()) return it->get<bool>();
    // Whole numbers are read as doubles too, so 3 is passed on as 3.0.
    if (it->is_number()) return numberArg(r, "arg");
    if (it->is_string()) return it->get<std::string>();
    throw DriverError("argument \"arg\" must be a bool, a number or a string");
}

}  // namespace

void addCoreOps(Driver& d) {
    d.addOp("frames", [&d](const json& r) {
        int n = countArg(r, "n");
        d.stepFrames(n);
        return clock();
    });
    d.addOp("seconds", [&d](const json& r) {
        double s = numberArg(r, "s");
        if (s < 0) throw DriverError("argument \"s\" must be >= 0");
        // As many frames as `frames` can ask for, and no more: a huge value would never return.
        double most =
            double(std::numeric_limits<int>::max()) * d.runtime().engine().options().frameStep;
        // With a frame step of 1/60 s the limit is 2147483647 / 60, which the error shows as
        // 35791394 seconds.
        if (s > most)
            throw DriverError("argument \"s\" is out of range (at most " +
                              std::to_string(std::int64_t(most)) + ")");
        d.stepSeconds(s);
        return clock();
    });
    d.addOp("scene", [](const json&) {
        return json{{"name", SceneManager::activeSceneName()},
                    {"index", SceneManager::activeSceneIndex()}};
    });
    d.addOp("load", [&d](const json& r) {
        auto it = r.find("scene");
        if (it == r.end()) throw DriverError("missing argument \"scene\"");
        // A whole number is taken as an index and a string as a name. 2.0 is neither, so it
        // reaches the throw, which may stand as an arm of the conditional.
        bool ok = it->is_number_integer() ? SceneManager::loadScene(intValue(*it, "scene index"))
                  : it->is_string()
                      ? SceneManager::loadScene(it->get<std::string>())
                      : throw DriverError("argument \"scene\" must be a name or an index");
        if (!ok) throw DriverError("scene " + it->dump() + " is not in the build");
        // Completes the load within this request, so that the reply names the new scene and the
        // next request can already look for its objects.
        d.runtime().engine().finishSceneLoadNow();
        return json{{"name", SceneManager::activeSceneName()},
                    {"index", SceneManager::activeSceneIndex()}};
    });
    d.addOp("find", [](const json& r) {
        bool all = optionalBool(r, "all", false);
        // The first of "tag", "name" and "behaviour" that is present decides alone; the others are
        // ignored. Each test copies its text, because it is called after the branch that read it
        // has ended.
        std::function<bool(GameObject&)> match;
        if (r.contains("tag")) {
            std::string tag = stringArg(r, "tag");
            match = [tag](GameObject& o) { return o.tag() == tag; };
        } else if (r.contains("name")) {
            std::string name = stringArg(r, "name");
            match = [name](GameObject& o) { return o.name() == name; };
        } else if (r.contains("behaviour")) {
            std::string type = stringArg(r, "behaviour");
            match = [type](GameObject& o) { return componentNamed(o, type) != nullptr; };
        } else {
            throw DriverError("find needs one of \"tag\", \"name\" or \"behaviour\"");
        }
        std::vector<GameObject*> objects;
        // Without a world nothing is collected and the reply is an empty list, not an error.
        if (World* w = World::current())
            for (GameObject* root : w->roots()) collect(*root, objects, all);
        json list = json::array();
        for (GameObject* o : objects)
            if (match(*o)) list.push_back(summarizeObject(*o));
        return list;
    });
    d.addOp("get", [](const json& r) { return describeObject(objectAt(r)); });
    d.addOp("set", [](const json& r) {
        Component& c = behaviourAt(r);
        std::string field = stringArg(r, "field");
        auto value = r.find("value");
        if (value == r.end()) throw DriverError("missing argument \"value\"");
        setComponentField(c, field, *value);
        // Reached only when the change went through: a refused field throws above and is not
        // noted.
        noteOutsideChange(r);
        // Read back from the component, so the caller sees what was stored: 0.1 set on a float
        // field returns as about 0.100000001.
        return componentFields(c)[field];
    });
    d.addOp("invoke", [](const json& r) {
        Component& c = behaviourAt(r);
        std::string op = stringArg(r, "operation");
        // False means that the component lists no such operation; an exception thrown by the
        // operation itself travels on to the driver's handle().
        if (!runComponentOperation(c, op, argOf(r)))
            throw DriverError(c.typeName() + " has no operation \"" + op + "\"");
        noteOutsideChange(r);
        return json(nullptr);
    });
    d.addOp("pref", [](const json& r) {
        std::string key = stringArg(r, "key");
        std::string kind = stringArg(r, "kind");
        if (kind == "int") return json(Prefs::getInt(key));
        if (kind == "string") return json(Prefs::getString(key));
        throw DriverError("argument \"kind\" must be \"int\" or \"string\"");
    });
    d.addOp("setpref", [](const json& r) {
        std::string key = stringArg(r, "key");
        bool saved = false;
        // "int" is looked at first, so a request that carries both kinds saves the number.
        if (r.contains("int")) {
            saved = Prefs::setInt(key, intArg(r, "int"));
        } else if (r.contains("string")) {
            saved = Prefs::setString(key, stringArg(r, "string"));
        } else {
            throw DriverError("setpref needs \"int\" or \"string\"");
        }
        // A failed save is reported as an error with the store's reason, so an ok reply means that
        // the set call reported success.
        if (!saved) throw DriverError("\"" + key + "\" not saved: " + Prefs::unsavedReason());
        return json(nullptr);
    });
    d.addOp("log", [](const json& r) {
        std::size_t since = 0;
        if (r.contains("since")) {
            // countArg refuses negatives, so the cast to an unsigned size cannot wrap.
            since = std::size_t(countArg(r, "since"));
        }
        std::vector<std::string> lines = Log::linesSince(since);
        // `next` is what to send as "since" the next time. From 7 with three lines returned it is
        // 10; with none returned it is the larger of `since` and the line count, so it does not
        // fall below what the caller sent.
        std::size_t next = lines.empty() ? std::max(since, Log::lineCount()) : since + lines.size();
        return json{{"next", next}, {"lines", lines}};
    });
    d.addOp("quit", [&d](const json&) {
        // Only sets a flag; the reply to this request is still written before the run ends.
        d.requestQuit();
        return json(nullptr);
    });
}

}  // namespace ts
