#include "IndexPool.h"
#include "MessageQueue.h"
#include "RequestPool.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace motrak;

TEST(IndexPoolTest, FreedValuesComeBackAfterTheNeverUsedOnes)
{
    IndexPool pool(4);
    EXPECT_EQ(pool.Take(), 0);
    EXPECT_EQ(pool.Take(), 1);
    pool.GiveBack(0);
    EXPECT_EQ(pool.Take(), 2);
    EXPECT_EQ(pool.Take(), 3);
    EXPECT_EQ(pool.Take(), 0);
    EXPECT_EQ(pool.Take(), -1);
}

TEST(RequestPoolTest, DistinctSeqsAndAReplyBeforeTheWaitIsKept)
{
    RequestPool pool;
    auto a = pool.Alloc();
    auto b = pool.Alloc();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Seq(), b->Seq());
    EXPECT_EQ(pool.Find(a->Seq()), a);
    EXPECT_EQ(pool.Find(-1), nullptr);

    ASSERT_TRUE(b->StoreReply("early", 5));
    EXPECT_EQ(b->TakeReply(0).value_or(""), "early");
    EXPECT_FALSE(a->TakeReply(10).has_value());

    int freed = a->Seq();
    pool.Free(a);
    EXPECT_EQ(pool.Find(freed), nullptr);
    EXPECT_FALSE(a->StoreReply("late", 5)) << "a reply for a freed request is dropped";
}

TEST(RequestPoolTest, ASecondReplyWaitsUntilTheFirstIsTaken)
{
    RequestPool pool;
    auto r = pool.Alloc();
    ASSERT_TRUE(r->StoreReply("one", 5));
    std::thread second([&] { EXPECT_TRUE(r->StoreReply("two", 5)); });
    EXPECT_EQ(r->TakeReply(1000).value_or(""), "one");
    EXPECT_EQ(r->TakeReply(1000).value_or(""), "two");
    second.join();

    // A storer blocked behind an untaken reply is released when the request is freed.
    ASSERT_TRUE(r->StoreReply("three", 5));
    std::thread blocked([&] { EXPECT_FALSE(r->StoreReply("four", 5)); });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pool.Free(r);
    blocked.join();
}

TEST(MessageQueueTest, OrderAndQuitBehindData)
{
    MessageQueue q;
    EXPECT_FALSE(q.Pop(1).has_value());
    q.Push({Chunk::Data, "a"});
    q.Push({Chunk::Data, "b"});
    q.Push({Chunk::Quit, {}});
    EXPECT_EQ(q.Pop(1)->data, "a");
    EXPECT_EQ(q.Pop(1)->data, "b");
    EXPECT_EQ(q.Pop(1)->type, Chunk::Quit);

    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        q.Push({Chunk::Data, "c"});
    });
    auto start = std::chrono::steady_clock::now();
    auto c = q.Pop(5000);
    late.join();
    ASSERT_TRUE(c.has_value());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "a push wakes the idle wait";
}
