#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace quorvalin {

// Opens the searchable country list of ContactPhoneField in an adaptive sheet. A picked country
// goes to selectAction before the sheet closes; Cancel and the barrier pick nothing. show gives
// the sheet's presentation (AppPopupPresentation).
class ContactPhoneCountryPicker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString kPresenterUrl =
        QStringLiteral("qrc:/qt/qml/Quorvalin/common/app_input/ContactPhoneCountryPickerPresenter.qml");

    explicit ContactPhoneCountryPicker(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE static QObject *show(QQuickItem *context, bool isDark, const QJSValue &selectAction, const QString &selected);
};

} // namespace quorvalin
