#include <gtest/gtest.h>

#include "PageOrigin.h"

using namespace nuvar;

namespace {

// The browser drops a port that is its scheme's default from the page's address, so the page
// of "http://host:80/…" reports itself as "http://host/…": the same origin.
TEST(PageOriginTest, ThePortOfAnAddressIsItsSchemesDefaultWhenItNamesNone)
{
    const struct {
        const char* page;
        const char* source;
        bool same;
    } cases[] = {
        {"http://maps.example/index.html", "http://maps.example:80/index.html", true},
        {"http://maps.example:80/a.html", "http://maps.example/b.html", true},
        {"https://maps.example/index.html", "https://maps.example:443/index.html", true},
        {"HTTP://Maps.Example/x", "http://maps.example:80/x", true},
        {"http://maps.example:8080/index.html", "http://maps.example/index.html", false},
        {"http://maps.example/index.html", "http://maps.example:443/index.html", false},
        {"https://maps.example/index.html", "http://maps.example/index.html", false},
        {"http://other.example/index.html", "http://maps.example/index.html", false},
        {"http://127.0.0.1:9000/p.html", "http://127.0.0.1:9000/q.html?x=1", true},
        {"file:///opt/App/Map/page/index.html", "file:///opt/App/Map/page/index.html", true},
        {"file:///opt/App/Map/page/index.html", "file:///opt/App/Map/page/other.html", false},
        {"file:///opt/App/Map/page/index.html", "http://maps.example/index.html", false},
        {"", "http://maps.example/index.html", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SameOrigin(QUrl(QString::fromUtf8(c.page)), QUrl(QString::fromUtf8(c.source))), c.same)
            << c.page << " / " << c.source;
}

} // namespace
