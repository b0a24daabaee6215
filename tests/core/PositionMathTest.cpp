#include "records/PositionMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Round6(double v) { return std::round(v * 1e6) / 1e6; }

TEST(WgsToGcj, ShiftsPointsInsideTheGridOnly)
{
    double lat = 0, lng = 0;
    WgsToGcj(lat, lng, 39.90923, 116.397428);
    EXPECT_DOUBLE_EQ(Round6(lat), 39.910634);
    EXPECT_DOUBLE_EQ(Round6(lng), 116.403672);

    WgsToGcj(lat, lng, 30.0, 60.0);
    EXPECT_DOUBLE_EQ(lat, 30.0);
    EXPECT_DOUBLE_EQ(lng, 60.0);
}

TEST(MatchStatusCodes, AnyAndAllModes)
{
    struct Case {
        std::set<std::uint8_t> codes;
        std::vector<std::uint8_t> bytes;
        bool any, all;
    };
    const Case cases[] = {
        {{5, 9}, {9}, true, false},
        {{5, 9}, {5, 7, 9}, true, true},
        {{}, {5}, false, true},
        {{5}, {}, false, false},
        {{}, {}, false, true},
    };
    for (const auto& c : cases) {
        Gpsinfo p;
        p.statusBytes = c.bytes;
        EXPECT_EQ(MatchStatusCodes(c.codes, p, true), c.any);
        EXPECT_EQ(MatchStatusCodes(c.codes, p, false), c.all);
    }
}

} // namespace
