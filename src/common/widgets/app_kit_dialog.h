#pragma once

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

// The component kit's dialog: the content centred in AppKitDialogFrame (280..560 wide) over a
// scrim that dismisses it when tapped. Choices opened from inside another panel open here.
//   QML: AppKitDialog.show(component, item, result => ...)
class AppKitDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/widgets/AppKitDialogPopup.qml");

    static constexpr double kMinWidth = 280;
    static constexpr double kMaxWidth = 560;
    // Space kept free beside the dialog on each side of a narrow window.
    static constexpr double kWindowMargin = 24;

    explicit AppKitDialog(QObject *parent = nullptr) : QObject(parent) {}

    // The frame's width in a window: as wide as the window allows, within 280..560.
    Q_INVOKABLE static double frameWidth(double windowWidth);

    Q_INVOKABLE QObject *show(QQmlComponent *content, QQuickItem *context, const QJSValue &onFinished = QJSValue());

    // The content is a component, or the QML file at contentUrl made with contentProperties.
    // Fails with StateError when context is not shown by a QML engine.
    static AppPopupPresentation *present(QQuickItem *context, const QVariantMap &content,
                                         const QJSValue &onFinished = QJSValue());
    static QCoro::Task<QVariant> showAndWait(QQmlComponent *content, QQuickItem *context);
};

} // namespace quorvalin
