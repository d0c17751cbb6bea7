/*
 * Asks a server function to mail one offer's PDF and reduces the outcome to true or false. Control
 * passes the cloud flag, the access check and the company scope before the request is built, and
 * any of them can end the attempt early. Failures of the check or the scope are logged with the
 * fetch line, a failed call with the send line. Once the server has answered, the step it names
 * picks the line.
 */
#include "features/offers/services/offer_archive_email_service.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/firebase/firestore_scope.h"
#include "core/utils/call_stack_trace.h"
#include "core/utils/translation_language.h"
#include "features/offers/server/offer_archive_email_server_function.h"
#include "platform/cloud/cloud_database.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

namespace ArchiveCall = OfferArchiveEmailServerFunction;

void logArchiveFailure(const QString &line, const QString &error)
{
    qDebug().noquote() << line + error + QLatin1Char('\n') + callStackTrace();
}

} // namespace

OfferArchiveEmailService &OfferArchiveEmailService::instance()
{
    // Built on the first call and kept until the process ends, which also covers sends still
    // waiting for an answer.
    static OfferArchiveEmailService service;
    return service;
}

OfferArchiveEmailService::OfferArchiveEmailService()
    : OfferArchiveEmailService(Dependencies{&FirebaseBootstrap::isCloudAvailable, &FirestoreScope::tryActive,
                                            &FirebaseConnectivityGuard::requireAccess, &TranslationLanguage::current})
{
}

OfferArchiveEmailService::OfferArchiveEmailService(Dependencies dependencies) : m_dependencies(std::move(dependencies)) {}

// The dependencies are read again after the first wait, so the service must outlive the task. The
// arguments are taken by value, so the coroutine frame owns them however long the call takes.
QCoro::Task<bool> OfferArchiveEmailService::sendArchiveEmailIfConfigured(Offer offer, QByteArray pdf, QString attachmentName) const
{
    if (!m_dependencies.isCloudAvailable())
        co_return false;
    // The settings are read where the guard and the scope say the cloud can be reached.
    auto passing = attempt(m_dependencies.requireAccess());
    const Attempt<void> passed = co_await passing;
    if (passed.failure) {
        logArchiveFailure(kFetchFailedLine, failureText(passed.failure));
        co_return false;
    }
    std::optional<FirestorePathResolver> scope;
    try {
        scope = m_dependencies.scope();
    } catch (const std::exception &error) {
        // The cloud went away since the flag was read: no settings can be read.
        logArchiveFailure(kFetchFailedLine, QString::fromUtf8(error.what()));
        co_return false;
    }
    // No company is an ordinary state, not a failure, so it leaves no log line; neither does
    // local-only mode above.
    if (!scope)
        co_return false;
    CloudMap request{
        {ArchiveCall::kProductIdKey, scope->productId()}, {ArchiveCall::kOfferIdKey, offer.id()},
        {ArchiveCall::kAttachmentNameKey, attachmentName}, {ArchiveCall::kPdfKey, pdf},
        {ArchiveCall::kLanguageKey, m_dependencies.language()},
    };
    auto calling = attempt(scope->database()->call(ArchiveCall::kName, std::move(request)));
    const Attempt<CloudMap> answered = co_await calling;
    if (answered.failure) {
        logArchiveFailure(kSendFailedLine, failureText(answered.failure));
        co_return false;
    }
    // The value may be read only here, after the failure check has returned for a call without an
    // answer.
    const CloudMap &answer = *answered.value;
    if (answer.value(ArchiveCall::kSentKey).toBool())
        co_return true;
    const QString step = answer.value(ArchiveCall::kFailedStepKey).toText();
    const QString error = answer.value(ArchiveCall::kErrorKey).toText();
    // A step that matches neither name leaves no log line, and the answer is still false.
    if (step == ArchiveCall::kFetchStep)
        logArchiveFailure(kFetchFailedLine, error);
    else if (step == ArchiveCall::kSendStep)
        logArchiveFailure(kSendFailedLine, error);
    co_return false;
}

} // namespace quorvalin
