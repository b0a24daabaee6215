#pragma once
// Reads the GPS time texts of a track as ParseTimeText does, asking the C library's local-time
// conversion once per hour of the track instead of once per point: within one hour a time is
// the hour's start plus its minutes and seconds. Texts not in the exact form
// "%04d-%02d-%02d %02d:%02d:%02d" go to ParseTimeText as they are.

#include <cstdint>
#include <string>

class TrackTimeReader {
public:
    std::int64_t Read(const std::string& text);

private:
    std::string hour_; // "YYYY-MM-DD hh" of base_
    std::int64_t base_ = 0;
};
