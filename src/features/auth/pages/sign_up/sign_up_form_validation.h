#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The sign-up form's field rules: each answers a translation key, or an empty text when the
// field is valid. QML calls the same functions on the singleton.
class SignUpFormValidation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The sign-in page's e-mail rule.
    Q_INVOKABLE static QString validateEmail(const QString &text);
    // Present and at least 6 UTF-16 code units.
    Q_INVOKABLE static QString validatePassword(const QString &text);
    // Present and exactly the password.
    Q_INVOKABLE static QString validatePasswordConfirmation(const QString &password, const QString &confirmation);
};

} // namespace quorvalin
