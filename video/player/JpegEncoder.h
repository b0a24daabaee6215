#pragma once
// A decoded picture as a JPEG image of its own size (libavcodec's JPEG encoder).

#include <string>

struct AVFrame;

// False when the picture cannot be converted or encoded.
bool EncodeJpeg(const AVFrame& picture, std::string* jpeg);
