// The rule checks as the push link runs them, and the polygon test beside Boost.Geometry's.

#include "AllocationCounter.h"
#include "records/PositionRecords.h"
#include "rules/GeoMath.h"
#include "rules/LineRule.h"
#include "rules/RegionRule.h"
#include "rules/RuleRegistry.h"
#include "rules/SpeedRule.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kVehicles = 10000;
constexpr int kRegionVertices = 50;
constexpr int kRoutePoints = 20;
constexpr int kPositionsPerVehicle = 8;

// A star-shaped polygon of `count` vertices around (cx, cy): concave, with radii between
// `inner` and `outer` degrees.
std::vector<GeoPoint> Star(std::mt19937& random, double cx, double cy, int count, double inner, double outer)
{
    std::uniform_real_distribution<double> radius(inner, outer);
    std::vector<GeoPoint> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2 * M_PI * i / count;
        const double r = radius(random);
        points.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return points;
}

std::string TimeText(int secondOfDay)
{
    char text[32];
    std::snprintf(text, sizeof text, "2026-12-23 %02d:%02d:%02d", secondOfDay / 3600, secondOfDay / 60 % 60,
                  secondOfDay % 60);
    return text;
}

// 10 000 vehicles, each bound to its own speed rule (90 km/h), 50-vertex region rule (alarm
// outside) and 20-point route rule (alarm off the route, 500 m), all active all day. Most
// positions keep to the rules, as a fleet mostly does: nine in ten lie near the route inside the
// region; one in ten is somewhere else, and one in ten is too fast.
struct Fleet {
    RuleRegistry registry;
    std::vector<Gpsinfo> positions;

    Fleet()
    {
        std::mt19937 random(7);
        std::uniform_real_distribution<double> nearJitter(-0.002, 0.002);
        std::uniform_real_distribution<double> farJitter(-0.1, 0.1);
        std::uniform_real_distribution<double> speed(0, 100);
        std::uniform_int_distribution<int> second(0, 86399);
        std::uniform_int_distribution<int> vertex(0, kRoutePoints - 1);
        std::uniform_int_distribution<int> tenth(0, 9);
        for (int v = 0; v < kVehicles; ++v) {
            const std::string target = "target-" + std::to_string(v);
            const double cx = 100 + (v % 100) * 0.3;
            const double cy = 20 + (v / 100) * 0.2;
            const RuleTimeSpan allDay{0, 0, 0, 23, 59, 59};

            auto speedRule = std::make_shared<SpeedRule>();
            speedRule->id = "speed-" + std::to_string(v) + "-0000-0000-000000000000";
            speedRule->spans = {allDay};
            speedRule->limit = 90;

            auto region = std::make_shared<RegionRule>();
            region->id = "region-" + std::to_string(v) + "-0000-0000-000000000000";
            region->spans = {allDay};
            region->points = Star(random, cx, cy, kRegionVertices, 0.02, 0.05);

            auto route = std::make_shared<LineRule>();
            route->id = "route-" + std::to_string(v) + "-0000-0000-000000000000";
            route->spans = {allDay};
            for (int i = 0; i < kRoutePoints; ++i)
                route->points.push_back({cx - 0.015 + i * 0.0015, cy + nearJitter(random)});

            for (const auto& rule : {std::shared_ptr<const Rule>(speedRule), std::shared_ptr<const Rule>(region),
                                     std::shared_ptr<const Rule>(route)}) {
                registry.SetRule(rule);
                registry.BindRule(rule->id, target);
            }
            for (int p = 0; p < kPositionsPerVehicle; ++p) {
                Gpsinfo position;
                position.targetId = target;
                position.gpsTime = TimeText(second(random));
                position.receiveTime = position.gpsTime;
                const GeoPoint& on = route->points[static_cast<std::size_t>(vertex(random))];
                const bool elsewhere = tenth(random) == 0;
                position.longitude = on.x + (elsewhere ? farJitter(random) : nearJitter(random));
                position.latitude = on.y + (elsewhere ? farJitter(random) : nearJitter(random));
                position.speed = speed(random);
                positions.push_back(position);
            }
        }
        // Positions of all vehicles interleaved, as the push link delivers them.
        std::shuffle(positions.begin(), positions.end(), random);
    }
};

void BM_CheckPositionThreeRules(benchmark::State& state)
{
    static Fleet fleet;
    std::vector<std::string> fired;
    fired.reserve(3);
    std::size_t next = 0;
    long long alarms = 0;
    long long quietAllocations = 0;
    for (auto _ : state) {
        const Gpsinfo& position = fleet.positions[next];
        next = next + 1 == fleet.positions.size() ? 0 : next + 1;
        const long long before = AllocationCount();
        if (fleet.registry.CheckPosition(position, fired))
            ++alarms;
        else
            quietAllocations += AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["positions/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["alarm share"] = static_cast<double>(alarms) / static_cast<double>(state.iterations());
    // Only a fired rule allocates (its id goes into the list); a quiet position must not.
    state.counters["allocs in quiet positions"] = static_cast<double>(quietAllocations);
}
BENCHMARK(BM_CheckPositionThreeRules);

namespace bg = boost::geometry;
using BoostPoint = bg::model::d2::point_xy<double>;
using BoostPolygon = bg::model::polygon<BoostPoint>;

constexpr int kPolygonPoints = 1000000;
constexpr int kPolygons = 20;

struct PolygonField {
    std::vector<std::vector<GeoPoint>> polygons;
    std::vector<BoostPolygon> boostPolygons;
    std::vector<GeoPoint> points;

    PolygonField()
    {
        std::mt19937 random(11);
        for (int i = 0; i < kPolygons; ++i) {
            polygons.push_back(Star(random, 120, 30, kRegionVertices, 0.2, 1.0));
            BoostPolygon polygon;
            for (const GeoPoint& p : polygons.back())
                bg::append(polygon.outer(), BoostPoint(p.x, p.y));
            bg::correct(polygon); // Boost's orientation and closing point
            boostPolygons.push_back(polygon);
        }
        std::uniform_real_distribution<double> x(118.9, 121.1), y(28.9, 31.1);
        for (int i = 0; i < kPolygonPoints; ++i)
            points.push_back({x(random), y(random)});
    }
};

PolygonField& Field()
{
    static PolygonField field;
    return field;
}

void BM_PointInPolygon(benchmark::State& state)
{
    PolygonField& field = Field();
    std::size_t polygon = 0;
    for (auto _ : state) {
        const std::vector<GeoPoint>& vertices = field.polygons[polygon];
        int inside = 0;
        for (const GeoPoint& p : field.points)
            inside += PointInPolygon(vertices.data(), vertices.size(), p.x, p.y);
        benchmark::DoNotOptimize(inside);
        polygon = (polygon + 1) % field.polygons.size();
    }
    state.SetItemsProcessed(state.iterations() * kPolygonPoints);
}
BENCHMARK(BM_PointInPolygon)->Unit(benchmark::kMillisecond);

void BM_BoostWithin(benchmark::State& state)
{
    PolygonField& field = Field();
    std::size_t polygon = 0;
    for (auto _ : state) {
        const BoostPolygon& shape = field.boostPolygons[polygon];
        int inside = 0;
        for (const GeoPoint& p : field.points)
            inside += bg::within(BoostPoint(p.x, p.y), shape);
        benchmark::DoNotOptimize(inside);
        polygon = (polygon + 1) % field.polygons.size();
    }
    state.SetItemsProcessed(state.iterations() * kPolygonPoints);
}
BENCHMARK(BM_BoostWithin)->Unit(benchmark::kMillisecond);

// Distance from p to the polygon's border, in degrees.
double BorderDistance(const std::vector<GeoPoint>& vertices, const GeoPoint& p)
{
    double best = INFINITY;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const GeoPoint& a = vertices[i];
        const GeoPoint& b = vertices[(i + 1) % vertices.size()];
        const double dx = b.x - a.x, dy = b.y - a.y;
        double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy)));
    }
    return best;
}

// Both tests on the same polygons and the same million points: how often they disagree (never,
// away from the border, where Boost counts the border as outside) and how their times compare.
void BM_PointInPolygonAgainstBoost(benchmark::State& state)
{
    PolygonField& field = Field();
    long long awayDisagreements = 0, borderDisagreements = 0, inside = 0;
    double oursSeconds = 0, boostSeconds = 0;
    for (auto _ : state) {
        for (std::size_t k = 0; k < field.polygons.size(); ++k) {
            const auto& vertices = field.polygons[k];
            std::vector<char> ours(field.points.size()), theirs(field.points.size());
            auto start = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < field.points.size(); ++i)
                ours[i] = PointInPolygon(vertices.data(), vertices.size(), field.points[i].x, field.points[i].y);
            auto middle = std::chrono::steady_clock::now();
            for (std::size_t i = 0; i < field.points.size(); ++i)
                theirs[i] = bg::within(BoostPoint(field.points[i].x, field.points[i].y), field.boostPolygons[k]);
            auto end = std::chrono::steady_clock::now();
            oursSeconds += std::chrono::duration<double>(middle - start).count();
            boostSeconds += std::chrono::duration<double>(end - middle).count();
            for (std::size_t i = 0; i < field.points.size(); ++i) {
                inside += ours[i];
                if (ours[i] == theirs[i])
                    continue;
                if (BorderDistance(vertices, field.points[i]) > 1e-9)
                    ++awayDisagreements;
                else
                    ++borderDisagreements;
            }
        }
    }
    state.counters["disagreements away from border"] = static_cast<double>(awayDisagreements);
    state.counters["disagreements on border"] = static_cast<double>(borderDisagreements);
    state.counters["inside share"] =
        static_cast<double>(inside) / static_cast<double>(state.iterations() * field.polygons.size() * field.points.size());
    state.counters["boost time / ours"] = boostSeconds / oursSeconds;
}
BENCHMARK(BM_PointInPolygonAgainstBoost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
