#include "player/JpegEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace {

struct Parts {
    AVCodecContext* context = nullptr;
    AVFrame* full = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scale = nullptr;
    ~Parts()
    {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&full);
        avcodec_free_context(&context);
    }
};

} // namespace

bool EncodeJpeg(const AVFrame& picture, std::string* jpeg)
{
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    if (!codec)
        return false;
    Parts p;
    p.context = avcodec_alloc_context3(codec);
    p.full = av_frame_alloc();
    p.packet = av_packet_alloc();
    if (!p.context || !p.full || !p.packet)
        return false;
    // The JPEG encoder takes full-range 4:2:0; the decoder's picture is converted to it.
    p.context->width = picture.width;
    p.context->height = picture.height;
    p.context->pix_fmt = AV_PIX_FMT_YUVJ420P;
    p.context->time_base = AVRational{1, 25};
    p.context->flags |= AV_CODEC_FLAG_QSCALE;
    p.context->global_quality = FF_QP2LAMBDA * 3;
    if (avcodec_open2(p.context, codec, nullptr) < 0)
        return false;

    p.full->format = AV_PIX_FMT_YUVJ420P;
    p.full->width = picture.width;
    p.full->height = picture.height;
    if (av_frame_get_buffer(p.full, 0) < 0)
        return false;
    p.scale = sws_getContext(picture.width, picture.height, static_cast<AVPixelFormat>(picture.format), picture.width,
                             picture.height, AV_PIX_FMT_YUVJ420P, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (!p.scale)
        return false;
    sws_scale(p.scale, picture.data, picture.linesize, 0, picture.height, p.full->data, p.full->linesize);
    p.full->quality = p.context->global_quality;
    p.full->pts = 0;

    if (avcodec_send_frame(p.context, p.full) < 0 || avcodec_send_frame(p.context, nullptr) < 0)
        return false;
    if (avcodec_receive_packet(p.context, p.packet) < 0)
        return false;
    jpeg->assign(reinterpret_cast<const char*>(p.packet->data), static_cast<std::size_t>(p.packet->size));
    return true;
}
