/*
 * A circular queue: readAt_ marks the oldest sample and filled_ how many are waiting, both changed
 * only under the lock.
 */
#include "platform/audio/audio_ring_buffer.h"

#include <algorithm>

namespace Platform {

std::size_t AudioRingBuffer::Write(const float* data, std::size_t count) {
  std::lock_guard lock(mutex_);
  const std::size_t taken = std::min(count, samples_.size() - filled_);
  for (std::size_t i = 0; i < taken; ++i) {
    // Wraps past the end: with capacity 8, readAt_ 6 and filled_ 1, three samples land in slots 7,
    // 0 and 1.
    samples_[(readAt_ + filled_ + i) % samples_.size()] = data[i];
  }
  filled_ += taken;
  return taken;
}

std::size_t AudioRingBuffer::Read(float* out, std::size_t count) {
  std::lock_guard lock(mutex_);
  const std::size_t given = std::min(count, filled_);
  for (std::size_t i = 0; i < given; ++i) out[i] = samples_[(readAt_ + i) % samples_.size()];
  readAt_ = (readAt_ + given) % samples_.size();
  filled_ -= given;
  return given;
}

std::size_t AudioRingBuffer::size() const {
  std::lock_guard lock(mutex_);
  return filled_;
}

}  // namespace Platform
