#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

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

    // Makes the new member's sign-in account and its records together, or neither: the account
    // is made (with the trimmed address) on the secondary instance, which stays signed in as it
    // while `commit(uid)` writes the member record and the global entry in one batch. When that
    // fails the account is deleted through the instance, so that the address stays free, and the
    // commit's failure passes on. Returns the uid. The platform's errors ("email-already-in-use",
    // ...) pass unchanged; the secondary instance is signed out in every case.
    QCoro::Task<QString> createMember(QString email, QString password, std::function<QCoro::Task<void>(QString uid)> commit);
};

} // namespace quorvalin
