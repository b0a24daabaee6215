#include "video/StreamPlayer.h"

#include "player/CodecProbe.h"
#include "player/InputBuffer.h"
#include "player/JpegEncoder.h"
#include "video/FrameSlot.h"

#include <system_error>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

// The decoding state of one stream; lives on the decoder thread only.
class StreamPlayer::Decoder {
public:
    ~Decoder()
    {
        sws_freeContext(scale_);
        av_frame_free(&frame_);
        av_packet_free(&packet_);
        avcodec_free_context(&context_);
        if (parser_)
            av_parser_close(parser_);
    }

    bool Open(StreamCodec kind)
    {
        const AVCodecID id = kind == StreamCodec::Hevc    ? AV_CODEC_ID_HEVC
                             : kind == StreamCodec::Mpeg4 ? AV_CODEC_ID_MPEG4
                                                          : AV_CODEC_ID_H264;
        const AVCodec* codec = avcodec_find_decoder(id);
        if (!codec)
            return false;
        parser_ = av_parser_init(codec->id);
        context_ = avcodec_alloc_context3(codec);
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        if (!parser_ || !context_ || !packet_ || !frame_)
            return false;
        // One thread per stream: a wall of streams already keeps every core busy.
        context_->thread_count = 1;
        return avcodec_open2(context_, codec, nullptr) == 0;
    }

    // Parses and decodes length bytes (the buffer holds padding after them); each picture goes to
    // onPicture. Ends early once `stop` is set, so that a stop never waits for a long backlog.
    template <typename OnPicture>
    void Decode(const std::uint8_t* data, std::size_t length, const std::atomic<bool>& stop, OnPicture&& onPicture)
    {
        while (length > 0 && !stop.load(std::memory_order_relaxed)) {
            const int used = av_parser_parse2(parser_, context_, &packet_->data, &packet_->size, data,
                                              static_cast<int>(length), AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                return;
            data += used;
            length -= static_cast<std::size_t>(used);
            if (packet_->size > 0 && avcodec_send_packet(context_, packet_) == 0)
                while (avcodec_receive_frame(context_, frame_) == 0) {
                    onPicture(*frame_);
                    av_frame_unref(frame_);
                }
        }
    }

    // The picture scaled to width by height in 32-bit pixels.
    std::shared_ptr<const VideoImage> Scaled(const AVFrame& picture, int width, int height)
    {
        scale_ = sws_getCachedContext(scale_, picture.width, picture.height, static_cast<AVPixelFormat>(picture.format),
                                      width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale_)
            return nullptr;
        auto image = std::make_shared<VideoImage>();
        image->width = width;
        image->height = height;
        image->stride = width * 4;
        image->pixels.resize(static_cast<std::size_t>(image->stride) * static_cast<std::size_t>(height));
        std::uint8_t* planes[4] = {image->pixels.data(), nullptr, nullptr, nullptr};
        int strides[4] = {image->stride, 0, 0, 0};
        sws_scale(scale_, picture.data, picture.linesize, 0, picture.height, planes, strides);
        return image;
    }

private:
    AVCodecParserContext* parser_ = nullptr;
    AVCodecContext* context_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scale_ = nullptr;
};

StreamPlayer::StreamPlayer(int port) : port_(port) {}

StreamPlayer::~StreamPlayer()
{
    Close();
}

bool StreamPlayer::Open(const char* header, std::size_t length, std::size_t bufferBytes)
{
    std::lock_guard<std::mutex> guard(stateLock_);
    if (open_ || length > kMaxHeaderLength || (length > 0 && !header) || bufferBytes == 0)
        return false;
    header_.assign(header ? header : "", length);
    bufferBytes_ = bufferBytes;
    open_ = true;
    return true;
}

bool StreamPlayer::Play(std::shared_ptr<FrameSlot> slot)
{
    std::lock_guard<std::mutex> guard(stateLock_);
    if (!open_ || playing_)
        return false;
    auto input = std::make_shared<InputBuffer>(bufferBytes_);
    stopping_ = false;
    try {
        decoder_ = std::thread([this, input, slot = std::move(slot)] { DecodeLoop(input, slot); });
    } catch (const std::system_error&) {
        return false;
    }
    input_ = std::move(input);
    playing_ = true;
    return true;
}

bool StreamPlayer::InputData(const char* bytes, std::size_t length)
{
    std::shared_ptr<InputBuffer> input;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        input = input_;
    }
    if (!input || !bytes) {
        bytesDropped_ += length;
        return false;
    }
    if (!input->Append(bytes, length)) {
        bytesDropped_ += length;
        return false;
    }
    bytesFed_ += length;
    return true;
}

void StreamPlayer::Stop()
{
    std::shared_ptr<InputBuffer> input;
    std::thread decoder;
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        input = std::move(input_);
        decoder = std::move(decoder_);
        playing_ = false;
    }
    stopping_ = true;
    if (input)
        input->Close();
    if (decoder.joinable())
        decoder.join();
}

void StreamPlayer::Close()
{
    Stop();
    {
        std::lock_guard<std::mutex> guard(stateLock_);
        open_ = false;
        header_.clear();
    }
    std::lock_guard<std::mutex> guard(pictureLock_);
    av_frame_free(&lastPicture_);
}

void StreamPlayer::DecodeLoop(std::shared_ptr<InputBuffer> input, std::shared_ptr<FrameSlot> slot)
{
    Decoder decoder;
    bool opened = false;
    bool failed = false;
    std::vector<std::uint8_t> chunk;
    std::vector<std::uint8_t> probe;
    const auto onPicture = [&](const AVFrame& picture) {
        ++framesDecoded_;
        width_.store(picture.width);
        height_.store(picture.height);
        KeepPicture(picture);
        if (!slot)
            return;
        int width = 0, height = 0;
        slot->WantedSize(&width, &height);
        if (width <= 0 || height <= 0) {
            width = picture.width;
            height = picture.height;
        }
        if (auto image = decoder.Scaled(picture, width, height))
            slot->Offer(std::move(image));
    };
    const auto decode = [&](std::vector<std::uint8_t>& bytes) {
        const std::size_t length = bytes.size();
        bytes.resize(length + AV_INPUT_BUFFER_PADDING_SIZE, 0); // the parser may read a little past the end
        decoder.Decode(bytes.data(), length, stopping_, onPicture);
    };
    while (input->TakeAll(&chunk)) {
        if (failed)
            continue; // no decoder for this stream: the bytes are taken and let go
        if (!opened) {
            probe.insert(probe.end(), chunk.begin(), chunk.end());
            StreamCodec codec = DetectCodec(probe.data(), probe.size());
            if (codec == StreamCodec::Unknown) {
                if (probe.size() < kProbeLimit)
                    continue;
                codec = StreamCodec::H264;
            }
            opened = decoder.Open(codec);
            failed = !opened;
            if (opened)
                decode(probe);
            probe.clear();
            probe.shrink_to_fit();
            continue;
        }
        decode(chunk);
    }
}

void StreamPlayer::KeepPicture(const AVFrame& picture)
{
    std::lock_guard<std::mutex> guard(pictureLock_);
    if (!lastPicture_)
        lastPicture_ = av_frame_alloc();
    if (!lastPicture_)
        return;
    av_frame_unref(lastPicture_);
    if (av_frame_ref(lastPicture_, &picture) < 0)
        av_frame_unref(lastPicture_);
}

bool StreamPlayer::CurrentPictureJpeg(std::string* jpeg) const
{
    AVFrame* picture = nullptr;
    {
        std::lock_guard<std::mutex> guard(pictureLock_);
        if (lastPicture_ && lastPicture_->buf[0])
            picture = av_frame_clone(lastPicture_);
    }
    if (!picture)
        return false;
    const bool ok = EncodeJpeg(*picture, jpeg);
    av_frame_free(&picture);
    return ok;
}

PlayerCounts StreamPlayer::Counts() const
{
    PlayerCounts c;
    c.framesDecoded = framesDecoded_.load();
    c.bytesFed = bytesFed_.load();
    c.bytesDropped = bytesDropped_.load();
    c.width = width_.load();
    c.height = height_.load();
    return c;
}
