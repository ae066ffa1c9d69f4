#pragma once

#include "config/outcome.h"
#include "config/settings_record.h"

// Checks that the form can show every value a template brings, so that a load can refuse a
// file before it changes anything: a unit and a start mode of 0 or 1; every list position
// (time zone, PDF language and time format, violation types and times) within its list;
// a number in every temperature limit and a whole number in both humidity limits.
// Values the form shows as text (interval, delay, PDF texts) and the rule flags always show.
Status checkFormCanShow(const SETTINGDATA& values);
