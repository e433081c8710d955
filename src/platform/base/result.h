#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace Platform {

// Why an operation failed, written for a person: it names what failed (a path, a byte offset)
// and the reason.
struct Error {
  std::string message;
};

// The outcome of an operation that produces a value: either the value or an Error.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : state_(std::move(value)) {}
  Result(Error error) : state_(std::move(error)) {}

  bool ok() const { return std::holds_alternative<T>(state_); }

  // The failure message; empty when ok().
  const std::string& error() const {
    static const std::string kNoError;
    return ok() ? kNoError : std::get<Error>(state_).message;
  }

  // Asking a failed Result for its value is a programming error, reported loudly.
  T& value() & {
    CheckOk();
    return std::get<T>(state_);
  }
  const T& value() const& {
    CheckOk();
    return std::get<T>(state_);
  }
  T&& value() && {
    CheckOk();
    return std::get<T>(std::move(state_));
  }

  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

 private:
  void CheckOk() const {
    if (!ok()) throw std::logic_error("value() of a failed Result: " + error());
  }

  std::variant<T, Error> state_;
};

// The outcome of an operation that produces nothing: success or an Error.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : failed_(true), error_(std::move(error.message)) {}

  bool ok() const { return !failed_; }

  // The failure message; empty when ok().
  const std::string& error() const { return error_; }

 private:
  bool failed_ = false;
  std::string error_;
};

}  // namespace Platform
