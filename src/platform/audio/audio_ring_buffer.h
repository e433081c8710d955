#pragma once
// Mixed samples on their way from the main thread to SDL's audio thread. The main thread
// writes, the callback reads; both hold the lock only to copy.

#include <cstddef>
#include <mutex>
#include <vector>

namespace Platform {

class AudioRingBuffer {
 public:
  explicit AudioRingBuffer(std::size_t capacitySamples) : samples_(capacitySamples) {}

  // Copies what fits and returns how many samples it took; the rest is dropped (the output
  // fell behind, and late sound is worse than a gap).
  std::size_t Write(const float* data, std::size_t count);
  // Copies up to `count` samples out and returns how many there were.
  std::size_t Read(float* out, std::size_t count);
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::vector<float> samples_;
  std::size_t readAt_ = 0;
  std::size_t filled_ = 0;
};

}  // namespace Platform
