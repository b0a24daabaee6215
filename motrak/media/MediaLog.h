#pragma once
// One log line of the media code, formatted printf-style, naming the source file and line.

#include "motrak/media/MediaMessages.h"
#include "motrak/media/MediaSignalling.h"

#define MEDIA_LOG(host, ...) (host).Log(__FILE_NAME__, __LINE__, ::motrak::FormatMediaText(__VA_ARGS__))
