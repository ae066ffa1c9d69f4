#pragma once

#include "app/main_dlg.h"
#include "settings/alarm_rules.h"

#include <array>

// The window's controls of one alarm rule, as members of the window, beside the rule they
// show. A rule has either a check box (H2, L2) or a row label (H1, L1); only rules with a row
// are placed, at `row` of the alarm frame.
struct AlarmRuleControls {
    const AlarmRule& rule;
    ControlVariable MainDlg::*flag;
    QCheckBox* MainDlg::*checkBox; // nullptr for a rule with a row label
    QLineEdit* MainDlg::*temp;
    QLineEdit* MainDlg::*humi; // nullptr for a rule without a humidity limit
    QComboBox* MainDlg::*type;
    QComboBox* MainDlg::*hour;
    QComboBox* MainDlg::*minute;
    QComboBox* MainDlg::*second;
    int row; // line of the alarm frame; -1: built but not placed

    // The four rules' controls, in the rules' order. A member, so that it may name the
    // window's controls.
    static const std::array<AlarmRuleControls, 4> all;
};

inline constexpr std::array<AlarmRuleControls, 4> AlarmRuleControls::all = {{
    {alarmRules[0], &MainDlg::chbth2, &MainDlg::h2button, &MainDlg::h2Entry, nullptr,
     &MainDlg::h2Drop, &MainDlg::h2HourDrop, &MainDlg::h2MinuteDrop, &MainDlg::h2SecondDrop, -1},
    {alarmRules[1], &MainDlg::chbth1, nullptr, &MainDlg::h1Entry, &MainDlg::h1HumiEntry,
     &MainDlg::h1Drop, &MainDlg::h1HourDrop, &MainDlg::h1MinuteDrop, &MainDlg::h1SecondDrop, 2},
    {alarmRules[2], &MainDlg::chbtl1, nullptr, &MainDlg::l1Entry, &MainDlg::l1HumiEntry,
     &MainDlg::l1Drop, &MainDlg::l1HourDrop, &MainDlg::l1MinuteDrop, &MainDlg::l1SecondDrop, 3},
    {alarmRules[3], &MainDlg::chbtl2, &MainDlg::l2button, &MainDlg::l2Entry, nullptr,
     &MainDlg::l2Drop, &MainDlg::l2HourDrop, &MainDlg::l2MinuteDrop, &MainDlg::l2SecondDrop, -1},
}};

inline constexpr const std::array<AlarmRuleControls, 4>& alarmRuleControls = AlarmRuleControls::all;

// A rule's controls match the rule: a check box exactly where the rule has one, a humidity
// entry exactly where it keeps a humidity limit.
static_assert([] {
    for (const AlarmRuleControls& controls : alarmRuleControls) {
        if ((controls.checkBox != nullptr) != (controls.rule.checkBoxText != nullptr) ||
            (controls.humi != nullptr) != controls.rule.hasHumidity()) {
            return false;
        }
    }
    return true;
}());
