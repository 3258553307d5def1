// Every template the match registers, copied as the game copies it: no reference held by a
// component of the copy may name an object of the template. A Ref that a member table leaves out
// is not re-pointed, and the copy would move, hide or read the template instead; it still holds
// the template's handle in its bytes, so the test looks there as well as at what the tables list.

#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/inspector.h"
#include "tests/scenes/built_scene_fixture.h"

namespace ts::test {
namespace {

using HandleSet = std::set<std::pair<std::uint32_t, std::uint32_t>>;

bool contains(const HandleSet& set, Handle h) {
    return set.count({h.index, h.generation}) > 0;
}

/// The handles of `root`, its components and everything under it.
void collectHandles(const GameObject& root, HandleSet& out) {
    out.insert({root.handle().index, root.handle().generation});
    for (const auto& c : root.components()) out.insert({c->handle().index, c->handle().generation});
    for (int i = 0; i < root.childCount(); ++i) collectHandles(*root.child(i), out);
}

/// The handle of every Ref and Ref list element a component lists, by the name it is listed under.
class ListedRefs final : public NullInspector {
  public:
    std::vector<std::pair<std::string, Handle>> refs;
    void field(std::string_view name, RefBase& r) override {
        refs.push_back({std::string(name), r.handle()});
    }
    void field(std::string_view name, RefListView& list) override {
        for (std::size_t i = 0; i < list.size(); ++i) field(name, list.at(i));
    }
    using NullInspector::field;
};

/// Where in the bytes of `c`'s own class a handle of `set` lies, listed or not.
std::vector<std::size_t> offsetsOfHandlesIn(const Component& c, const HandleSet& set) {
    const auto* bytes = static_cast<const unsigned char*>(dynamic_cast<const void*>(&c));
    std::vector<std::size_t> found;
    for (std::size_t at = 0; at + sizeof(Handle) <= c.classSize(); at += alignof(Handle)) {
        Handle h;
        std::memcpy(&h, bytes + at, sizeof h);
        if (h.index != 0 && contains(set, h)) found.push_back(at);
    }
    return found;
}

/// Fails for every reference of `copy`'s tree that names an object of `original`.
void expectNoReferenceInto(const HandleSet& original, GameObject& copy) {
    for (const auto& c : copy.components()) {
        const std::string where = copy.path() + " " + c->typeName();
        ListedRefs listed;
        c->inspect(listed);
        for (const auto& [field, handle] : listed.refs)
            EXPECT_FALSE(contains(original, handle)) << where << "." << field;
        for (std::size_t at : offsetsOfHandlesIn(*c, original))
            ADD_FAILURE() << where << " holds a template object's handle at byte " << at
                          << " (a Ref its member table leaves out is never re-pointed)";
    }
    for (int i = 0; i < copy.childCount(); ++i) expectNoReferenceInto(original, *copy.child(i));
}

class TemplateCopyTest : public BuiltSceneTest {};

TEST_F(TemplateCopyTest, NoCopyOfAShippedTemplateHoldsAReferenceIntoTheTemplate) {
    loadMatch("VsComputer");
    const std::vector<std::string> paths = Resources::templatePaths();
    for (const char* shipped : {"marblenew1", "marblenew2", "PocketedMarble1", "PocketedMarble2"})
        EXPECT_NE(std::find(paths.begin(), paths.end(), shipped), paths.end()) << shipped;
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        const std::shared_ptr<GameObject> original = Resources::loadTemplate(path);
        ASSERT_TRUE(original);
        HandleSet inTemplate;
        collectHandles(*original, inTemplate);
        expectNoReferenceInto(inTemplate, GameObject::instantiate(*original));
    }
}

}  // namespace
}  // namespace ts::test
