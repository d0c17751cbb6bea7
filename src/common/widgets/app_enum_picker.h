#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// Opens the list of a choice (AppEnumPickerField, and the forms that ask directly): an adaptive
// sheet, or the kit dialog when the context already sits in a sheet or dialog. The options show
// in the given order with a check mark on the one equal to `selected`. A pick calls
// selectAction(option), also for the selected one; Cancel, the barrier or a drag away call
// nothing. An empty option list shows nothing.
//   AppEnumPicker.show(item, labelOf, option => ..., current, title, options)
class AppEnumPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString kPresenterUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/common/widgets/AppEnumPickerPresenter.qml");

    explicit AppEnumPicker(QObject *parent = nullptr) : QObject(parent) {}

    // extendUnderBottomSafeArea: a bottom sheet's content runs under the bottom safe area. Gives
    // the panel's presentation (AppPopupPresentation), null when nothing was shown.
    Q_INVOKABLE static QObject *show(QQuickItem *context, const QJSValue &labelOf, const QJSValue &selectAction,
                                 const QJSValue &selected, const QString &title, const QJSValue &options,
                                 bool extendUnderBottomSafeArea = false, bool isDark = false);
};

} // namespace quorvalin
