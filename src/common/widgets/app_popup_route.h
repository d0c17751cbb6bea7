#pragma once

#include "common/haptics/app_haptics.h"
#include "common/widgets/app_popup_presentation.h"

#include <QCoroTask>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQuickItem;

namespace quorvalin {

// What content does with the panel it sits in, and the panels built on the two presenters:
// the popup-aware sheet and the two yes/no confirmations.
//   AppPopupRoute.pop(item, value)   // ends the panel that shows item with value
//   AppPopupRoute.pop(item)          // ends it as dismissed (onFinished gets undefined)
class AppPopupRoute : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kAppConfirmUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/widgets/AppActionConfirmBody.qml");
    inline static const QString kMosaroConfirmUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/mosaro/MosaroActionConfirmSheet.qml");

    // What showAppActionConfirmSheet takes beside its keys. Give confirmKey or confirmText;
    // confirmText wins.
    struct AppConfirmOptions {
        QString confirmKey;
        QString confirmText;
        bool destructive = true;

        static AppConfirmOptions fromVariantMap(const QVariantMap &map);
    };

    explicit AppPopupRoute(QObject *parent = nullptr) : QObject(parent) {}

    // The presentation whose panel shows item, or null.
    static AppPopupPresentation *presentationOf(const QQuickItem *item);

    Q_INVOKABLE static quorvalin::AppPopupPresentation *presentationOf(QQuickItem *item);
    // Whether item sits inside a popup (dialog, sheet or menu), ours or another.
    Q_INVOKABLE static bool isAppPopupRoute(QQuickItem *item);
    // False when item is in no panel of ours.
    Q_INVOKABLE static bool pop(QQuickItem *item, const QVariant &result);
    Q_INVOKABLE static bool pop(QQuickItem *item);

    // Inside a popup: dialogContent in the kit dialog; else sheetContent in an adaptive sheet.
    Q_INVOKABLE QObject *showAppPopupAwareSheet(QQuickItem *context, QQmlComponent *dialogContent,
                                                QQmlComponent *sheetContent, const QJSValue &onFinished = QJSValue());
    // options: { confirmKey, confirmText, destructive (default true) }; onFinished(bool).
    Q_INVOKABLE QObject *showAppActionConfirmSheet(const QString &icon, const QString &actionKey, QQuickItem *context,
                                                   const QString &titleKey, const QVariantMap &options,
                                                   const QJSValue &onFinished = QJSValue());
    // options: { forceDialog }; onFinished(bool).
    Q_INVOKABLE QObject *showMosaroActionConfirmSheet(const QString &actionKey, const QString &messageKey,
                                                      QQuickItem *context, bool isDark, const QString &titleKey,
                                                      const QVariantMap &options = {},
                                                      const QJSValue &onFinished = QJSValue());

    // The C++ entries. Each fails with StateError when context is not shown by a QML engine.
    static AppPopupPresentation *presentAppPopupAwareSheet(QQuickItem *context, QQmlComponent *dialogContent,
                                                           QQmlComponent *sheetContent, const QJSValue &onFinished = QJSValue());
    static AppPopupPresentation *presentAppActionConfirm(const QString &icon, const QString &actionKey, QQuickItem *context,
                                                         const QString &titleKey, const AppConfirmOptions &options,
                                                         AppHaptics &haptics, const QJSValue &onFinished = QJSValue());
    static AppPopupPresentation *presentMosaroActionConfirm(const QString &actionKey, const QString &messageKey,
                                                            QQuickItem *context, bool isDark, const QString &titleKey,
                                                            bool forceDialog, AppHaptics &haptics,
                                                            const QJSValue &onFinished = QJSValue());
    static QCoro::Task<QVariant> showAppPopupAwareSheetAndWait(QQuickItem *context, QQmlComponent *dialogContent,
                                                               QQmlComponent *sheetContent);
    static QCoro::Task<bool> confirmAppAction(QString icon, QString actionKey, QQuickItem *context, QString titleKey,
                                              AppConfirmOptions options, AppHaptics &haptics = AppHaptics::instance());
    static QCoro::Task<bool> confirmMosaroAction(QString actionKey, QString messageKey, QQuickItem *context, bool isDark,
                                                 QString titleKey, bool forceDialog = false,
                                                 AppHaptics &haptics = AppHaptics::instance());
};

} // namespace quorvalin
