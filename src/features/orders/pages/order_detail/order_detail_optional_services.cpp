/*
 * Holds the one installed set of optional screens and derives from its filled functions which
 * actions are available.
 */
#include "features/orders/pages/order_detail/order_detail_optional_services.h"

namespace quorvalin {

namespace {

std::shared_ptr<const OrderDetailOptionalServices> &installedOptionalServices()
{
    static std::shared_ptr<const OrderDetailOptionalServices> services;
    return services;
}

} // namespace

// A screen that needs data counts only with both functions: loadWorkshopSheet without
// openWorkOrderPage leaves workOrderDetail false.
OrderDetailScreenAvailability OrderDetailOptionalServices::availability() const
{
    return {.workOrderDetail = static_cast<bool>(loadWorkshopSheet) && static_cast<bool>(openWorkOrderPage),
            .workOrderPdf = static_cast<bool>(exportWorkshopPdf) && static_cast<bool>(openPdfExport),
            .accountingDetail = static_cast<bool>(openAccountingPage),
            .revisionRequest = static_cast<bool>(launchRevisionRequest),
            .pendingRevision = static_cast<bool>(openPendingRevision)};
}

// Falls back to an empty set when none is installed. A caller that waits takes a copy, since
// install can release the set behind this reference.
const OrderDetailOptionalServices &OrderDetailOptionalServices::current()
{
    static const OrderDetailOptionalServices none;
    const auto &installed = installedOptionalServices();
    return installed ? *installed : none;
}

void OrderDetailOptionalServices::install(std::shared_ptr<const OrderDetailOptionalServices> services)
{
    installedOptionalServices() = std::move(services);
}

} // namespace quorvalin
