#pragma once

#include "settings/field_value.h"
#include "settings/settings_record.h"

#include <QStringView>

// What follows a command's body when it is sent.
struct ArgumentRule {
    enum class Form {
        None,          // nothing (a digit that belongs to the command is part of its body)
        RecordValue,   // the record field as text (FieldValue::toText)
        RecordSeconds, // the record field, kept in minutes, as seconds (secondsArgument)
        ClockString,   // a clock string the sequence builds
    };
    Form form = Form::None;
    FieldValue SETTINGDATA::*field = nullptr; // RecordValue and RecordSeconds only
};

inline constexpr ArgumentRule noArgument{};
inline constexpr ArgumentRule clockArgument{ArgumentRule::Form::ClockString};
constexpr ArgumentRule recordValue(FieldValue SETTINGDATA::*field) {
    return {ArgumentRule::Form::RecordValue, field};
}
constexpr ArgumentRule recordSeconds(FieldValue SETTINGDATA::*field) {
    return {ArgumentRule::Form::RecordSeconds, field};
}

// Where a step finds its value in the logger's reply to a command (replyRule in
// protocol/reply_values.h turns it into the search of one link).
struct ReplyKey {
    enum class Form {
        Unexamined,    // the reply is only traced, or only tested for "OK"
        AfterLinkKey,  // after the command's key: its full text over HID, its body over serial
        AfterBody,     // after the command's body, on both links
        WithoutPrefix, // the reply with `prefix` removed
        Clock,         // a clock string, taken whole
    };
    Form form = Form::Unexamined;
    QStringView prefix{}; // WithoutPrefix only
};

inline constexpr ReplyKey unexamined{};
inline constexpr ReplyKey afterLinkKey{ReplyKey::Form::AfterLinkKey};
inline constexpr ReplyKey afterBody{ReplyKey::Form::AfterBody};
inline constexpr ReplyKey wholeClock{ReplyKey::Form::Clock};
constexpr ReplyKey withoutPrefix(QStringView prefix) {
    return {ReplyKey::Form::WithoutPrefix, prefix};
}
