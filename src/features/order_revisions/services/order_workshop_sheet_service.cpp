#include "features/order_revisions/services/order_workshop_sheet_service.h"

namespace quorvalin {

QCoro::Task<OrderWorkshopSheetData> OrderWorkshopSheetService::load(Order)
{
    co_return OrderWorkshopSheetData{};
}

QCoro::Task<QString> OrderWorkshopSheetService::resolvePreparedByName(Order)
{
    co_return QString();
}

} // namespace quorvalin
