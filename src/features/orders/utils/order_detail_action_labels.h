#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The label keys of the order detail's more-actions buttons and which of them are destructive.
class OrderDetailActionLabels : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Empty for an action the sheet does not show.
    Q_INVOKABLE static QString sheetLabelKey(const QString &actionName);
    Q_INVOKABLE static bool isDestructive(const QString &actionName);
};

} // namespace quorvalin
