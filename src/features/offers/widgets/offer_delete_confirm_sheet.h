#pragma once

#include "common/haptics/app_haptics.h"

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// The two-step confirmation before an offer is deleted: true only when both steps were
// confirmed. The second step is asked only while context is still shown. Mosaro sheets where
// the composition presents its panels modally, the kit's confirmation otherwise.
QCoro::Task<bool> showOfferDeleteConfirmSheet(QQuickItem *context, AppHaptics &haptics = AppHaptics::instance());

} // namespace quorvalin
