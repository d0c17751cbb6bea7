#pragma once

#include "features/orders/models/order.h"

#include <QString>
#include <QVariantList>

namespace quorvalin {

// The production timeline of the order detail: one row per stage of the order's pipeline.
namespace OrderDetailTimeline {

// { label, meta, isCompleted, isCurrent, isLast, showsUndo } per stage; meta is the completed
// stage's metadata line, and only the last completed stage shows undo, when mayRevert.
QVariantList rows(const Order &order, bool mayRevert, const QString &numberLanguage);

} // namespace OrderDetailTimeline

} // namespace quorvalin
