#include "rules/GeoMath.h"
#include "rules/LineRule.h"
#include "rules/PointRule.h"
#include "rules/RegionRule.h"
#include "rules/RuleChecker.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"

#include "support/ZoneGuard.h"
#include "records/PositionRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.1415926;
constexpr double kEarthRadiusKm = 6378.137;

// Degrees of latitude that are `metres` along a meridian by the program's own haversine.
double LatitudeDegreesFor(double metres) { return metres / 1000.0 / kEarthRadiusKm * 180.0 / kPi; }

const RuleTimeSpan kWholeDay{0, 0, 0, 23, 59, 59};

Gpsinfo Position(double lng, double lat, double speed = 0, const char* time = "2026-12-23 12:00:00")
{
    Gpsinfo p;
    p.targetId = "t1";
    p.gpsTime = time;
    p.longitude = lng;
    p.latitude = lat;
    p.speed = speed;
    return p;
}

template <typename Kind>
std::shared_ptr<Kind> NewRule(const char* id)
{
    auto rule = std::make_shared<Kind>();
    rule->id = id;
    rule->spans = {kWholeDay};
    return rule;
}

// Runs the positions through one checker of the rule and returns what each raised.
std::vector<bool> RunChecker(RuleRegistry& registry, const Rule& rule, const std::vector<Gpsinfo>& positions)
{
    auto checker = MakeRuleChecker(rule);
    std::vector<bool> fired;
    for (const Gpsinfo& p : positions)
        fired.push_back(checker->Check(RuleCheckContext(p, registry)));
    return fired;
}

} // namespace

TEST(RuleChecker, AnEpisodeRaisesAlarmCountPlusOneAlarms)
{
    const Gpsinfo fast = Position(120, 30, 100);
    const Gpsinfo slow = Position(120, 30, 10);
    struct Case {
        int alarmCount;
        std::vector<Gpsinfo> positions;
        std::vector<bool> fired;
    };
    const std::vector<Case> cases = {
        {3, {fast, fast, fast, fast, fast, slow, fast}, {true, true, true, true, false, false, true}},
        {0, {fast, fast, fast, slow, fast}, {true, false, false, false, true}},
        {-1, {fast, fast, slow, fast}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        RuleRegistry registry;
        auto rule = NewRule<SpeedRule>("speed");
        rule->alarmCount = c.alarmCount;
        registry.SetRule(rule);
        EXPECT_EQ(RunChecker(registry, *rule, c.positions), c.fired) << "alarm count " << c.alarmCount;
    }
}

TEST(RuleChecker, SpeedOverAndUnderAtTheLimit)
{
    struct Case {
        bool over;
        double speed;
        bool fires;
    };
    const std::vector<Case> cases = {
        {true, 70.0, true}, {true, 69.99, false}, {true, 120, true},
        {false, 70.0, true}, {false, 70.01, false}, {false, 0, true},
    };
    for (const Case& c : cases) {
        RuleRegistry registry;
        auto rule = NewRule<SpeedRule>("speed");
        rule->over = c.over;
        registry.SetRule(rule);
        EXPECT_EQ(RunChecker(registry, *rule, {Position(120, 30, c.speed)}), std::vector<bool>{c.fires})
            << "over " << c.over << " at " << c.speed;
    }
}

TEST(RuleChecker, APositionOutsideTheActiveTimeEndsTheEpisode)
{
    ZoneGuard zone("UTC0"); // a time text that does not read is judged at 1970-01-01 00:00:00
    RuleRegistry registry;
    auto rule = NewRule<SpeedRule>("speed");
    rule->alarmCount = 0;
    rule->spans = {{8, 0, 0, 18, 0, 0}};
    registry.SetRule(rule);
    const Gpsinfo day = Position(120, 30, 100, "2026-12-23 12:00:00");
    const Gpsinfo night = Position(120, 30, 100, "2026-12-23 20:00:00");
    const Gpsinfo noTime = Position(120, 30, 100, "not a time");
    EXPECT_EQ(RunChecker(registry, *rule, {day, day, night, day, noTime, day}),
              (std::vector<bool>{true, false, false, true, false, true}));
}

TEST(RuleChecker, EveryKindIsSilentOutsideItsActiveTime)
{
    // Each rule alarms at this place and speed; only its hours decide.
    auto speed = NewRule<SpeedRule>("speed");
    auto point = NewRule<PointRule>("point");
    point->points = {{120, 30}};
    point->near = true;
    auto line = NewRule<LineRule>("line");
    line->points = {{120, 30}};
    line->leave = false;
    auto region = NewRule<RegionRule>("region");
    region->points = {{119, 29}, {121, 29}, {121, 31}, {119, 31}};
    region->inRegion = true;
    const std::vector<std::shared_ptr<Rule>> kinds = {speed, point, line, region};
    RuleRegistry registry;
    for (const auto& rule : kinds) {
        rule->spans = {{8, 0, 0, 18, 0, 0}};
        registry.SetRule(rule);
    }
    const Gpsinfo day = Position(120, 30, 100, "2026-12-23 12:00:00");
    const Gpsinfo night = Position(120, 30, 100, "2026-12-23 20:00:00");
    for (const auto& rule : kinds)
        EXPECT_EQ(RunChecker(registry, *rule, {day, night, day}), (std::vector<bool>{true, false, true})) << rule->id;
}

TEST(RuleChecker, NearAndAlongCompareMetresWithAFiveHundredMetreRule)
{
    // A rule kept at 0.5 km, as the dialogs store a 500 m radius.
    const double inside = 30 + LatitudeDegreesFor(499.9);
    const double outside = 30 + LatitudeDegreesFor(500.1);

    auto point = NewRule<PointRule>("point");
    point->points = {{120, 30}};
    point->near = true;
    auto line = NewRule<LineRule>("line");
    line->points = {{121, 31}, {120, 30}};
    line->leave = true;
    RuleRegistry registry;
    registry.SetRule(point);
    registry.SetRule(line);

    EXPECT_EQ(RunChecker(registry, *point, {Position(120, inside), Position(120, outside)}), (std::vector<bool>{true, false}));
    EXPECT_EQ(RunChecker(registry, *line, {Position(120, inside), Position(120, outside)}), (std::vector<bool>{false, true}));

    // Defaults: a point rule alarms away from its point, a route rule off its route.
    auto awayPoint = NewRule<PointRule>("away");
    awayPoint->points = {{120, 30}};
    registry.SetRule(awayPoint);
    EXPECT_EQ(RunChecker(registry, *awayPoint, {Position(120, inside), Position(120, outside)}),
              (std::vector<bool>{false, true}));
}

TEST(RuleChecker, APositionExactlyAtTheRadiusIsNear)
{
    // The radius is the checker's own distance to the position, so the bound is met exactly; one
    // step of the double below it is just short. The near point is the second of the list.
    const GeoPoint far{121, 31};
    const GeoPoint centre{120, 30};
    const Gpsinfo onCircle = Position(120.003, 30.004);
    const double radius = GeoDistanceKm(centre.x, centre.y, onCircle.longitude, onCircle.latitude);
    struct Case {
        const char* what;
        double distance;
        Gpsinfo position;
        bool near;
    };
    const std::vector<Case> cases = {
        {"on the circle", radius, onCircle, true},
        {"a hair outside the circle", std::nextafter(radius, 0.0), onCircle, false},
        {"radius 0, on the point", 0.0, Position(centre.x, centre.y), true},
        {"radius 0, beside the point", 0.0, Position(centre.x, centre.y + 1e-6), false},
    };
    for (const Case& c : cases) {
        RuleRegistry registry;
        auto nearPoint = NewRule<PointRule>("nearPoint");
        nearPoint->near = true;
        auto awayPoint = NewRule<PointRule>("awayPoint");
        auto offRoute = NewRule<LineRule>("offRoute");
        auto onRoute = NewRule<LineRule>("onRoute");
        onRoute->leave = false;
        for (PointRule* rule : {nearPoint.get(), awayPoint.get()}) {
            rule->points = {far, centre};
            rule->distance = c.distance;
        }
        for (LineRule* rule : {offRoute.get(), onRoute.get()}) {
            rule->points = {far, centre};
            rule->distance = c.distance;
        }
        for (const auto& rule : std::vector<std::shared_ptr<Rule>>{nearPoint, awayPoint, offRoute, onRoute})
            registry.SetRule(rule);

        SCOPED_TRACE(c.what);
        EXPECT_EQ(RunChecker(registry, *nearPoint, {c.position}), std::vector<bool>{c.near});
        EXPECT_EQ(RunChecker(registry, *awayPoint, {c.position}), std::vector<bool>{!c.near});
        EXPECT_EQ(RunChecker(registry, *onRoute, {c.position}), std::vector<bool>{c.near});
        EXPECT_EQ(RunChecker(registry, *offRoute, {c.position}), std::vector<bool>{!c.near});
    }
}

TEST(RuleChecker, RouteCorridorIsTheCirclesAroundItsVertices)
{
    RuleRegistry registry;
    auto line = NewRule<LineRule>("line");
    line->points = {{120, 30}, {121, 30}}; // about 96 km apart
    registry.SetRule(line);
    // Exactly on the straight segment, halfway: far from both vertices, so off the route.
    EXPECT_EQ(RunChecker(registry, *line, {Position(120.5, 30)}), std::vector<bool>{true});

    line->leave = false; // alarm while on the route
    EXPECT_EQ(RunChecker(registry, *line, {Position(120.5, 30), Position(121, 30)}), (std::vector<bool>{false, true}));
}

TEST(RuleChecker, RegionBorderIsInsideAndTheSpeedConditionGatesThePlace)
{
    RuleRegistry registry;
    auto region = NewRule<RegionRule>("region");
    region->points = {{120, 30}, {121, 30}, {121, 31}, {120, 31}};
    region->inRegion = true;
    registry.SetRule(region);
    EXPECT_EQ(RunChecker(registry, *region, {Position(120.5, 30), Position(121, 31), Position(120.5, 30.5), Position(122, 30.5)}),
              (std::vector<bool>{true, true, true, false}));

    auto gated = NewRule<RegionRule>("gated");
    gated->points = region->points;
    gated->inRegion = false; // alarm outside ...
    gated->enableSpeed = true;
    gated->limit = 60; // ... and only at 60 km/h or more
    registry.SetRule(gated);
    EXPECT_EQ(RunChecker(registry, *gated, {Position(122, 30.5, 80), Position(122, 30.5, 50), Position(120.5, 30.5, 80)}),
              (std::vector<bool>{true, false, false}));

    auto crawling = NewRule<RegionRule>("crawling");
    crawling->points = region->points;
    crawling->enableSpeed = true;
    crawling->limit = 20;
    crawling->over = false; // outside and at 20 km/h or less
    registry.SetRule(crawling);
    EXPECT_EQ(RunChecker(registry, *crawling, {Position(122, 30.5, 10), Position(122, 30.5, 30), Position(120.5, 30.5, 10)}),
              (std::vector<bool>{true, false, false}));

    auto gatedLine = NewRule<LineRule>("gatedLine");
    gatedLine->points = {{120, 30}};
    gatedLine->enableSpeed = true;
    gatedLine->limit = 20;
    gatedLine->over = false; // off the route and crawling
    registry.SetRule(gatedLine);
    EXPECT_EQ(RunChecker(registry, *gatedLine, {Position(122, 30, 10), Position(122, 30, 30), Position(120, 30, 10)}),
              (std::vector<bool>{true, false, false}));
}

TEST(RuleChecker, AReplacedRuleTakesEffectAtTheNextPosition)
{
    RuleRegistry registry;
    auto rule = NewRule<SpeedRule>("r");
    registry.SetRule(rule);
    auto checker = MakeRuleChecker(*rule);
    const Gpsinfo fast = Position(120, 30, 100);
    EXPECT_TRUE(checker->Check(RuleCheckContext(fast, registry)));

    auto raised = NewRule<SpeedRule>("r");
    raised->limit = 120;
    registry.SetRule(raised);
    EXPECT_FALSE(checker->Check(RuleCheckContext(fast, registry)));

    // The same checker against another registry finds that registry's rule.
    RuleRegistry other;
    other.SetRule(NewRule<SpeedRule>("r"));
    EXPECT_TRUE(checker->Check(RuleCheckContext(fast, other)));
    EXPECT_FALSE(checker->Check(RuleCheckContext(fast, registry)));
    RuleRegistry empty;
    EXPECT_FALSE(checker->Check(RuleCheckContext(fast, empty)));
}

TEST(RuleChecker, ARemovedOrReplacedByAnotherKindRuleIsSilentAndKeepsTheCounter)
{
    RuleRegistry registry;
    auto rule = NewRule<SpeedRule>("r");
    registry.SetRule(rule);
    auto checker = MakeRuleChecker(*rule);
    const Gpsinfo fast = Position(120, 30, 100);
    EXPECT_TRUE(checker->Check(RuleCheckContext(fast, registry)));
    EXPECT_TRUE(checker->Check(RuleCheckContext(fast, registry)));
    EXPECT_EQ(checker->Counter(), 2);

    registry.RemoveRule("r");
    EXPECT_FALSE(checker->Check(RuleCheckContext(Position(120, 30, 10), registry)));
    EXPECT_EQ(checker->Counter(), 2);

    auto other = NewRule<RegionRule>("r");
    other->points = {{0, 0}, {1, 0}, {1, 1}};
    registry.SetRule(other);
    EXPECT_FALSE(checker->Check(RuleCheckContext(fast, registry)));
    EXPECT_EQ(checker->Counter(), 2);
}

TEST(RuleChecker, MakesTheCheckerOfTheRulesKindOnly)
{
    EXPECT_NE(dynamic_cast<SpeedRuleChecker*>(MakeRuleChecker(SpeedRule()).get()), nullptr);
    EXPECT_NE(dynamic_cast<RegionRuleChecker*>(MakeRuleChecker(RegionRule()).get()), nullptr);
    EXPECT_NE(dynamic_cast<LineRuleChecker*>(MakeRuleChecker(LineRule()).get()), nullptr);
    EXPECT_NE(dynamic_cast<PointRuleChecker*>(MakeRuleChecker(PointRule()).get()), nullptr);
    SpeedRule odd;
    odd.type = 5;
    EXPECT_EQ(MakeRuleChecker(odd), nullptr);
}
