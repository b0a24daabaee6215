#pragma once
// The report tabs against the location server and place-name simulators, started in this process
// on free ports from a small fixture of the test's own, with the requests wired as the program
// wires them (on the tabs' workers), a fixed report clock, message boxes and save dialogs
// answered by the test, and the targets the test "ticks".

#include "ReportTestTargets.h"

#include "history/ui/ExportListToCsv.h"
#include "history/ui/ReportTabSources.h"
#include "net/LocationRequests.h"
#include "net/LoginRequest.h"
#include "net/PlaceNameRequests.h"
#include "records/PositionMath.h"
#include "sim/Fixture.h"
#include "sim/http/LocationServerSim.h"
#include "sim/http/PlaceNameSim.h"
#include "ui/base/MessageBox.h"
#include "util/TimeHelpers.h"
#include "../storage/TempFolder.h"
#include "../support/NarrowText.h"
#include "../support/ZoneGuard.h"
#include "../ui/GuiTestSupport.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

struct ShownMessage {
    QString text;
    int style = 0;
};

class ReportSims : public ::testing::Test {
protected:
    // Every time text of a test is local time in this zone.
    ZoneGuard zone{"CST-8"};

    // The fixture's sections beyond the demo account: tracks, mileage, roads.
    virtual Json::Value Sections() const { return Json::Value(Json::objectValue); }

    void SetUp() override
    {
        GuiApp();
        Json::Value root = Sections();
        Json::Value account;
        account["user"] = "demo";
        account["password"] = "demo123";
        account["userId"] = "U10001";
        root["accounts"].append(account);
        if (!root.isMember("roads")) {
            Json::Value road;
            road["name"] = "长安街";
            road["district"] = "东城区";
            road["points"].append(Point(116.30, 39.9075));
            road["points"].append(Point(116.48, 39.9080));
            root["roads"].append(road);
        }
        fixture.root = root;
        location = std::make_unique<sim::LocationServerSim>(fixture);
        place = std::make_unique<sim::PlaceNameSim>(fixture);
        ASSERT_TRUE(location->Start(0));
        ASSERT_TRUE(place->Start(0));
        profile.SetServerList("http://127.0.0.1:" + std::to_string(location->Port()));
        profile.SetText(kPlaceNameUrl, "http://127.0.0.1:" + std::to_string(place->Port()) + "/geo/desc.ashx");
        profile.SetTimeout(std::chrono::seconds(120)); // only an abort ends a stalled request early
        ASSERT_EQ(RequestLogin("demo", info, profile, "demo123"), 0);
        SetMessageBoxHook([this](const QString&, const QString& text, int style) {
            messages.push_back({text, style});
            return IDOK;
        });
        SetSaveFileDialogHook([this](const QString& name) {
            proposedNames.push_back(name);
            return QString::fromStdString(exportPath);
        });
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        SetSaveFileDialogHook(nullptr);
        location->Stop();
        place->Stop();
    }

    static Json::Value Point(double lon, double lat)
    {
        Json::Value point;
        point.append(lon);
        point.append(lat);
        return point;
    }
    // A track point as the fixture keeps it.
    static Json::Value TrackPoint(const std::string& gpsTime, double lon, double lat, double speed)
    {
        Json::Value p;
        p["gpsTime"] = gpsTime;
        p["lon"] = lon;
        p["lat"] = lat;
        p["speed"] = speed;
        p["direction"] = 90;
        p["satellites"] = 9;
        p["status"] = "0102";
        p["alarm"] = 0;
        p["fuel"] = 500;
        return p;
    }

    CheckedTargets Ticked()
    {
        return [this] { return checked; };
    }
    ReportClock FixedClock() const
    {
        return [now = now] { return now; };
    }
    PlaceNameLookup PlaceNames()
    {
        return [this](std::string& name, double longitude, double latitude) {
            double gcjLatitude = 0, gcjLongitude = 0;
            WgsToGcj(gcjLatitude, gcjLongitude, latitude, longitude);
            return RequestAddress(name, nullptr, profile, info, gcjLongitude, gcjLatitude) == 0;
        };
    }

    MileageReportSources MileageSources()
    {
        MileageReportSources sources;
        sources.caches = caches.Caches();
        sources.checkedTargets = Ticked();
        sources.requestMileage = [this](MileageStat& stat, const std::string& id, const std::string& start,
                                        const std::string& end) {
            return RequestMileageStat(stat, profile, id, start, end) == 0;
        };
        sources.clock = FixedClock();
        return sources;
    }
    OnlineReportSources OnlineSources()
    {
        OnlineReportSources sources;
        sources.caches = caches.Caches();
        sources.checkedTargets = Ticked();
        sources.requestLatestPositions = [this](std::vector<CurrentPos>& positions,
                                                const std::vector<std::string>& ids) {
            return RequestLatestPositions(positions, nullptr, profile, info, ids) == 0;
        };
        sources.clock = FixedClock();
        return sources;
    }
    PoiStopReportSources PoiStopSources()
    {
        PoiStopReportSources sources;
        sources.caches = caches.Caches();
        sources.checkedTargets = Ticked();
        sources.requestHistory = [this](std::vector<Gpsinfo>& points, const std::string& id, const std::string& start,
                                        const std::string& end) {
            return RequestHistory(id, points, profile, info, "", start, end, nullptr) == 0;
        };
        sources.listPois = [this](std::vector<Poi>& out) { out = pois; };
        sources.lookUpPlaceName = PlaceNames();
        sources.clock = FixedClock();
        return sources;
    }

    std::vector<QString> MessageTexts() const
    {
        std::vector<QString> texts;
        for (const ShownMessage& m : messages)
            texts.push_back(m.text);
        return texts;
    }

    sim::Fixture fixture;
    std::unique_ptr<sim::LocationServerSim> location;
    std::unique_ptr<sim::PlaceNameSim> place;
    ServerProfile profile;
    LoginInfo info;
    TestCaches caches;
    std::vector<std::string> checked;
    std::vector<Poi> pois;
    std::int64_t now = ParseTimeText("2026-12-25 12:00:00");
    std::vector<ShownMessage> messages;
    std::vector<QString> proposedNames;
    TempFolder folder;
    std::string exportPath = folder.File("report.csv");
};
