#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The further panes the offers composition shows after a linked order, each with the value that
// holds its data: the work order (linkedWorkOrderSheet), the accounting sheet
// (linkedFinancialRecord) and the source offer (linkedSourceOffer). QML reaches them as
// OffersCompositionLinkedPane.WorkOrder and so on.
namespace OffersCompositionLinkedPanes {
Q_NAMESPACE
QML_NAMED_ELEMENT(OffersCompositionLinkedPane)

enum class Value { WorkOrder, Accounting, SourceOffer };
Q_ENUM_NS(Value)

// "OffersCompositionLinkedPane.workOrder" and so on, for diagnostics.
QString textOf(Value pane);

} // namespace OffersCompositionLinkedPanes

using OffersCompositionLinkedPane = OffersCompositionLinkedPanes::Value;

} // namespace quorvalin
