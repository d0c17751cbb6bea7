#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// How LegalDocumentLinks lays its links out: a centred row of small text buttons (sign-in and
// sign-up pages) or a framed shortcut group (about page). QML: LegalDocumentLinksLayout.Compact.
namespace LegalDocumentLinksLayouts {
Q_NAMESPACE
QML_NAMED_ELEMENT(LegalDocumentLinksLayout)

enum class Value { Compact = 0, Stacked = 1 };
Q_ENUM_NS(Value)

} // namespace LegalDocumentLinksLayouts

using LegalDocumentLinksLayout = LegalDocumentLinksLayouts::Value;

} // namespace quorvalin
