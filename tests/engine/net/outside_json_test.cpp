// The remote record and the catalog come from servers we do not control: a document nested past
// the bound is refused like any malformed one, and one at the bound still reads.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/json_input.h"
#include "engine/net/catalog_reader.h"
#include "engine/net/database_service.h"

namespace ts {
namespace {

// {"entries": [], "x": [[...]]} with `depth` levels in all.
std::string nestedDocument(int depth) {
    const int lists = depth - 1;
    return R"({"entries": [], "x": )" + std::string(std::size_t(lists), '[') +
           std::string(std::size_t(lists), ']') + "}";
}

TEST(OutsideJsonTest, RecordAndCatalogRefuseDocumentsNestedPastTheBound) {
    struct Case {
        int depth;
        bool ok;
    };
    for (const Case c :
         {Case{kMaxJsonNesting, true}, Case{kMaxJsonNesting + 1, false}, Case{100000, false}}) {
        SCOPED_TRACE(c.depth);
        const std::string text = nestedDocument(c.depth);

        const DataResult record = readRecord(text);
        EXPECT_EQ(record.succeeded, c.ok);
        if (c.ok) {
            EXPECT_TRUE(record.snapshot.child("x").exists());
        } else {
            EXPECT_NE(record.error.find("nested deeper than"), std::string::npos);
        }

        const CatalogLoad catalog = readCatalog(text);
        EXPECT_EQ(catalog.succeeded, c.ok);
        if (!c.ok) {
            EXPECT_NE(catalog.error.find("nested deeper than"), std::string::npos);
        }

        EXPECT_EQ(overrideDatabaseRecord(text), c.ok);
        clearDatabaseOverride();
    }
}

}  // namespace
}  // namespace ts
