#pragma once
// Counts the frames a decoder makes of an elementary stream, as a player would see them.

#include <cstdint>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace media_test {

inline int CountFrames(const std::string& stream)
{
#if defined(RELAY_CODEC_h264)
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_H264);
#else
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MPEG4);
#endif
    if (!codec)
        return -1;
    AVCodecParserContext* parser = av_parser_init(codec->id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int frames = 0;
    if (parser && context && packet && frame && avcodec_open2(context, codec, nullptr) == 0) {
        const auto drain = [&] {
            while (avcodec_receive_frame(context, frame) == 0)
                ++frames;
        };
        const auto* data = reinterpret_cast<const std::uint8_t*>(stream.data());
        std::size_t left = stream.size();
        for (bool flushing = false;;) {
            const int used = av_parser_parse2(parser, context, &packet->data, &packet->size, flushing ? nullptr : data,
                                              flushing ? 0 : static_cast<int>(left), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                break;
            if (!flushing) {
                data += used;
                left -= static_cast<std::size_t>(used);
            }
            if (packet->size > 0 && avcodec_send_packet(context, packet) == 0)
                drain();
            if (flushing && packet->size == 0)
                break;
            if (left == 0)
                flushing = true;
        }
        avcodec_send_packet(context, nullptr);
        drain();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    if (parser)
        av_parser_close(parser);
    return frames;
}

} // namespace media_test
