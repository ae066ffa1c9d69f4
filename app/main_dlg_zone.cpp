/*
 * Turns a time zone code into its index, and for an unknown code shows an error box and returns no
 * value.
 */
#include "app/main_dlg.h"
#include "clocks/time_zone_lookup.h"
#include "seams/dialogs.h"
#include "ui_text/language.h"

std::optional<int> MainDlg::getimezoneIdex(const QString& tzstring) {
    const std::optional<int> index = zoneIndexForCode(tzstring);
    if (!index) {
        ctx_.dialogs.showError(getString("HINT"), unknownTimeZoneText(tzstring));
    }
    return index;
}
