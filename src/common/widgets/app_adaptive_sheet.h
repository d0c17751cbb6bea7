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

// The sizes a caller may give an adaptive sheet.
struct AppAdaptiveSheetOptions {
    double bottomSheetMainAxisMaxRatio = 0.9;
    double sideSheetMaxWidth = 420;
    double sideSheetMinWidth = 320;
    double sideSheetWidthFactor = 0.46;

    // From QML's options object; missing or non-numeric entries keep their default.
    static AppAdaptiveSheetOptions fromVariantMap(const QVariantMap &map);
    QVariantMap toVariantMap() const;
};

// The presenter of forms and kit panels: a bottom sheet in a portrait window, a right-hand side
// sheet in a landscape one (every ordinary desktop window). The form follows the window while
// the sheet is open, with the same content item.
//   QML: AppAdaptiveSheet.show(component, item, { sideSheetMaxWidth: 480 }, result => ...)
//   C++: auto showing = AppAdaptiveSheet::showAndWait(component, item); QVariant r = co_await showing;
class AppAdaptiveSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    inline static const QString kViewUrl = QStringLiteral("qrc:/qt/qml/Quorvalin/common/widgets/AppAdaptiveSheetPopup.qml");

    explicit AppAdaptiveSheet(QObject *parent = nullptr) : QObject(parent) {}

    // Width of the side sheet: windowWidth × factor, within min(minWidth, upper)..upper where
    // upper = min(windowWidth, maxWidth).
    static double resolveSideSheetWidth(double windowWidth, const AppAdaptiveSheetOptions &options);
    // The height a bottom sheet may use above the keyboard: (window − keyboard) within 0..window.
    static double availableBottomSheetHeight(double windowHeight, double keyboardInset);
    static bool isLandscape(double width, double height) { return width > height; }

    // Whether item's window is landscape, so panels there are side sheets.
    Q_INVOKABLE static bool isSideSheet(QQuickItem *item);
    Q_INVOKABLE static double sideSheetWidth(double windowWidth, const QVariantMap &options);
    Q_INVOKABLE static double bottomSheetMaxHeight(double windowHeight, double keyboardInset, const QVariantMap &options);

    Q_INVOKABLE QObject *show(QQmlComponent *content, QQuickItem *context, const QVariantMap &options = {},
                              const QJSValue &onFinished = QJSValue());

    // Fails with StateError when context is not shown by a QML engine.
    static AppPopupPresentation *present(QQmlComponent *content, QQuickItem *context,
                                         const AppAdaptiveSheetOptions &options = {}, const QJSValue &onFinished = QJSValue());
    static QCoro::Task<QVariant> showAndWait(QQmlComponent *content, QQuickItem *context,
                                             AppAdaptiveSheetOptions options = {});
    // Shows the QML file at contentUrl, whose `session` property is the given object, and takes
    // the session over: it goes with the popup (or with the window when the popup never closes).
    // Fails with StateError for a null session, which is then already deleted.
    static AppPopupPresentation *presentWithSession(QObject *session, const QUrl &contentUrl, QQuickItem *context,
                                                    const AppAdaptiveSheetOptions &options = {});
};

} // namespace quorvalin
