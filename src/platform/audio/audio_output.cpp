#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"
#include "platform/log/log.h"

namespace Platform {

namespace {
// About 23 ms a buffer: short enough to follow the game, long enough not to starve.
constexpr std::uint16_t kDeviceSamples = 1024;
// Closing a device waits for two buffers to drain; the dummy driver plays nothing, so its
// buffers are kept short and a headless run exits at once.
constexpr std::uint16_t kDummySamples = 256;

bool HasSoundCard() {
#ifdef __linux__
  std::ifstream file("/proc/asound/cards");  // missing without ALSA in the kernel
  const std::string cards{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return AudioOutput::ListsSoundCard(cards);
#else
  return true;
#endif
}

}  // namespace

bool AudioOutput::ListsSoundCard(std::string_view cards) {
  while (!cards.empty()) {
    const std::size_t end = std::min(cards.find('\n'), cards.size());
    const std::string_view line = cards.substr(0, end);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && std::isdigit(static_cast<unsigned char>(line[first]))) {
      return true;
    }
    cards.remove_prefix(std::min(end + 1, cards.size()));
  }
  return false;
}

std::string AudioOutput::SystemDrivers(bool soundCard) {
  std::string drivers;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string_view name = SDL_GetAudioDriver(i);
    if (name == "dummy" || name == "disk") continue;  // only ever on demand
    if (!soundCard && (name == "alsa" || name == "sndio")) continue;
    if (!drivers.empty()) drivers += ',';
    drivers += name;
  }
  return drivers;
}

AudioOutput::AudioOutput(bool realTime, Callback callback, void* userdata) {
  if (realTime) {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const std::string drivers = chosen && *chosen ? chosen : SystemDrivers(HasSoundCard());
    if (!drivers.empty() && Start(drivers.c_str(), kDeviceSamples, callback, userdata)) return;
    LogWarning("Audio: no audio device, playing without sound.");
  }
  if (!Start("dummy", kDummySamples, callback, userdata)) {
    LogWarning(std::string("Audio: no sound output: ") + SDL_GetError());
  }
}

AudioOutput::~AudioOutput() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (driverStarted_) SDL_AudioQuit();
}

bool AudioOutput::Start(const char* drivers, std::uint16_t samples, Callback callback,
                        void* userdata) {
  if (SDL_AudioInit(drivers) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = samples;
  want.callback = callback;
  want.userdata = userdata;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);  // SDL converts if it must
  if (device_ == 0) {
    SDL_AudioQuit();
    return false;
  }
  driverStarted_ = true;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

}  // namespace Platform
