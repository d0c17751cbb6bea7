#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>

namespace quorvalin {

class UserProvisioningUnavailableException : public std::exception {
public:
    const char *what() const noexcept override { return "UserProvisioningUnavailableException"; }
};

class UserProvisioningFailedException : public std::exception {
public:
    const char *what() const noexcept override { return "UserProvisioningFailedException"; }
};

// Creates the sign-in account of a new company member on a second app instance, so that the
// administrator's own sign-in on the default instance is left alone.
class UserProvisioningService {
public:
    static inline const QString kSecondaryAppName = QStringLiteral("QuorvalinUserProvisioning");

    static UserProvisioningService &instance();

    // The new account's uid. The platform's errors ("email-already-in-use", ...) pass unchanged;
    // the secondary instance is signed out in every case.
    QCoro::Task<QString> createAuthAccount(QString email, QString password);
};

} // namespace quorvalin
