#include "push/FrameReader.h"

#include <cstring>

unsigned char* FrameReader::Space(std::size_t count)
{
    if (start_ > 0) {
        // Frames already given leave room at the front; move the partial frame there.
        std::memmove(buffer_.data(), buffer_.data() + start_, used_ - start_);
        used_ -= start_;
        start_ = 0;
    }
    if (buffer_.size() - used_ < count)
        buffer_.resize(used_ + count);
    return buffer_.data() + used_;
}

void FrameReader::Commit(std::size_t count)
{
    used_ += count < buffer_.size() - used_ ? count : buffer_.size() - used_;
}

void FrameReader::Append(const unsigned char* bytes, std::size_t count)
{
    if (count == 0)
        return;
    std::memcpy(Space(count), bytes, count);
    Commit(count);
}

int FrameReader::Next(TcpHeader& frame)
{
    if (corrupt_)
        return -1;
    if (used_ - start_ < TcpHeader::kHeaderSize)
        return 0;
    const int length = frame.Parse(buffer_.data() + start_, used_ - start_);
    if (length < 0) {
        corrupt_ = true;
        return -1;
    }
    if (length == 0)
        return 0;
    start_ += static_cast<std::size_t>(length);
    if (start_ == used_)
        start_ = used_ = 0;
    ++frames_;
    return 1;
}

void FrameReader::Clear()
{
    buffer_.clear();
    start_ = used_ = 0;
    frames_ = 0;
    corrupt_ = false;
}
