#pragma once

#include "features/orders/models/order.h"

#include <QString>

namespace quorvalin {

// "WO-1234 Mavi Su Yapı 12,5m3.pdf": the work order token, the customer and the volume in the
// document language, cleaned into one file name with room left for ".pdf".
QString buildOrderWorkshopPdfFileName(const Order &order, const QString &language);

} // namespace quorvalin
