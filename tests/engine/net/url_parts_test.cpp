// Which URLs may be opened or fetched, as curl's parser reads them.

#include "engine/net/url_parts.h"

#include <gtest/gtest.h>

namespace ts {
namespace {

// Both predicates run on every row, so a URL accepted as one kind is also shown to be refused as
// the other.
TEST(UrlPartsTest, WebAndFileUrls) {
    struct Case {
        const char* text;
        bool web;
        bool file;
    };
    // An empty user name before the host is accepted, but a URL with user information and no host
    // is not. Ports must lie between 1 and 65535, so 99999 fails. Spaces, control characters and
    // non-ASCII bytes are refused anywhere in the text, which also stops a line break from
    // carrying a second URL. A file URL needs a path beyond "/" and either no host or "localhost".
    const Case cases[] = {
        {"https://tumbleshot.example.com/privacy", true, false},
        {"HTTPS://Play.Example.com/store?id=com.tumbleshot.game", true, false},
        {"http://127.0.0.1:8080/db", true, false},
        {"http://[::1]:8080/", true, false},
        {"http://@example.com", true, false},
        {"http://?q=1", false, false},  // no host
        {"https://:@:0", false, false},
        {"http://user@", false, false},
        {"http://example.com:0/", false, false},  // nothing listens on port 0
        {"http://example.com:99999/", false, false},
        {"https://", false, false},
        {"https:///etc/passwd", false, false},  // curl alone would read "etc" as the host
        {"http:/example.com", false, false},
        {"http:example.com", false, false},
        {"http://example.com/a b", false, false},
        {"http://example.com/\nfile:///etc/passwd", false, false},
        {"http://example.com/\x7f", false, false},
        {"http://ex\xc3\xa4mple.com/", false, false},
        {"ftp://example.com/file", false, false},
        {"javascript:alert(1)", false, false},
        {"mailto:someone@example.com", false, false},
        {"file:///srv/records/a.json", false, true},
        {"file://localhost/srv/a.json", false, true},
        {"file:///", false, false},
        {"file://remote", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isWebUrl(c.text), c.web);
        EXPECT_EQ(isFileUrl(c.text), c.file);
    }
}

// The scheme comes back in lower case while the host keeps its spelling, so hosts must be compared
// without regard to case. Port, query and fragment stay out of host and path.
TEST(UrlPartsTest, PartsAsCurlReadsThem) {
    const auto parts = splitUrl("HTTPS://Play.Example.com:8443/store/app?id=1#top");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "Play.Example.com");
    EXPECT_EQ(parts->path, "/store/app");
}

}  // namespace
}  // namespace ts
