/*
 * Decodes any audio stream FFmpeg can open into interleaved PCM with the requested channels, rate
 * and sample format, and encodes interleaved float samples into MP3, WMA or AAC files. Both
 * functions wrap every FFmpeg object in a unique_ptr with a matching deleter, so each early return
 * frees whatever was already allocated. Decoding reads packets and sends them to the decoder,
 * drains frames through libswresample, and hands the converted bytes to the caller's onData; at
 * end of file it flushes the decoder and then the resampler. Encoding cuts the input into
 * encoder-sized frames, converts float to the encoder's sample format, and writes each packet
 * through the muxer before the trailer. Every result is 0 or a negative FFmpeg error code.
 */
#include "audio/media_codec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

namespace {

// Owners of the FFmpeg objects, so that every path frees them.
struct InputCloser {
    // avformat_close_input takes a pointer to the pointer, so the deleter passes its own local
    // copy.
    void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct OutputCloser {
    // An output context is never opened by avformat_open_input, so the handle from avio_open is
    // closed here before the context is freed. pb is still null when a failure comes before
    // avio_open.
    void operator()(AVFormatContext* c) const {
        if (c->pb)
            avio_closep(&c->pb);
        avformat_free_context(c);
    }
};
struct CodecCloser {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrCloser {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FrameCloser {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;
using OutputPtr = std::unique_ptr<AVFormatContext, OutputCloser>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecCloser>;
using SwrPtr = std::unique_ptr<SwrContext, SwrCloser>;
using FramePtr = std::unique_ptr<AVFrame, FrameCloser>;
using PacketPtr = std::unique_ptr<AVPacket, PacketCloser>;

// Always picks a packed (interleaved) format. dataType 3 with 32 bits gives float, and any other
// 32-bit request gives signed 32-bit integers. Every depth not listed, 24 included, also gives
// S32, and emit keeps three bytes of each sample.
AVSampleFormat pcmFormat(const PcmSpecs& s) {
    switch (s.bitDepth) {
        case 8:
            return AV_SAMPLE_FMT_U8;
        case 16:
            return AV_SAMPLE_FMT_S16;
        case 32:
            return s.dataType == 3 ? AV_SAMPLE_FMT_FLT : AV_SAMPLE_FMT_S32;
        default:
            return AV_SAMPLE_FMT_S32;  // 24-bit is packed from the top bytes
    }
}

// Converted samples to the caller: 24-bit keeps the top three bytes of 32.
bool emit(const uint8_t* data, int samples, const PcmSpecs& s,
          const std::function<bool(const uint8_t*, size_t)>& onData, std::vector<uint8_t>& pack) {
    // samples counts single samples across all channels, not frames. For 24-bit, sample i fills
    // bytes 4i to 4i+3, and the copy keeps bytes 4i+1 to 4i+3, which are the top three on a
    // little-endian machine. A block of 1000 samples becomes 3000 bytes.
    if (samples <= 0)
        return true;
    if (s.bitDepth != 24)
        return onData(data, size_t(samples) * size_t(s.bitDepth / 8));
    // pack is kept by the caller across blocks, so it only reallocates when a block is larger than
    // any before it.
    pack.resize(size_t(samples) * 3);
    for (int i = 0; i < samples; ++i)
        std::copy(data + 4 * i + 1, data + 4 * i + 4, &pack[size_t(3 * i)]);
    return onData(pack.data(), pack.size());
}

}  // namespace

namespace {
// The decoders' complaints about damaged input would only clutter the log:
// the program reports failures itself.
void quietLibraries() {
    // A function-local static is initialized once, even when calls overlap, so the log level is
    // set on the first call only.
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_FATAL);
        return true;
    }();
    (void)quiet;
}
}  // namespace

std::string mediaErrorText(int code) {
    // The zeroed buffer still gives a terminated string if av_strerror writes nothing.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int decodeAudioFile(const std::filesystem::path& path, const PcmSpecs& wanted,
                    const std::function<bool(const DecodeInfo&)>& onStart,
                    const std::function<bool(const uint8_t*, size_t)>& onData) {
    quietLibraries();
    AVFormatContext* raw = nullptr;
    // On failure avformat_open_input frees the context and leaves raw null, so ownership passes to
    // fmt only after success.
    int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (r < 0)
        return r;
    InputPtr fmt(raw);
    if ((r = avformat_find_stream_info(fmt.get(), nullptr)) < 0)
        return r;
    const AVCodec* codec = nullptr;
    // av_find_best_stream also sets codec to the decoder for the chosen stream. A negative result
    // means there is no usable audio stream, and it is returned as it is.
    const int si = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (si < 0)
        return si;
    AVStream* stream = fmt->streams[si];
    CodecPtr dec(avcodec_alloc_context3(codec));
    if (!dec)
        return AVERROR(ENOMEM);
    if ((r = avcodec_parameters_to_context(dec.get(), stream->codecpar)) < 0)
        return r;
    if ((r = avcodec_open2(dec.get(), codec, nullptr)) < 0)
        return r;
    // A stream with no rate or no channels cannot configure the resampler.
    if (dec->sample_rate <= 0 || dec->ch_layout.nb_channels <= 0)
        return AVERROR_INVALIDDATA;

    DecodeInfo info;
    info.delivered = wanted;
    // A zero in wanted keeps the source's value. For example, a 44100 Hz stereo source with wanted
    // channels 1 and rate 0 is delivered as mono at 44100 Hz. More than 8 channels is rejected
    // with EINVAL.
    info.delivered.channels = wanted.channels > 0 ? wanted.channels : dec->ch_layout.nb_channels;
    info.delivered.sampleRate = wanted.sampleRate > 0 ? wanted.sampleRate : dec->sample_rate;
    if (info.delivered.channels > 8)
        return AVERROR(EINVAL);
    const PcmSpecs& out = info.delivered;
    // The duration is counted in frames at the delivered rate, not the source's rate. A stream
    // duration of 90000 in a 1/90000 time base, delivered at 48000 Hz, gives 48000 frames. The
    // stream's own duration is tried first, then the container's duration in AV_TIME_BASE units;
    // if neither is known, the value stays −1.
    if (stream->duration > 0)
        info.durationFrames =
            av_rescale_q(stream->duration, stream->time_base, {1, out.sampleRate});
    else if (fmt->duration > 0)
        info.durationFrames = av_rescale(fmt->duration, out.sampleRate, AV_TIME_BASE);

    AVChannelLayout inLayout{}, outLayout{};
    // An unspecified channel order gives swresample no positions to map, so the default layout for
    // that channel count is used instead.
    if (dec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, dec->ch_layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &dec->ch_layout);
    av_channel_layout_default(&outLayout, out.channels);
    SwrContext* swrRaw = nullptr;
    r = swr_alloc_set_opts2(&swrRaw, &outLayout, pcmFormat(out), out.sampleRate, &inLayout,
                            dec->sample_fmt, dec->sample_rate, 0, nullptr);
    // Both layouts are released whether or not allocation succeeded, so neither path leaks them.
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    SwrPtr swr(swrRaw);
    if (r < 0 || (r = swr_init(swr.get())) < 0)
        return r;
    // onStart runs after all setup and before any data arrives. If it returns false, decoding
    // stops before the first packet with AVERROR_EXTERNAL.
    if (!onStart(info))
        return AVERROR_EXTERNAL;

    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    // This counts 4 bytes for a 24-bit request, because the resampler outputs S32 and emit packs
    // the samples afterwards.
    const int sampleBytes = av_get_bytes_per_sample(pcmFormat(out));
    std::vector<uint8_t> converted, pack;
    // Samples converted and handed on, or −1 when the caller refused them.
    auto convert = [&](const AVFrame* f) -> int {
        // room is an upper bound on the output for f's samples plus whatever the resampler still
        // holds. With f null, it covers only the held remainder, which is what ends the final
        // flush loop.
        const int room = swr_get_out_samples(swr.get(), f ? f->nb_samples : 0);
        if (room <= 0)
            return 0;
        // converted holds room frames with all channels interleaved. That is why n frames times
        // the channel count is the sample count passed to emit.
        converted.resize(size_t(room) * size_t(out.channels * sampleBytes));
        uint8_t* dst = converted.data();
        const int n = swr_convert(swr.get(), &dst, room,
                                  f ? const_cast<const uint8_t**>(f->extended_data) : nullptr,
                                  f ? f->nb_samples : 0);
        // A resampler error and a refusal from onData both give −1, so the caller cannot tell them
        // apart.
        if (n < 0 || !emit(converted.data(), n * out.channels, out, onData, pack))
            return -1;
        return n;
    };
    // Pulls every frame the decoder has ready. EAGAIN (more input needed) and EOF both end the
    // loop normally. A conversion failure becomes AVERROR_EXTERNAL, so the read loop can tell a
    // stop by the caller from a decoding error.
    auto drainDecoder = [&]() -> int {
        for (;;) {
            const int got = avcodec_receive_frame(dec.get(), frame.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return 0;
            if (got < 0)
                return got;
            const int converted = convert(frame.get());
            // The frame is reused, so it must be released before the next receive.
            av_frame_unref(frame.get());
            if (converted < 0)
                return AVERROR_EXTERNAL;
        }
    };
    // Packets from other streams are simply released.
    while ((r = av_read_frame(fmt.get(), packet.get())) >= 0) {
        if (packet->stream_index == si) {
            // A damaged packet is skipped, as players do; the rest still decodes.
            if (avcodec_send_packet(dec.get(), packet.get()) >= 0) {
                const int d = drainDecoder();
                // Only a stop by the caller ends decoding here. Any other error from drainDecoder
                // is ignored, and reading goes on with the next packet.
                if (d == AVERROR_EXTERNAL) {
                    av_packet_unref(packet.get());
                    return d;
                }
            }
        }
        av_packet_unref(packet.get());
    }
    // A read error other than end of file returns at once, without flushing the decoder.
    if (r != AVERROR_EOF)
        return r;
    // A null packet puts the decoder into draining mode, so drainDecoder returns once it reports
    // EOF.
    avcodec_send_packet(dec.get(), nullptr);
    if ((r = drainDecoder()) == AVERROR_EXTERNAL)
        return r;
    int flushed;
    // The resampler can still hold delayed samples. convert(nullptr) is repeated until it returns
    // 0 (nothing left) or −1.
    while ((flushed = convert(nullptr)) > 0) {
    }
    if (flushed < 0)
        return AVERROR_EXTERNAL;
    return 0;
}

int encodeAudioFile(const float* samples, int64_t frames, int channels, int sampleRate,
                    EncodedKind kind, int64_t bitRate, const std::filesystem::path& outPath,
                    const std::map<std::string, std::string>& metadata) {
    // Only mono and stereo input is accepted.
    if (!samples || frames < 0 || channels < 1 || channels > 2 || sampleRate <= 0)
        return AVERROR(EINVAL);
    quietLibraries();
    const AVCodec* codec = nullptr;
    const char* muxer = nullptr;
    switch (kind) {
        case EncodedKind::Mp3:
            // LAME is looked up by encoder name. If FFmpeg was built without it, codec stays null
            // and the function returns AVERROR_ENCODER_NOT_FOUND.
            codec = avcodec_find_encoder_by_name("libmp3lame");
            muxer = "mp3";
            break;
        case EncodedKind::Wma:
            codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
            muxer = "asf";
            break;
        case EncodedKind::AacM4a:
            codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
            // The ipod muxer writes the M4A container.
            muxer = "ipod";
            break;
    }
    if (!codec)
        return AVERROR_ENCODER_NOT_FOUND;
    AVFormatContext* ocRaw = nullptr;
    int r = avformat_alloc_output_context2(&ocRaw, nullptr, muxer, outPath.c_str());
    if (r < 0)
        return r;
    OutputPtr oc(ocRaw);
    AVStream* stream = avformat_new_stream(oc.get(), nullptr);
    CodecPtr enc(avcodec_alloc_context3(codec));
    if (!stream || !enc)
        return AVERROR(ENOMEM);
    // Uses the first sample format the encoder lists, or planar float when it lists none.
    enc->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    enc->sample_rate = sampleRate;
    av_channel_layout_default(&enc->ch_layout, channels);
    enc->bit_rate = bitRate;
    // A time base of one tick per sample lets each frame's pts be its starting frame index.
    enc->time_base = {1, sampleRate};
    // Must be set before avcodec_open2, so that the encoder puts its headers in extradata for
    // containers that keep them globally.
    if (oc->oformat->flags & AVFMT_GLOBALHEADER)
        enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((r = avcodec_open2(enc.get(), codec, nullptr)) < 0)
        return r;
    if ((r = avcodec_parameters_from_context(stream->codecpar, enc.get())) < 0)
        return r;
    // avformat_write_header may change the stream's time base, which is why drainEncoder rescales
    // every packet.
    stream->time_base = enc->time_base;
    // Empty values are skipped, so no empty tags are written.
    for (const auto& [key, value] : metadata)
        if (!value.empty())
            av_dict_set(&oc->metadata, key.c_str(), value.c_str(), 0);

    SwrContext* swrRaw = nullptr;
    // Layout and rate are the same on both sides, so the resampler only converts interleaved float
    // into the encoder's sample format, for example planar.
    r = swr_alloc_set_opts2(&swrRaw, &enc->ch_layout, enc->sample_fmt, sampleRate, &enc->ch_layout,
                            AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr);
    SwrPtr swr(swrRaw);
    if (r < 0 || (r = swr_init(swr.get())) < 0)
        return r;
    // The file is created only after the encoder and resampler are ready. OutputCloser closes it
    // on every later return.
    if ((r = avio_open(&oc->pb, outPath.c_str(), AVIO_FLAG_WRITE)) < 0)
        return r;
    if ((r = avformat_write_header(oc.get(), nullptr)) < 0)
        return r;

    FramePtr frame(av_frame_alloc());
    PacketPtr packet(av_packet_alloc());
    // An encoder that reports no fixed frame size gets chunks of 1024 frames.
    const int frameSize = enc->frame_size > 0 ? enc->frame_size : 1024;
    // Tells whether the encoder accepts a final frame shorter than frameSize.
    const bool shortLast =
        codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
    // Writes every packet the encoder has ready. av_interleaved_write_frame takes over the
    // packet's data, so the same packet can be received into again.
    auto drainEncoder = [&]() -> int {
        for (;;) {
            const int got = avcodec_receive_packet(enc.get(), packet.get());
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return 0;
            if (got < 0)
                return got;
            av_packet_rescale_ts(packet.get(), enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            const int w = av_interleaved_write_frame(oc.get(), packet.get());
            if (w < 0)
                return w;
        }
    };
    std::vector<float> padded;
    // For example, 2500 frames with a frameSize of 1152 gives chunks of 1152, 1152 and 196. Unless
    // shortLast is set, the last chunk is padded with silence up to 1152.
    for (int64_t at = 0; at < frames; at += frameSize) {
        int n = int(std::min<int64_t>(frameSize, frames - at));
        const float* chunk = samples + at * channels;
        if (n < frameSize && !shortLast) {
            padded.assign(size_t(frameSize) * size_t(channels), 0.0f);
            std::copy(chunk, chunk + int64_t(n) * channels, padded.begin());
            chunk = padded.data();
            n = frameSize;
        }
        frame->nb_samples = n;
        frame->format = enc->sample_fmt;
        frame->sample_rate = sampleRate;
        // av_frame_get_buffer allocates from nb_samples, format and layout. The unref after each
        // send clears these fields, so they are set again on every pass.
        av_channel_layout_copy(&frame->ch_layout, &enc->ch_layout);
        if ((r = av_frame_get_buffer(frame.get(), 0)) < 0)
            return r;
        const uint8_t* in = reinterpret_cast<const uint8_t*>(chunk);
        if ((r = swr_convert(swr.get(), frame->data, n, &in, n)) < 0)
            return r;
        // With a time base of 1/sampleRate, the frame index at is the timestamp.
        frame->pts = at;
        r = avcodec_send_frame(enc.get(), frame.get());
        av_frame_unref(frame.get());
        if (r < 0 || (r = drainEncoder()) < 0)
            return r;
    }
    // A null frame flushes the encoder, so the drain that follows writes its last packets.
    avcodec_send_frame(enc.get(), nullptr);
    if ((r = drainEncoder()) < 0)
        return r;
    // The trailer's result (0 or negative) is the function's result.
    return av_write_trailer(oc.get());
}
