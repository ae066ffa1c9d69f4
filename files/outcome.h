#pragma once

#include <QString>
#include <utility>
#include <variant>

// Why an operation failed, in words fit for the trace, a developer or the details of the
// window's error box. The texts are marked for translation (QCoreApplication::translate): the
// window, which installs its translators, gets them in its language; kelvane-cli, which installs
// none, in English.
struct Failure {
    QString message;
};

// The value of an operation that can fail, or the failure that stopped it.
template <typename T> class Outcome {
  public:
    Outcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // The failure's message; empty when the operation succeeded.
    QString error() const { return ok() ? QString() : std::get<1>(state_).message; }
    // The failure, to hand on to the caller: `return outcome.failure();`. Only when !ok().
    Failure failure() const { return std::get<1>(state_); }

  private:
    std::variant<T, Failure> state_;
};

// The result of an operation that gives nothing but success or a failure.
class Status {
  public:
    static Status success() { return Status(); }
    Status(Failure failure) : failure_(std::move(failure.message)), failed_(true) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    QString error() const { return failure_; }
    // The failure, to hand on to the caller: `return status.failure();`. Only when !ok().
    Failure failure() const { return Failure{failure_}; }

  private:
    Status() = default;
    QString failure_;
    bool failed_ = false;
};
