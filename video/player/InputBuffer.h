#pragma once
// The bytes between the platform's reader and a player's decoder: the reader appends without
// waiting (a block that does not fit is dropped and counted), the decoder takes everything
// waiting at once.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

class InputBuffer {
public:
    explicit InputBuffer(std::size_t capacity) : capacity_(capacity) {}

    // False (nothing kept) when the bytes do not fit beside those waiting or the buffer is closed.
    bool Append(const char* bytes, std::size_t length);
    // Waits until bytes wait or the buffer is closed; swaps them into *out (emptied first).
    // False once closed and empty.
    bool TakeAll(std::vector<std::uint8_t>* out);
    void Close();

    std::uint64_t Appended() const;
    std::uint64_t Dropped() const;

private:
    const std::size_t capacity_;
    mutable std::mutex lock_;
    std::condition_variable ready_;
    std::vector<std::uint8_t> waiting_;
    bool closed_ = false;
    std::uint64_t appended_ = 0;
    std::uint64_t dropped_ = 0;
};
