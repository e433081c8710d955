/*
 * Decodes MP4-family files with FFmpeg into RGBA textures and one stereo sample buffer. Open
 * checks the path, opens the container and a video decoder, and hands both to a Decoder that
 * NextPicture advances one frame per call. ReceiveFrame is the shared loop that feeds packets and
 * collects frames for pictures and sound alike. DecodeAudio opens the file again with its own
 * state, so it does not move the position of the pictures. Open reports failure as a Result error,
 * the two decoding methods as an empty value.
 */
#include "platform/video/video_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <mutex>
#include <string>
#include <vector>

namespace Platform {

namespace {

// FFmpeg's free functions mostly take the address of a pointer and null it; here that is the
// deleter's own copy, which unique_ptr has already given up.
struct FormatDeleter {
  void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecDeleter {
  void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct FrameDeleter {
  void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleDeleter {
  void operator()(SwsContext* scale) const { sws_freeContext(scale); }
};
struct ResampleDeleter {
  void operator()(SwrContext* resample) const { swr_free(&resample); }
};

using FormatPtr = std::unique_ptr<AVFormatContext, FormatDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;

std::string AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// Opens `file` as MP4/QuickTime and nothing else: no probing of other formats, and the file
// cannot make the demuxer open further addresses.
Result<FormatPtr> OpenFormat(const std::filesystem::path& file) {
  // FFmpeg's own messages go to standard error; the caller logs what failed instead.
  static std::once_flag quiet;
  std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
  const AVInputFormat* mp4 = av_find_input_format("mp4");
  if (!mp4) return Error{"This build of FFmpeg cannot read MP4 files"};
  AVDictionary* options = nullptr;
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* raw = nullptr;
  // The explicit scheme keeps a colon in the file name from being read as another protocol, and it
  // matches the one entry in the whitelist.
  const std::string address = "file:" + file.string();
  const int opened = avformat_open_input(&raw, address.c_str(), mp4, &options);
  // avformat_open_input leaves the options it did not use in the dictionary, so it is freed on
  // success and failure alike. On failure the call has already freed the context, hence raw gets
  // its owner only after the check.
  av_dict_free(&options);
  if (opened < 0) return Error{"Cannot open the video " + file.string() + ": " + AvError(opened)};
  FormatPtr format(raw);
  const int info = avformat_find_stream_info(format.get(), nullptr);
  if (info < 0) return Error{"Cannot read the video " + file.string() + ": " + AvError(info)};
  return format;
}

struct Stream {
  int index = -1;
  CodecPtr codec;
};

Result<Stream> OpenStream(AVFormatContext& format, AVMediaType type) {
  const AVCodec* decoder = nullptr;
  const int index = av_find_best_stream(&format, type, -1, -1, &decoder, 0);
  if (index < 0 || !decoder) return Error{"no stream of that kind"};
  CodecPtr codec(avcodec_alloc_context3(decoder));
  if (!codec) return Error{"out of memory"};
  if (avcodec_parameters_to_context(codec.get(), format.streams[index]->codecpar) < 0)
    return Error{"unusable stream parameters"};
  codec->thread_count = 1;  // one thread: the same pictures in the same order, every run
  const int opened = avcodec_open2(codec.get(), decoder, nullptr);
  if (opened < 0) return Error{"cannot start the decoder: " + AvError(opened)};
  Stream stream;
  stream.index = index;
  stream.codec = std::move(codec);
  return stream;
}

// Runs `codec` over the packets of stream `index` and gives the next decoded frame, or false at
// the end (or on a decoding error, which ends the stream too).
bool ReceiveFrame(AVFormatContext& format, AVCodecContext& codec, int index, AVPacket& packet,
                  AVFrame& frame, bool& flushed) {
  for (;;) {
    // Frames are collected before more input is sent, since one packet can yield several frames or
    // none. EAGAIN means the decoder needs another packet.
    const int received = avcodec_receive_frame(&codec, &frame);
    if (received == 0) return true;
    if (received != AVERROR(EAGAIN)) return false;
    if (flushed) return false;
    const int read = av_read_frame(&format, &packet);
    if (read < 0) {
      flushed = true;
      // A null packet puts the decoder in draining mode, so frames held back for reordering still
      // come out; after them it reports the end of the stream and the loop stops.
      avcodec_send_packet(&codec, nullptr);
      continue;
    }
    if (packet.stream_index == index) {
      const int sent = avcodec_send_packet(&codec, &packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) {
        av_packet_unref(&packet);
        return false;
      }
    }
    // Each packet read holds a reference that must be dropped, also for packets of other streams,
    // which are skipped here.
    av_packet_unref(&packet);
  }
}

}  // namespace

// State kept between NextPicture calls. frame and packet are allocated once and reused, and
// flushed stays true after the end of input so that the file is not read again.
struct VideoFile::Decoder {
  FormatPtr format;
  Stream video;
  std::filesystem::path file;
  bool hasAudio = false;
  FramePtr frame{av_frame_alloc()};
  PacketPtr packet{av_packet_alloc()};
  std::unique_ptr<SwsContext, ScaleDeleter> scale;
  bool flushed = false;
  double lastTime = -1.0;
};

Result<std::unique_ptr<VideoFile>> VideoFile::Open(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return Error{"The video " + file.string() + " is not a file"};
  Result<FormatPtr> format = OpenFormat(file);
  if (!format.ok()) return Error{format.error()};
  Result<Stream> video = OpenStream(**format, AVMEDIA_TYPE_VIDEO);
  if (!video.ok())
    return Error{"The video " + file.string() + " has no playable picture: " + video.error()};
  const AVCodecParameters& parameters = *(*format)->streams[video->index]->codecpar;
  if (parameters.width <= 0 || parameters.height <= 0 || parameters.width > kMaxSide ||
      parameters.height > kMaxSide) {
    return Error{"The video " + file.string() + " has an unusable picture size " +
                 std::to_string(parameters.width) + "x" + std::to_string(parameters.height)};
  }
  auto decoder = std::make_unique<Decoder>();
  if (!decoder->frame || !decoder->packet) return Error{"Out of memory opening " + file.string()};
  decoder->hasAudio =
      av_find_best_stream(format->get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
  decoder->format = std::move(*format);
  decoder->video = std::move(*video);
  decoder->file = file;
  return std::unique_ptr<VideoFile>(new VideoFile(std::move(decoder)));
}

VideoFile::VideoFile(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
// Defined here because Decoder is an incomplete type in the header and unique_ptr needs the whole
// type to delete it.
VideoFile::~VideoFile() = default;

int VideoFile::width() const {
  return decoder_->video.codec->width;
}
int VideoFile::height() const {
  return decoder_->video.codec->height;
}
double VideoFile::duration() const {
  const std::int64_t duration = decoder_->format->duration;
  return duration == AV_NOPTS_VALUE || duration < 0 ? 0.0
                                                    : static_cast<double>(duration) / AV_TIME_BASE;
}
bool VideoFile::hasAudio() const {
  return decoder_->hasAudio;
}

std::optional<VideoFile::Picture> VideoFile::NextPicture() {
  Decoder& d = *decoder_;
  AVFrame& frame = *d.frame;
  if (!ReceiveFrame(*d.format, *d.video.codec, d.video.index, *d.packet, frame, d.flushed))
    return std::nullopt;
  const int width = frame.width;
  const int height = frame.height;
  // The size can change in mid-stream, so the limit checked in Open is applied to each frame
  // before memory is sized from it.
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return std::nullopt;

  // sws_getCachedContext returns the same context when the sizes and format are unchanged, and
  // otherwise frees it and makes a new one. The pointer is therefore released first, or reset
  // would free the old context a second time.
  d.scale.reset(sws_getCachedContext(d.scale.release(), width, height,
                                     static_cast<AVPixelFormat>(frame.format), width, height,
                                     AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
  if (!d.scale) return std::nullopt;
  auto texture = std::make_shared<Texture>();
  texture->width = width;
  texture->height = height;
  // Four bytes a pixel with no row padding: 1920x1080 takes 8294400 bytes. The cast comes first so
  // the product is computed in size_t.
  texture->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  texture->path = d.file.filename().string();
  std::uint8_t* planes[4] = {texture->rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {width * 4, 0, 0, 0};
  sws_scale(d.scale.get(), frame.data, frame.linesize, 0, height, planes, strides);

  const AVStream& stream = *d.format->streams[d.video.index];
  const std::int64_t start = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
  // With a time base of 1/90000 and a stream start of 9000, a timestamp of 99000 gives 1.0 s. A
  // frame without a timestamp repeats the previous time, or takes 0 if it is the first.
  double time = d.lastTime < 0.0 ? 0.0 : d.lastTime;
  if (frame.best_effort_timestamp != AV_NOPTS_VALUE) {
    time = static_cast<double>(frame.best_effort_timestamp - start) * av_q2d(stream.time_base);
  }
  if (time < d.lastTime) time = d.lastTime;  // presentation order never goes back
  d.lastTime = time;
  av_frame_unref(&frame);
  return Picture{time, std::move(texture)};
}

std::shared_ptr<const AudioClip> VideoFile::DecodeAudio() const {
  Result<FormatPtr> format = OpenFormat(decoder_->file);
  if (!format.ok()) return nullptr;
  Result<Stream> audio = OpenStream(**format, AVMEDIA_TYPE_AUDIO);
  if (!audio.ok()) return nullptr;
  AVCodecContext& codec = *audio->codec;

  SwrContext* rawResample = nullptr;
  // The layout must have as many channels as AudioClip::kChannels, because append sizes the buffer
  // by that constant while swr_convert writes by this layout.
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  if (swr_alloc_set_opts2(&rawResample, &stereo, AV_SAMPLE_FMT_FLT, AudioClip::kSampleRate,
                          &codec.ch_layout, codec.sample_fmt, codec.sample_rate, 0, nullptr) < 0) {
    return nullptr;
  }
  std::unique_ptr<SwrContext, ResampleDeleter> resample(rawResample);
  if (swr_init(resample.get()) < 0) return nullptr;

  const auto maxFrames = static_cast<std::size_t>(kMaxAudioSeconds * AudioClip::kSampleRate);
  std::vector<float> samples;
  FramePtr frame(av_frame_alloc());
  PacketPtr packet(av_packet_alloc());
  if (!frame || !packet) return nullptr;
  bool flushed = false;
  // Grows the buffer by the resampler's upper bound, converts into the new part, then cuts back to
  // what was written. With 2 channels, a room of 1100 and 1024 frames converted, it grows by 2200
  // floats and keeps 2048. A failed conversion adds nothing.
  auto append = [&](const std::uint8_t** input, int inputFrames) {
    const int room = swr_get_out_samples(resample.get(), inputFrames);
    if (room <= 0) return;
    const std::size_t before = samples.size();
    samples.resize(before + static_cast<std::size_t>(room) * AudioClip::kChannels);
    auto* out = reinterpret_cast<std::uint8_t*>(samples.data() + before);
    const int converted = swr_convert(resample.get(), &out, room, input, inputFrames);
    samples.resize(before +
                   static_cast<std::size_t>(converted > 0 ? converted : 0) * AudioClip::kChannels);
  };
  // The limit is tested between frames, so the last one can overshoot it; the trim after the loop
  // cuts to the exact length.
  while (samples.size() / AudioClip::kChannels < maxFrames &&
         ReceiveFrame(**format, codec, audio->index, *packet, *frame, flushed)) {
    append(const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
    av_frame_unref(frame.get());
  }
  append(nullptr, 0);  // what the resampler still holds
  if (samples.size() / AudioClip::kChannels > maxFrames)
    samples.resize(maxFrames * AudioClip::kChannels);
  if (samples.empty()) return nullptr;
  return std::make_shared<AudioClip>(decoder_->file.filename().string(), std::move(samples));
}

}  // namespace Platform
