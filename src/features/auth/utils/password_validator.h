#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The rule the sign-up, change-password and new-password forms share. QML calls the same
// function on the singleton.
class PasswordValidator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The least number of UTF-16 code units of a new password.
    static constexpr int kMinimumLength = 6;

    // Exactly equal: letter case and blanks count.
    Q_INVOKABLE static bool confirmationMatches(const QString &confirmation, const QString &password);
};

} // namespace quorvalin
