#pragma once
// The byte ring between a session's transport thread (the one writer) and its reader thread (the
// one reader). Unread bytes are never overwritten: when a write does not fit, a live stream or an
// audio talk drops that write whole and counts it (a player can resynchronise, a stalled relay
// must not), while a file transfer waits for the reader to make room (Close ends the wait).
// A live ring that fills gives its reader a short grace first: a reader that was only waiting
// for a processor loses nothing; once a write was let go, later ones are let go at once until
// the reader frees room.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace motrak {

class RingBuffer {
public:
    static constexpr std::size_t kDefaultCapacity = 0x500000;
    static constexpr int kFullGraceMs = 20;

    enum class WhenFull { DropNewest, Wait };

    explicit RingBuffer(WhenFull whenFull, std::size_t capacity = kDefaultCapacity, int fullGraceMs = kFullGraceMs);

    // 0 when the bytes were stored; -1 for nothing to write, a write that was dropped (DropNewest)
    // or a buffer closed while waiting for room (Wait). A write larger than the capacity is dropped.
    int Write(const char* src, int len);
    // The number of bytes copied (at most len), or -1 when the buffer is empty.
    int Read(char* dst, int len);
    // As Read, but waits up to waitMs for data first; -1 when nothing came.
    int ReadWait(char* dst, int len, int waitMs);
    // In-place writing for the transport, which receives straight into the ring: the free bytes
    // that follow the write position without wrapping (empty when the ring is full or closed;
    // with Wait, waits for room first until Close; with DropNewest, waits out the grace). An
    // empty ring starts again at its beginning. CommitWrite adds the n bytes written there.
    std::pair<char*, std::size_t> WritableSpan();
    void CommitWrite(std::size_t n);
    // Counts bytes that arrived while the ring was full and were let go.
    void CountDropped(std::size_t n);
    // In-place reading: up to max unread bytes that follow the read position without wrapping,
    // waiting up to waitMs for data; empty when none came. The bytes stay put (the writer never
    // writes over unread bytes) until CommitRead releases n of them.
    std::pair<const char*, std::size_t> ReadableSpan(std::size_t max, int waitMs);
    void CommitRead(std::size_t n);

    // Wakes a waiting writer for good (its write fails) and a waiting reader once.
    void Close();
    // Wakes a reader waiting in ReadWait without closing.
    void WakeReader();

    std::size_t Size() const;
    std::size_t Capacity() const { return data_.size(); }
    std::uint64_t DroppedBytes() const;
    std::uint64_t DroppedWrites() const;

private:
    int CopyOut(char* dst, int len); // lock held, size_ > 0

    const WhenFull whenFull_;
    const int fullGraceMs_;
    std::vector<char> data_;
    mutable std::mutex mutex_;
    std::condition_variable readable_;
    std::condition_variable writable_;
    std::size_t read_ = 0;
    std::size_t size_ = 0;
    bool closed_ = false;
    bool wake_ = false;
    bool dropping_ = false; // a live ring let a write go and the reader has not made room since
    std::uint64_t droppedBytes_ = 0;
    std::uint64_t droppedWrites_ = 0;
};

} // namespace motrak
