/*
 * Loads a WAV resource into float samples in the mixing format. The file's bytes are decoded by
 * SDL, copied into a buffer large enough for SDL to convert in place, then copied out as floats.
 * Each failure is logged with the resource path and gives a null pointer.
 */
#include "platform/audio/audio_clip.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/assets/resources.h"
#include "platform/audio/wav_file.h"
#include "platform/log/log.h"

namespace Platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  samples_.resize(frames() * kChannels);  // drop a half frame
}

namespace {

// SDL_LoadWAV's buffer, freed with SDL_FreeWAV.
struct WavBuffer {
  Uint8* data = nullptr;
  Uint32 length = 0;
  // data stays null when decoding fails, so each early return below is covered.
  ~WavBuffer() {
    if (data) SDL_FreeWAV(data);
  }
};

// About twelve minutes of the mixing format (the converter's room included).
constexpr std::size_t kMaxConvertingBytes = 256u * 1024u * 1024u;

// Refuses ".." anywhere in the path, so even a plain name such as "hit..2" is turned down.
bool IsSafeResourcePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  return path.find("..") == std::string_view::npos;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
  const std::string where = "Resources/" + std::string(path) + ".wav";
  if (!IsSafeResourcePath(path)) {
    LogError("AudioClip: " + where + ": the path leaves the assets folder.");
    return nullptr;
  }
  const std::filesystem::path file = Resources::Root() / (std::string(path) + ".wav");
  const Result<std::string> bytes = ReadWavFile(file);
  if (!bytes.ok()) {
    LogError("AudioClip: " + where + ": " + bytes.error());
    return nullptr;
  }
  SDL_AudioSpec wavFormat;
  WavBuffer wav;
  // The 1 makes SDL close the stream; the memory it reads still belongs to `bytes`.
  if (!SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1,
                      &wavFormat, &wav.data, &wav.length)) {
    LogError("AudioClip: " + where + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                        kChannels, kSampleRate) < 0) {
    LogError("AudioClip: " + where + ": " + SDL_GetError());
    return nullptr;
  }
  // A short file at a low rate still becomes many float frames: bound the converted size.
  const std::size_t converting = static_cast<std::size_t>(wav.length) * cvt.len_mult;
  if (converting > kMaxConvertingBytes) {
    LogError("AudioClip: " + where + ": the sound is too long to load (" +
             std::to_string(converting) + " bytes while converting)");
    return nullptr;
  }
  // A WAV without sound data is a valid, empty clip, not a failure.
  if (wav.length == 0) return std::make_shared<AudioClip>(std::string(path), std::vector<float>{});
  std::vector<Uint8> buffer(converting);
  std::memcpy(buffer.data(), wav.data, wav.length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(wav.length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    LogError("AudioClip: " + where + ": " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is the length really produced, which can be less than the buffer. When no conversion
  // is needed, the data is already in the mixing format.
  const std::size_t converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : wav.length;
  // The division drops a trailing partial float: 10 bytes give 2 samples.
  std::vector<float> samples(converted / sizeof(float));
  if (!samples.empty()) std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
  return std::make_shared<AudioClip>(std::string(path), std::move(samples));
}

}  // namespace Platform
