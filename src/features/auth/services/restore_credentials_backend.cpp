/*
 * Calls the four cloud functions that register a restore credential and sign in with it. Each
 * method builds a request and sends it through callRestoreFunction(), which applies the shared
 * time limit. A begin call yields a challenge id that the matching complete call sends back with
 * the platform's response. Nothing is remembered in between, so the caller carries the id and the
 * origin from one call to the next.
 */
#include "features/auth/services/restore_credentials_backend.h"

#include "core/firebase/firebase_bootstrap.h"
#include "platform/clock/time_limit.h"
#include "platform/cloud/cloud_database.h"
#include "platform/errors/timeout_error.h"

namespace quorvalin {

namespace {

QCoro::Task<CloudMap> callRestoreFunction(QString name, CloudMap data)
{
    // The database is looked up at each call, so the backend object can be made before the cloud
    // is available. The local pointer keeps the database alive until the answer is in.
    std::shared_ptr<CloudDatabase> database = FirebaseBootstrap::requireDatabase();
    auto calling = withTimeLimit(database->call(name, std::move(data)), RestoreCredentialsBackend::kCallTimeLimit);
    std::optional<CloudMap> answer = co_await calling;
    // No value means that the limit of 30000 ms passed first. The name is a by-value parameter
    // because it is still needed here, after the wait.
    if (!answer)
        throw TimeoutError(name);
    co_return std::move(*answer);
}

// The request of both completing functions.
CloudMap completionRequest(const QString &challengeId, const QString &origin, const QString &responseJson)
{
    return {{QStringLiteral("origin"), CloudValue(origin)},
            {QStringLiteral("challengeId"), CloudValue(challengeId)},
            {QStringLiteral("responseJson"), CloudValue(responseJson)}};
}

} // namespace

RestoreCredentialChallenge RestoreCredentialsBackend::challengeFrom(const CloudMap &answer)
{
    const CloudValue *options = answer.find(QStringLiteral("optionsJson"));
    const CloudValue *challenge = answer.find(QStringLiteral("challengeId"));
    // The type is checked before the text is read. An empty text is refused like a missing one, so
    // an answer with a good "challengeId" but an empty "optionsJson" still throws.
    if (!options || !options->isText() || options->toText().isEmpty() || !challenge || !challenge->isText()
        || challenge->toText().isEmpty())
        throw RestoreCredentialsBackendException(RestoreCredentialsBackendException::kInvalidOptions);
    return {challenge->toText(), options->toText()};
}

RestoreCredentialsBackend &RestoreCredentialsBackend::instance()
{
    static RestoreCredentialsBackend backend;
    return backend;
}

QCoro::Task<RestoreCredentialChallenge> RestoreCredentialsBackend::beginRegistration(QString displayName, QString email, QString origin)
{
    CloudMap request;
    request.insert(QStringLiteral("origin"), CloudValue(origin));
    request.insert(QStringLiteral("email"), CloudValue(email));
    // An empty name is left out of the request instead of being sent as an empty text.
    if (!displayName.isEmpty())
        request.insert(QStringLiteral("displayName"), CloudValue(displayName));
    auto calling = callRestoreFunction(QStringLiteral("beginRestoreCredentialRegistration"), std::move(request));
    const CloudMap answer = co_await calling;
    co_return challengeFrom(answer);
}

QCoro::Task<void> RestoreCredentialsBackend::completeRegistration(QString challengeId, QString origin, QString responseJson)
{
    CloudMap request = completionRequest(challengeId, origin, responseJson);
    auto calling = callRestoreFunction(QStringLiteral("completeRestoreCredentialRegistration"), std::move(request));
    // The answer's content is not used: returning without an exception is the sign of success.
    co_await calling;
}

QCoro::Task<RestoreCredentialChallenge> RestoreCredentialsBackend::beginSignIn(QString origin)
{
    CloudMap request;
    // Unlike registration, this request names no account; it carries only the origin.
    request.insert(QStringLiteral("origin"), CloudValue(origin));
    auto calling = callRestoreFunction(QStringLiteral("beginRestoreCredentialSignIn"), std::move(request));
    const CloudMap answer = co_await calling;
    co_return challengeFrom(answer);
}

QCoro::Task<QString> RestoreCredentialsBackend::completeSignIn(QString challengeId, QString origin, QString responseJson)
{
    CloudMap request = completionRequest(challengeId, origin, responseJson);
    auto calling = callRestoreFunction(QStringLiteral("completeRestoreCredentialSignIn"), std::move(request));
    const CloudMap answer = co_await calling;
    const CloudValue *token = answer.find(QStringLiteral("customToken"));
    // Throwing here keeps the caller from trying to sign in with an empty token.
    if (!token || !token->isText() || token->toText().isEmpty())
        throw RestoreCredentialsBackendException(RestoreCredentialsBackendException::kMissingToken);
    co_return token->toText();
}

} // namespace quorvalin
