#pragma once

#include "common/widgets/app_popup_route.h"

#include <QCoroTask>
#include <QString>

class QQuickItem;

namespace quorvalin {

// A confirmation of one order action in the kit's confirmation sheet; true only for its confirm
// button. The message is options.confirmText, else the translated options.confirmKey.
QCoro::Task<bool> showOrderActionConfirmSheet(QString icon, QString actionKey, QQuickItem *context, QString titleKey,
                                              AppPopupRoute::AppConfirmOptions options);

} // namespace quorvalin
