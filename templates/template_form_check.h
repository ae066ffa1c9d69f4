#pragma once

#include "files/outcome.h"
#include "settings/settings_record.h"

// Checks that the form can show every value a template brings, so that a load can refuse a
// file before it changes anything: a unit and a start mode of 0 or 1; every list position
// (time zone, PDF language and time format, violation types and times) within its list or
// -1, the "no entry" position that the form reload shows and the input check stores for a
// list without a selection, so that every template the tool saved loads again; a number in
// every temperature limit; a whole number that fits an int in both humidity limits and in
// the rule flags; a password without the line breaks or NUL the input check refuses.
// Values the form shows as text (interval, delay, PDF texts) always show.
Status checkFormCanShow(const SETTINGDATA& values);
