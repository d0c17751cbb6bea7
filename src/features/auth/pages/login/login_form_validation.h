#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The sign-in form's field rules: each answers a translation key, or an empty text when the
// field is valid. The sign-up and reset forms share the e-mail rule. QML calls the same
// functions on the singleton.
class LoginFormValidation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Trimmed first: blank gives "login_email_required", a malformed address "invalid_email".
    Q_INVOKABLE static QString validateEmail(const QString &text);
    // Only presence: the sign-in service judges the password itself.
    Q_INVOKABLE static QString validatePassword(const QString &text);
};

} // namespace quorvalin
