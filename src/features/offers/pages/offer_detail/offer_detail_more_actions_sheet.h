#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <QCoroTask>

class QQuickItem;

namespace quorvalin {

// The sheet of the offer detail's further actions: one button per action, then Cancel. The
// Mosaro form where the composition presents its panels modally, the panel form otherwise.
namespace OfferDetailMoreActionsSheet {

inline const QString kMosaroUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/offer_detail/OfferDetailMoreActionsMosaroSheet.qml");
inline const QString kPanelUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/offers/pages/offer_detail/OfferDetailMoreActionsPanelSheet.qml");

struct BusyFlags {
    bool isDeleting = false;
    bool isEditingCustomerInfo = false;
    bool isEditingPricing = false;
};

// The sheet content's properties.
QVariantMap contentProperties(const QStringList &actions, bool isDark, const BusyFlags &busy);
bool usesMosaroForm(QQuickItem *context);

// The chosen action's name ("delete", "editPricing", ...), or empty when the sheet was cancelled
// or dismissed. Fails with StateError when context is not shown by a QML engine.
QCoro::Task<QString> show(QQuickItem *context, QStringList actions, bool isDark, BusyFlags busy);

} // namespace OfferDetailMoreActionsSheet

} // namespace quorvalin
