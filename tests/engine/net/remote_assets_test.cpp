/*
 * Checks how a catalog becomes a filtered list of entries, or a set of detached object trees built
 * from them. Most tests point catalog.url at a temporary file or a loopback server, start a load,
 * and drain the main-thread queue until the callback has stored its result. The shipped-catalog
 * test sets no URL and so reads whatever the configuration gives by default. Because the URL, the
 * fetcher and the queue are shared by the process, each test's teardown has to reset them.
 */
#include "platform/remote_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/net/http_fetcher.h"
#include "net_test_support.h"
#include "platform/config.h"

namespace ts {
namespace {

using test::drainUntil;

// Two entries are faulty on purpose: one has no name, the other has a number among its labels. No
// expected list contains either, so the reader must drop them without failing the load. The
// boolean "flag" is there to show that a record keeps only text and numbers, and "Four" that a
// record is optional.
const char* kCatalog = R"({"entries": [
    {"name": "One", "labels": ["MoreGames"], "record": {"gameName": "First", "rank": 3, "flag": true}},
    {"name": "Two", "labels": ["Banner"]},
    {"name": "Three", "labels": ["MoreGames", "Banner"], "record": {"gameName": "Third"}},
    {"labels": ["MoreGames"]},
    {"name": "BadLabels", "labels": ["MoreGames", 4]},
    {"name": "Four", "labels": ["MoreGames"]}
]})";

class RemoteAssetsTest : public ::testing::Test {
  protected:
    // The fetcher stops first, so that no read can post a completion after the queue is cleared. A
    // completion left queued would run in the next test and write to locals that no longer exist.
    void TearDown() override {
        HttpFetcher::shutdown();
        clearMainThreadQueue();
        Config::set("catalog.url", "");
        std::filesystem::remove_all(dir);
    }

    /// Points the catalog at a file holding `text`.
    void useCatalogFile(const std::string& text) {
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "catalog.json") << text;
        Config::set("catalog.url", (dir / "catalog.json").string());
    }

    // Makes the asynchronous load look like a blocking call by draining the queue until the
    // callback fills the optional. If nothing arrives within drainUntil's five seconds, the test
    // is marked as failed and an empty CatalogLoad comes back, so callers need not handle a
    // missing result.
    CatalogLoad load(std::vector<std::string> labels, LabelMerge merge = LabelMerge::All) {
        std::optional<CatalogLoad> got;
        RemoteAssets::loadAsync(std::move(labels), merge, [&](const CatalogLoad& l) { got = l; });
        EXPECT_TRUE(drainUntil([&] { return got.has_value(); }));
        return got.value_or(CatalogLoad{});
    }

    static std::vector<std::string> names(const CatalogLoad& l) {
        std::vector<std::string> out;
        for (const CatalogEntry& e : l.entries) out.push_back(e.name);
        return out;
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ts_catalog_test_" + std::to_string(::getpid()));
};

TEST_F(RemoteAssetsTest, LabelsSelectEntriesInCatalogOrder) {
    useCatalogFile(kCatalog);
    using Names = std::vector<std::string>;
    struct Case {
        std::vector<std::string> labels;
        LabelMerge merge;
        Names expected;
    };
    // With All an entry must carry each requested label, with Any at least one. For MoreGames and
    // Banner, "One" lacks Banner and "Two" lacks MoreGames, so All leaves only "Three", while Any
    // takes all four. No labels means no filter, and an unknown label is an empty success, not an
    // error.
    const Case cases[] = {
        {{"MoreGames"}, LabelMerge::All, Names{"One", "Three", "Four"}},
        {{"MoreGames", "Banner"}, LabelMerge::All, Names{"Three"}},
        {{"MoreGames", "Banner"}, LabelMerge::Any, Names{"One", "Two", "Three", "Four"}},
        {{"Nobody"}, LabelMerge::All, Names{}},
        {{}, LabelMerge::All, Names{"One", "Two", "Three", "Four"}},
    };
    for (const Case& c : cases) {
        const CatalogLoad l = load(c.labels, c.merge);
        ASSERT_TRUE(l.succeeded) << l.error;
        EXPECT_EQ(names(l), c.expected);
    }
}

TEST_F(RemoteAssetsTest, RecordsKeepTextAndNumberFields) {
    useCatalogFile(kCatalog);
    const CatalogLoad l = load({"MoreGames"});
    ASSERT_EQ(l.entries.size(), 3u);
    const CatalogEntry& one = l.entries[0];
    EXPECT_EQ(one.text("gameName"), "First");
    EXPECT_DOUBLE_EQ(one.number("rank"), 3.0);
    EXPECT_EQ(one.text("missing"), "");
    // Asking for a field as the wrong type gives the same zero as a missing field.
    EXPECT_DOUBLE_EQ(one.number("gameName"), 0.0);
    EXPECT_FALSE(one.texts.count("flag") || one.numbers.count("flag"));
    // Index 2 is "Four", the entry without a record.
    EXPECT_TRUE(l.entries[2].texts.empty());
}

TEST_F(RemoteAssetsTest, MissingOrMalformedCatalogFailsTheLoad) {
    // In turn: cut-off JSON, a root that is not an object, "entries" of the wrong type, and no
    // "entries" at all.
    for (const char* text : {"{\"entries\": [", "[]", "{\"entries\": {}}", "{}"}) {
        SCOPED_TRACE(text);
        useCatalogFile(text);
        const CatalogLoad l = load({"MoreGames"});
        EXPECT_FALSE(l.succeeded);
        EXPECT_FALSE(l.error.empty());
        EXPECT_TRUE(l.entries.empty());
    }
    Config::set("catalog.url", (dir / "absent.json").string());
    EXPECT_FALSE(load({"MoreGames"}).succeeded);
}

TEST_F(RemoteAssetsTest, CatalogOverHttp) {
    test::TestServer server;
    server.answer("/catalog.json", {200, kCatalog});
    Config::set("catalog.url", server.base() + "/catalog.json");
    const CatalogLoad l = load({"Banner"});
    ASSERT_TRUE(l.succeeded) << l.error;
    EXPECT_EQ(names(l), (std::vector<std::string>{"Two", "Three"}));

    // The body is still a valid catalog, so only the status can make this load fail.
    server.answer("/catalog.json", {500, kCatalog});
    EXPECT_FALSE(load({"Banner"}).succeeded);
}

TEST_F(RemoteAssetsTest, ShippedCatalogListsGamesWithLinks) {
    const CatalogLoad l = load({"MoreGames"});
    ASSERT_TRUE(l.succeeded) << l.error;
    ASSERT_GE(l.entries.size(), 3u);
    for (const CatalogEntry& e : l.entries) {
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(e.text("gameName").empty());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(e.text("androidLink").rfind("https://", 0), 0u);
        EXPECT_EQ(e.text("icon").rfind("Pictures/", 0), 0u);
    }
}

// Stands in for the game's record component.
struct EntryRecord : Component {
    std::string title;
    std::string link;
};

TEST_F(RemoteAssetsTest, TemplatesAreDetachedTreesBuiltByTheGame) {
    useCatalogFile(kCatalog);
    std::optional<TemplateLoad> got;
    // The builder never sets a name, yet the roots are expected to be called "One" and "Four": the
    // loader names each root after its entry.
    auto build = [](GameObject& root, const CatalogEntry& entry) {
        auto& record = root.addComponent<EntryRecord>();
        record.title = entry.text("gameName");
        GameObject::create("Label", &root);
    };
    RemoteAssets::loadTemplatesAsync({"MoreGames", "Banner"}, LabelMerge::Any, build,
                                     [&](const TemplateLoad& l) { got = l; });
    ASSERT_TRUE(drainUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->succeeded) << got->error;
    ASSERT_EQ(got->templates.size(), 4u);
    const GameObject& first = *got->templates[0];
    EXPECT_EQ(first.name(), "One");
    EXPECT_TRUE(first.isDetached());
    ASSERT_NE(first.getComponent<EntryRecord>(), nullptr);
    EXPECT_EQ(first.getComponent<EntryRecord>()->title, "First");
    EXPECT_EQ(first.childCount(), 1);
    EXPECT_EQ(got->templates[3]->name(), "Four");

    // Without the reset the optional would still hold the first load, and drainUntil would return
    // before the second had finished.
    got.reset();
    useCatalogFile("{broken");
    RemoteAssets::loadTemplatesAsync({"MoreGames"}, LabelMerge::All, build,
                                     [&](const TemplateLoad& l) { got = l; });
    ASSERT_TRUE(drainUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(got->succeeded);
    EXPECT_TRUE(got->templates.empty());
}

}  // namespace
}  // namespace ts
