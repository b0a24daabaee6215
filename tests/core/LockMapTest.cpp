#include "LockMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

TEST(LockMap, FindSetRemove)
{
    LockMap<std::string, int> m;
    int out = 7;
    EXPECT_FALSE(m.Find("k", &out));
    EXPECT_EQ(out, 7);

    EXPECT_TRUE(m.Set("k", 1, true));
    EXPECT_TRUE(m.Set("k", 2, true));
    ASSERT_TRUE(m.Find("k", &out));
    EXPECT_EQ(out, 2);

    EXPECT_TRUE(m.Add("j", 1, false));
    EXPECT_FALSE(m.Add("j", 2, false));
    ASSERT_TRUE(m.Find("j", &out));
    EXPECT_EQ(out, 1);

    EXPECT_FALSE(m.Remove("absent"));
    EXPECT_TRUE(m.Remove("k"));
    EXPECT_FALSE(m.Find("k", &out));
}

TEST(LockMap, AssignClearAndOrder)
{
    LockMap<std::string, int> m;
    m.Set("b", 2, true);
    m.Set("a", 1, true);
    m.Set("ab", 3, true);
    m.Assign(m.map);
    ASSERT_EQ(m.map.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : m.map)
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "ab", "b"}));
    // Text keys compare as unsigned bytes: a GBK lead byte sorts after ASCII.
    m.Set("\xD6\xD0", 4, true);
    EXPECT_EQ(m.map.rbegin()->first, "\xD6\xD0");
    {
        std::unique_lock guard(m.lock);
        m.ClearUnlocked();
    }
    int out;
    EXPECT_FALSE(m.Find("a", &out));
}

TEST(LockMap, CopiesStayWhenEntryChanges)
{
    LockMap<int, std::string> m;
    m.Set(1, "first", true);
    std::string copy;
    ASSERT_TRUE(m.Find(1, &copy));
    m.Set(1, "second", true);
    m.Remove(1);
    EXPECT_EQ(copy, "first");
}

TEST(LockMap, ReadersShareAndWriterExcludes)
{
    LockMap<int, int> m;
    std::shared_lock r1(m.lock);
    std::shared_lock r2(m.lock, std::try_to_lock);
    EXPECT_TRUE(r2.owns_lock());
    std::atomic<bool> written{false};
    std::thread writer([&] {
        m.Set(1, 1, true);
        written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(written.load());
    r1.unlock();
    r2.unlock();
    writer.join();
    EXPECT_TRUE(written.load());
}

// Readers must always see a whole value: every value holds its key in all its fields.
TEST(LockMap, ConcurrentReadersAndAWriter)
{
    struct Value {
        int a = 0, b = 0, c = 0;
    };
    LockMap<int, Value> m;
    for (int k = 0; k < 64; ++k)
        m.Set(k, {k, k, k}, true);
    std::atomic<int> readersDone{0};
    std::atomic<long> torn{0}, reads{0};
    constexpr int kReaders = 8, kReadsEach = 20000;
    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r)
        readers.emplace_back([&, r] {
            Value v;
            for (int i = 0; i < kReadsEach; ++i) {
                if (m.Find((i + r) % 64, &v)) {
                    if (v.a != v.b || v.b != v.c)
                        ++torn;
                    ++reads;
                }
            }
            ++readersDone;
        });
    // Keep writing while the readers read; a bounded number of reads each keeps the run short
    // even where readers are preferred and the writer waits.
    for (int round = 1; readersDone.load() < kReaders; ++round) {
        const int k = round % 64;
        m.Set(k, {k + round, k + round, k + round}, true);
        if (round % 7 == 0) {
            m.Remove(k);
            m.Set(k, {k, k, k}, true);
        }
    }
    for (auto& t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}
