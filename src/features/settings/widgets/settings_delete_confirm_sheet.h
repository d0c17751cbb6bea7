#pragma once

#include "common/widgets/app_popup_route.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// The settings delete confirmation for QML pages (C++ awaits showSettingsDeleteConfirmSheet):
//   SettingsDeleteConfirmSheet.show(messageKey, context, actionKey, titleKey, confirmed => ...)
// onFinished gets true only for the action button, false for every other way of closing.
class SettingsDeleteConfirmSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The presentation (null when context is shown by no QML engine; the failure is reported).
    Q_INVOKABLE static QObject *show(const QString &messageKey, QQuickItem *context, const QString &actionKey,
                                     const QString &titleKey, const QJSValue &onFinished = QJSValue());

    // The message under the title, and a destructive action button.
    static AppPopupRoute::AppConfirmOptions optionsOf(const QString &messageKey);
};

} // namespace quorvalin
