#pragma once

#include <QString>
#include <utility>
#include <variant>

// Why the audit trail could not be opened, begun, ended or read: what went wrong, in which
// database (named without any password), and the cause as the database gave it. The caller
// decides what to show; nothing of the audit trail throws.
struct AuditFailure {
    enum class Kind {
        CannotOpen,     // the database or its folder cannot be opened or made
        NotWritable,    // it opens but refuses to be written
        Full,           // the disk or a size limit is full
        Locked,         // another process held it past the wait
        ConnectionLost, // the server went away
        NewerSchema,    // made by a newer version of the tool
        KeyUnavailable, // the station's signing key cannot be read or made
        Failed,         // any other refusal of the database
    };

    Kind kind = Kind::Failed;
    QString database;
    QString cause;

    // One line naming the database and what went wrong, fit for a box or standard error.
    QString message() const;
};

// The word for a kind of failure ("full", "locked"), for logs and JSON.
QString auditFailureWord(AuditFailure::Kind kind);

// The value of an audit operation, or the failure that stopped it.
template <typename T> class AuditOutcome {
  public:
    AuditOutcome(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    AuditOutcome(AuditFailure failure) : state_(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<0>(state_); }
    T& value() & { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }
    T* operator->() { return &value(); }

    // Only when !ok().
    const AuditFailure& failure() const { return std::get<1>(state_); }

  private:
    std::variant<T, AuditFailure> state_;
};

// Success, or the failure of an audit operation that gives no value.
struct AuditDone {};
using AuditStatus = AuditOutcome<AuditDone>;
