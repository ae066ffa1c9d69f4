/*
 * Gives each link kind its fixed lower-case name, and `NoLink` the empty text.
 */
#include "link/link_kind.h"

QString linkName(LinkKind link) {
    switch (link) {
    case LinkKind::Hid:
        return QStringLiteral("hid");
    case LinkKind::Serial:
        return QStringLiteral("serial");
    case LinkKind::NoLink:
        break;
    }
    return {};
}
