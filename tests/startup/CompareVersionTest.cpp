#include "startup/CompareVersion.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* remote;
    const char* own;
    int expected;
};

class CompareVersionTable : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionTable, ComparesPartByPartUpToTheShorterList)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(CompareVersion(c.remote, c.own), c.expected) << c.remote << " against " << c.own;
}

INSTANTIATE_TEST_SUITE_P(
    Versions, CompareVersionTable,
    ::testing::Values(VersionCase{"5.0.0.228", "5.0.0.227", 1}, VersionCase{"5.0.0.227", "5.0.0.227", 0},
                      VersionCase{"5.0.0.226", "5.0.0.227", -1},
                      // Shorter lists: the parts beyond do not count.
                      VersionCase{"5.0.0", "5.0.0.227", 0}, VersionCase{"5.0.1", "5.0.1.7", 0},
                      VersionCase{"6", "5.0.0.227", 1},
                      // An unanswered version request leaves an empty text: never newer.
                      VersionCase{"", "5.0.0.227", -1},
                      // Parts read as atoi reads them.
                      VersionCase{"5.0.0.227a", "5.0.0.227", 0}, VersionCase{"5.x.0.1", "5.0.0.1", 0},
                      VersionCase{"5..1", "5.0.0", 1}, VersionCase{" 5.0.0.228", "5.0.0.227", 1},
                      // Full numbers: 300 is larger than 255 and than its low byte 44.
                      VersionCase{"5.0.0.300", "5.0.0.255", 1}, VersionCase{"5.0.0.44", "5.0.0.300", -1},
                      VersionCase{"5.0.70000.0", "5.0.4464.0", 1}));

TEST(ProgramVersionText, KeepsEveryPartWhole)
{
    EXPECT_EQ(VersionText(5, 0, 0, 300), "5.0.0.300");
    EXPECT_EQ(CompareVersion("5.0.0.300", VersionText(5, 0, 0, 300)), 0);
    EXPECT_EQ(ProgramVersion(), "5.0.0.227");
}

} // namespace
