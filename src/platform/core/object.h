#pragma once
// The base of everything a scene holds, and the weak handle game code keeps to it.

#include <concepts>
#include <cstddef>
#include <memory>

namespace Platform {

class Object;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct Handle {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { handle_->target = nullptr; }

  // True from Destroy on, even while the memory is still held until the end of the frame.
  bool IsDestroyed() const { return handle_->target == nullptr; }

 protected:
  Object() : handle_(std::make_shared<detail::Handle>(detail::Handle{this})) {}
  void Invalidate() { handle_->target = nullptr; }

 private:
  std::shared_ptr<detail::Handle> handle_;
  template <class T>
  friend class Ref;
  friend class Engine;
};

// A weak handle: reads as none once the object is destroyed. Hold these, never raw pointers
// to scene objects that may go away.
template <class T>
class Ref {
 public:
  using element_type = T;
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) handle_ = static_cast<const Object*>(object)->handle_;
  }
  template <class U>
  requires std::derived_from<U, T> Ref(const Ref<U>& other) : handle_(other.handle_) {}

  T* Get() const {
    if (!handle_ || !handle_->target) return nullptr;
    return static_cast<T*>(handle_->target);
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNone() const { return Get() == nullptr; }
  void Reset() { handle_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<detail::Handle> handle_;
  template <class U>
  friend class Ref;
  template <class To, class From>
  friend Ref<To> RefCast(const Ref<From>&);
};

// Checked down-cast between handles; none when the object is not a To.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  Ref<To> result;
  if (dynamic_cast<To*>(from.Get())) result.handle_ = from.handle_;
  return result;
}

}  // namespace Platform
