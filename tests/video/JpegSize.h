#pragma once
// The size of a JPEG picture as a decoder reads it; 0 by 0 when it does not decode.

#include <string>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace video_test {

inline std::pair<int, int> JpegSize(const std::string& jpeg)
{
    std::pair<int, int> size{0, 0};
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF || static_cast<unsigned char>(jpeg[1]) != 0xD8)
        return size;
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    if (context && packet && frame && avcodec_open2(context, codec, nullptr) == 0 &&
        av_new_packet(packet, static_cast<int>(jpeg.size())) == 0) {
        std::copy(jpeg.begin(), jpeg.end(), reinterpret_cast<char*>(packet->data));
        if (avcodec_send_packet(context, packet) == 0 && avcodec_receive_frame(context, frame) == 0)
            size = {frame->width, frame->height};
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return size;
}

} // namespace video_test
