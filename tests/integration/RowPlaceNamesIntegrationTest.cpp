// The live list's place names against the place-name simulator: whatever the service does wrong,
// the row's lookup ends with no name kept and its point held, the names known before stay, and
// the worker's owner stops at once even while the service holds a lookup.

#include "HttpSims.h"

#include "net/PlaceNameRequests.h"
#include "ui/model/PlaceNameWorker.h"
#include "ui/model/RowPlaceNames.h"

#include <functional>
#include <thread>

namespace {

class RowPlaceNamesSimTest : public HttpSims {
protected:
    void SetUp() override
    {
        HttpSims::SetUp();
        LogIn();
        ASSERT_TRUE(worker.Start());
        names = std::make_unique<RowPlaceNames>(
            worker,
            [this](std::string& name, double longitude, double latitude) {
                return RequestAddress(name, nullptr, profile, info, longitude, latitude) == 0;
            },
            RowPlaceNames::Arrived{});
    }
    void TearDown() override
    {
        worker.Stop();
        HttpSims::TearDown();
    }

    static bool WaitUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    static Gpsinfo Alarmed(double longitude)
    {
        Gpsinfo position;
        position.targetId = "car";
        position.longitude = longitude;
        position.latitude = 39.9;
        position.alarmCode = 2;
        return position;
    }

    PlaceNameWorker worker;
    std::unique_ptr<RowPlaceNames> names;
};

TEST_F(RowPlaceNamesSimTest, WhateverTheServiceDoesWrongNoNameIsKeptAndThePointIsHeld)
{
    // A name known before the service went wrong.
    names->NameFor(Alarmed(116.30));
    const PointText known = GcjPointText(116.30, 39.9);
    ASSERT_TRUE(WaitUntil([&] { return names->IsKnown(known); }));
    const std::string knownName = names->NameFor(Alarmed(116.30));
    EXPECT_FALSE(knownName.empty());

    using F = sim::HttpFailure;
    using R = sim::ReplyFault;
    const std::pair<F, R> modes[] = {
        {F::NotLum, R::None},       {F::Garbage, R::None},   {F::Truncated, R::None},     {F::Http500, R::None},
        {F::Stall, R::None},        {F::Refuse, R::None},    {F::Close, R::None},         {F::Huge, R::None},
        {F::None, R::DeepNesting},  {F::None, R::NulBytes},  {F::None, R::EmptyBody},     {F::None, R::LongText},
        {F::None, R::Oversize},
    };
    double longitude = 116.40;
    for (const auto& [failure, fault] : modes) {
        const std::string what = std::to_string(static_cast<int>(failure)) + "/" + std::to_string(static_cast<int>(fault));
        place->SetFailure(failure);
        place->SetReplyFault(fault);
        longitude += 0.01;
        const PointText point = GcjPointText(longitude, 39.9);
        EXPECT_EQ(names->NameFor(Alarmed(longitude)), "") << what;
        ASSERT_TRUE(WaitUntil([&] { return !names->IsAsked(point); })) << what;
        EXPECT_FALSE(names->IsKnown(point)) << what;
        EXPECT_TRUE(names->IsHeld(point)) << what;
        EXPECT_EQ(names->NameFor(Alarmed(longitude)), "") << what;
        EXPECT_FALSE(names->IsAsked(point)) << what; // held: not asked again
        EXPECT_EQ(names->NameFor(Alarmed(116.30)), knownName) << what;
        place->SetFailure(sim::HttpFailure::None);
        place->SetReplyFault(sim::ReplyFault::None);
    }
}

TEST_F(RowPlaceNamesSimTest, TheOwnerStopsAtOnceWhileTheServiceHoldsALookup)
{
    place->SetFailure(sim::HttpFailure::Stall);
    profile.SetTimeout(std::chrono::seconds(60));
    for (int i = 0; i < 5; ++i)
        names->NameFor(Alarmed(116.5 + i * 0.01));
    ASSERT_TRUE(WaitUntil([&] { return place->Received().OfKind("msnewgetdesc").size() == 1; }));
    const auto stopping = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(2));
    EXPECT_EQ(place->Received().OfKind("msnewgetdesc").size(), 1u); // the waiting ones were dropped
    EXPECT_FALSE(names->IsKnown(GcjPointText(116.5, 39.9)));
}

} // namespace
