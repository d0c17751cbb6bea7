#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The sign-in page's language control. QML calls the same functions on the singleton.
class LoginConstants : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The languages offered, in menu order.
    Q_INVOKABLE static QStringList languageCodes();
    // What the button shows for the current language: the code in capitals ("tr" gives "TR").
    Q_INVOKABLE static QString languageButtonLabelFor(const QString &languageCode);
    // A language's own name from its text table ("Deutsch"); the bare code when the table has
    // no such language.
    Q_INVOKABLE static QString languageMenuLabelFor(const QString &languageCode);
};

} // namespace quorvalin
