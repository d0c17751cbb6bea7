#pragma once

#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQuickItem;

namespace quorvalin {

// The several-day calendar of the plan: one to 14 business days, any of them inside the picker's
// bounds. The last selected day cannot be removed and a 15th cannot be added.
//   auto picking = showAssemblyPlanOccupancyPicker(item, keys, title);
//   const std::optional<QStringList> keys = co_await picking;
class AssemblyPlanOccupancyPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kSheetUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/features/assembly_plan/widgets/AssemblyPlanOccupancyPickerSheet.qml");

    explicit AssemblyPlanOccupancyPicker(QObject *parent = nullptr) : QObject(parent) {}

    // Whether a tap on the day changes the selection.
    Q_INVOKABLE static bool canTap(const QStringList &selectedKeys, const QString &key, const QString &firstKey,
                                   const QString &lastKey);
    // The selection after a tap on the day; the old one when the tap would leave none or 15.
    Q_INVOKABLE static QStringList toggled(const QStringList &selectedKeys, const QString &key);
    // The readable keys, sorted and without repeats: a key that does not read is dropped.
    static QStringList readableKeys(const QStringList &keys);
    static QVariantMap sheetProperties(const QStringList &keys, const QString &title);
    // The sorted keys the sheet closed with; none when dismissed or empty.
    static std::optional<QStringList> pickedKeysFrom(const QVariant &result);
    static AppPopupPresentation *present(QQuickItem *context, const QStringList &keys, const QString &title);

    // For QML callers (tests, previews).
    Q_INVOKABLE QObject *showPicker(QQuickItem *context, const QStringList &keys, const QString &title);
};

QCoro::Task<std::optional<QStringList>> showAssemblyPlanOccupancyPicker(QQuickItem *context, QStringList keys, QString title);

} // namespace quorvalin
