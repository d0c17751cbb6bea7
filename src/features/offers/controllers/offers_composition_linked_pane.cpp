/*
 * Gives each linked pane a fixed name for diagnostics.
 */
#include "features/offers/controllers/offers_composition_linked_pane.h"

namespace quorvalin::OffersCompositionLinkedPanes {

QString textOf(Value pane)
{
    switch (pane) {
    case Value::WorkOrder:
        return QStringLiteral("OffersCompositionLinkedPane.workOrder");
    case Value::Accounting:
        return QStringLiteral("OffersCompositionLinkedPane.accounting");
    case Value::SourceOffer:
        return QStringLiteral("OffersCompositionLinkedPane.sourceOffer");
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return QString();
}

} // namespace quorvalin::OffersCompositionLinkedPanes
