#pragma once

#include "common/shell_layout/shell_navigation_mode.h"
#include "common/widgets/app_popup_presentation.h"

#include <QColor>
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

// The presenter of the Mosaro composition layer's panels: on phone-sized windows a phone sheet
// (a bottom sheet, or a right-hand side sheet in the phone landscape rail), everywhere else and
// whenever the caller forces it a centred dialog. The sheet follows the window while open,
// with the same content item.
//   QML: MosaroModalPresentation.show(component, item, isDark, { forceDialog: true }, result => ...)
class MosaroModalPresentation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/mosaro/MosaroModalPopup.qml");

    static constexpr double kDialogScrimOpacity = 0.40;
    static constexpr double kPhoneSheetScrimOpacity = 0.45;

    explicit MosaroModalPresentation(QObject *parent = nullptr) : QObject(parent) {}

    static bool usesPhoneSheet(ShellNavigationMode::Mode mode, bool forceDialog);
    // The phone sheet at the right edge instead of the bottom.
    static bool phoneSheetIsSide(ShellNavigationMode::Mode mode);
    static double scrimOpacity(bool phoneSheet);
    // 0.46 × window width within 320..420, never wider than the window.
    static double sideSheetWidth(double windowWidth);
    // 420 from a 600-wide window up, else the window less 28 on each side.
    static double dialogMaxWidth(double windowWidth);

    Q_INVOKABLE static bool usesPhoneSheetFor(double windowWidth, double windowHeight, bool forceDialog);
    Q_INVOKABLE static bool phoneSheetIsSideFor(double windowWidth, double windowHeight);
    // The scrim token with its alpha replaced by the form's opacity.
    Q_INVOKABLE static QColor scrimColor(bool isDark, bool phoneSheet);
    Q_INVOKABLE static double sideSheetWidthFor(double windowWidth) { return sideSheetWidth(windowWidth); }
    Q_INVOKABLE static double dialogMaxWidthFor(double windowWidth) { return dialogMaxWidth(windowWidth); }

    // options: { forceDialog: bool }.
    Q_INVOKABLE QObject *show(QQmlComponent *content, QQuickItem *context, bool isDark, const QVariantMap &options = {},
                              const QJSValue &onFinished = QJSValue());

    // The content is a component, or the QML file at contentUrl made with contentProperties.
    // Fails with StateError when context is not shown by a QML engine.
    static AppPopupPresentation *present(QQuickItem *context, bool isDark, bool forceDialog, QVariantMap content,
                                         const QJSValue &onFinished = QJSValue());
    static QCoro::Task<QVariant> showAndWait(QQmlComponent *content, QQuickItem *context, bool isDark,
                                             bool forceDialog = false);
};

} // namespace quorvalin
