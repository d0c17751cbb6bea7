#pragma once

#include "common/widgets/app_popup_presentation.h"
#include "features/orders/widgets/order_hold_input.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

// Presents the input sheets of the order workflow (reject, hold, completion notes) and reads
// what they close with. The show functions of each sheet await these; QML (tests, gallery)
// opens them through the same functions.
class OrderDetailSheets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int maxTextLength READ maxTextLength CONSTANT)

public:
    inline static const QString kRejectSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderRejectConfirmSheet.qml");
    inline static const QString kRejectBodyUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderRejectConfirmBody.qml");
    inline static const QString kHoldSheetUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderHoldSheet.qml");
    inline static const QString kCompletionNotesSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/orders/widgets/OrderProductionCompletionNotesSheet.qml");
    // Reasons and notes are cut at this many characters as they are typed.
    static constexpr int kMaxTextLength = 9999;
    // Share of the window a bottom sheet of these forms may take.
    static constexpr double kMaxSheetHeightRatio = 0.92;

    explicit OrderDetailSheets(QObject *parent = nullptr) : QObject(parent) {}

    int maxTextLength() const { return kMaxTextLength; }

    // Inside a popup the reject form opens as a dialog, else as an adaptive sheet.
    // texts: the keys titleKey, messageKey, reasonLabelKey, submitKey; an order's when empty.
    static AppPopupPresentation *presentReject(QQuickItem *context, const QVariantMap &texts = {});
    static AppPopupPresentation *presentHold(QQuickItem *context);
    static AppPopupPresentation *presentCompletionNotes(QQuickItem *context, const QString &stageLabel);

    // What the sheets close with: the trimmed non-empty reason; the hold input; the trimmed notes.
    static std::optional<QString> rejectReasonFrom(const QVariant &result);
    static std::optional<OrderHoldInput> holdInputFrom(const QVariant &result);
    static std::optional<QString> completionNotesFrom(const QVariant &result);

    // For QML callers; null (and a script error) outside a window.
    Q_INVOKABLE QObject *showRejectSheet(QQuickItem *context, const QVariantMap &texts = {});
    Q_INVOKABLE QObject *showHoldSheet(QQuickItem *context);
    Q_INVOKABLE QObject *showCompletionNotesSheet(QQuickItem *context, const QString &stageLabel);
    // The hold reasons in the sheet's order, as storage values.
    Q_INVOKABLE static QStringList holdReasons();
    Q_INVOKABLE static QString holdReasonLabelKey(const QString &reason);
};

} // namespace quorvalin
