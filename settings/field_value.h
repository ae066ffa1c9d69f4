#pragma once

#include <QString>
#include <optional>
#include <variant>

// One field of the settings record. It holds a signed whole number or a text, whichever
// its last writer stored, or nothing at all (a read that met an unknown zone code leaves
// the zone without a value). Every reader accepts both forms.
class FieldValue {
  public:
    FieldValue() = default; // no value
    FieldValue(long long number) : value_(number) {}
    FieldValue(int number) : value_(static_cast<long long>(number)) {}
    FieldValue(QString text) : value_(std::move(text)) {}
    FieldValue(const char* text) : value_(QString::fromUtf8(text)) {}

    bool hasValue() const { return !std::holds_alternative<std::monostate>(value_); }
    bool isNumber() const { return std::holds_alternative<long long>(value_); }
    bool isText() const { return std::holds_alternative<QString>(value_); }

    // A number in decimal digits (with a leading minus sign when negative), a text
    // unchanged, nothing as the empty text.
    QString toText() const;
    // The number, or the whole number that a text spells (see parseWholeNumber).
    std::optional<long long> toWholeNumber() const;
    // The number, or the number (whole or with a fraction) that a text spells.
    std::optional<double> toReal() const;

    bool operator==(const FieldValue& other) const = default;

  private:
    std::variant<std::monostate, long long, QString> value_;
};

// A whole number: optional white space, an optional "+" or "-", one or more decimal digits,
// optional white space. Anything else, or a value out of range, gives no value.
std::optional<long long> parseWholeNumber(const QString& text);

// A decimal number with an optional fraction and the same white space and sign rules.
std::optional<double> parseDecimalNumber(const QString& text);
