#pragma once

#include "platform/cloud/cloud_map.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <stdexcept>

namespace quorvalin {

class RestoreCredentialsBackendException : public std::runtime_error {
public:
    static inline const QString kInvalidOptions = QStringLiteral("Invalid restore credential options response");
    static inline const QString kMissingToken = QStringLiteral("customToken missing from restore sign-in response");

    explicit RestoreCredentialsBackendException(const QString &message)
        : std::runtime_error(("RestoreCredentialsBackendException: " + message).toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// A challenge of the restore-credential functions.
struct RestoreCredentialChallenge {
    QString challengeId;
    QString optionsJson;
};

// The four callable functions behind restore-credential registration and sign-in. The option
// and response texts are passed through unchanged.
class RestoreCredentialsBackend {
public:
    static constexpr std::chrono::milliseconds kCallTimeLimit{30000};
    static inline const QString kRegion = QStringLiteral("europe-west1");

    virtual ~RestoreCredentialsBackend() = default;
    static RestoreCredentialsBackend &instance();

    // The challenge of a begin answer; RestoreCredentialsBackendException(kInvalidOptions) when
    // it lacks a non-empty "challengeId" or "optionsJson" text.
    static RestoreCredentialChallenge challengeFrom(const CloudMap &answer);

    virtual QCoro::Task<RestoreCredentialChallenge> beginRegistration(QString displayName, QString email, QString origin);
    virtual QCoro::Task<void> completeRegistration(QString challengeId, QString origin, QString responseJson);
    virtual QCoro::Task<RestoreCredentialChallenge> beginSignIn(QString origin);
    // The custom token to sign in with.
    virtual QCoro::Task<QString> completeSignIn(QString challengeId, QString origin, QString responseJson);
};

} // namespace quorvalin
