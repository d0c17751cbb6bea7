/*
 * Answers a server function call that mails an offer's PDF using the company's stored archive
 * e-mail settings. The call passes through fixed stages: sign-in, request checks, the caller's
 * membership, the right to view the offer, the settings, and the send. Failures up to reading the
 * offer are thrown as exceptions; from the settings read on, the handled failures come back as a
 * result map with the failed step and its text. Missing or incomplete settings are no failure and
 * answer just that nothing was sent. The mail transport comes from a factory that the registration
 * can replace.
 */
#include "features/offers/server/offer_archive_email_server_function.h"

#include "core/firebase/firestore_path_resolver.h"
#include "features/auth/server/company_member_standing.h"
#include "features/offers/models/offer_archive_email_config.h"
#include "features/offers/server/offer_rule_standing.h"
#include "features/offers/services/offer_archive_email_message.h"
#include "platform/cloud/cloud_database.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/cloud/server/cloud_server_module.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/mail/smtp_mail_transport.h"

#include <exception>
#include <utility>

namespace quorvalin {

namespace {

namespace ArchiveFn = OfferArchiveEmailServerFunction;

struct ArchiveRequest {
    QString productId;
    QString offerId;
    QString attachmentName;
    // Stays empty when the call holds no PDF or holds it as something other than bytes;
    // readArchiveRequest refuses both alike.
    QByteArray pdf;
    // Not checked on reading: a missing language arrives as empty text at the template lookups.
    QString language;
};

QString archiveRequestText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && value->isText() ? value->toText() : QString();
}

// Collects the fields first and then validates them, throwing on the first one that fails. It
// needs no database, so a malformed call ends before anything is read.
ArchiveRequest readArchiveRequest(const CloudMap &data)
{
    ArchiveRequest request;
    request.productId = archiveRequestText(data, ArchiveFn::kProductIdKey);
    request.offerId = archiveRequestText(data, ArchiveFn::kOfferIdKey);
    request.attachmentName = archiveRequestText(data, ArchiveFn::kAttachmentNameKey);
    request.language = archiveRequestText(data, ArchiveFn::kLanguageKey);
    const CloudValue *pdf = data.find(ArchiveFn::kPdfKey);
    if (pdf && pdf->isBytes())
        request.pdf = pdf->toBytes();
    // Both ids become parts of document paths, so they are checked before a path is built from
    // them.
    if (!OfferRuleStanding::isSegment(request.productId) || !OfferRuleStanding::isSegment(request.offerId))
        throw CloudException::invalidArgument(QStringLiteral("the request names no product and offer"));
    if (!OfferArchiveEmailMessage::isPlainPdfFileName(request.attachmentName))
        throw CloudException::invalidArgument(QStringLiteral("the attachment name is not a plain PDF file name"));
    if (request.pdf.isEmpty())
        throw CloudException::invalidArgument(QStringLiteral("the request holds no PDF"));
    return request;
}

// True only for a stored false. A missing flag or one of another type does not count as switched
// off, so a record without isActive is treated as active.
bool archiveFlagIsFalse(const CloudDocumentSnapshot &document, const QString &key)
{
    const CloudValue *value = document.data.find(key);
    return value && value->isBool() && !value->toBool();
}

// The offer's number (its id when it has none) and customer, as the offer reader takes them.
struct ArchivedOffer {
    QString number;
    QString customerTitle;
};

ArchivedOffer readArchivedOffer(const CloudDocumentSnapshot &offer)
{
    const CloudValue *number = offer.data.find(QStringLiteral("offerNumber"));
    const CloudValue *customer = offer.data.find(QStringLiteral("customerTitle"));
    // A missing number is allowed and replaced by the document id, but a number that is present
    // and not text, null included, is refused. The customer title has no substitute and must be
    // text.
    if ((number && !number->isText()) || !customer || !customer->isText())
        throw CloudException::failedPrecondition(QStringLiteral("the offer cannot be read"));
    return {number ? number->toText() : offer.id, customer->toText()};
}

// A failure's text with the password taken out, should any layer ever repeat it.
QString archiveErrorText(const std::exception_ptr &failure, const QString &password)
{
    QString text = failureText(failure);
    // A blank password is skipped because replacing empty text would put the stars before every
    // character, and replacing a space would garble the message. With password pw1, "login pw1
    // refused" becomes "login *** refused".
    if (!password.trimmed().isEmpty())
        text.replace(password, QStringLiteral("***"));
    return text;
}

// The failed step is what tells this answer from the plain "not sent" of a company without usable
// settings, which carries neither step nor error.
CloudMap archiveFailure(const QString &step, const QString &error)
{
    return {{ArchiveFn::kSentKey, false}, {ArchiveFn::kFailedStepKey, step}, {ArchiveFn::kErrorKey, error}};
}

// The member the caller is: its company from its global user, its record there; refused unless
// both exist and neither is switched off.
struct ArchiveCaller {
    QString uid;
    QString companyId;
    AppUser member;
};

// The parameters are taken by value because the coroutine suspends at its reads, and references to
// the caller's arguments could dangle by then.
QCoro::Task<ArchiveCaller> readArchiveCaller(std::shared_ptr<CloudDatabase> database, QString uid, QString productId)
{
    // The company is not known yet, so this resolver has an empty company id and serves only to
    // find the global user document.
    const FirestorePathResolver global(database, QString(), productId);
    auto readingGlobal = database->get(global.globalUserDocument(uid));
    const CloudDocumentSnapshot globalUser = co_await readingGlobal;
    const QString companyId = globalUser.exists ? archiveRequestText(globalUser.data, QStringLiteral("companyId")).trimmed() : QString();
    // A missing global user leaves companyId empty and is refused here too. The id is checked as a
    // path segment because the member path below is built from it.
    if (companyId.isEmpty() || !OfferRuleStanding::isSegment(companyId) || archiveFlagIsFalse(globalUser, QStringLiteral("isActive")))
        throw CloudException::permissionDenied(QStringLiteral("the caller is no member of a company"));
    auto readingMember = database->get(CompanyMemberStanding::memberPath(companyId, uid));
    const CloudDocumentSnapshot memberRecord = co_await readingMember;
    // A record that does not exist and one that cannot be decoded both leave member empty and are
    // refused the same way.
    std::optional<AppUser> member = memberRecord.exists ? CompanyMemberStanding::decode(memberRecord.data, uid) : std::nullopt;
    if (!member || archiveFlagIsFalse(memberRecord, QStringLiteral("isActive")))
        throw CloudException::permissionDenied(QStringLiteral("the caller is no active member of the company"));
    co_return ArchiveCaller{uid, companyId, *member};
}

QCoro::Task<CloudMap> sendArchiveEmail(CloudFunctionCall call, QString rootUserEmail, ArchiveFn::TransportFactory transports)
{
    if (!call.caller.uid || call.caller.uid->isEmpty())
        throw CloudException::unauthenticated(QStringLiteral("sending the archive e-mail needs a sign-in"));
    const ArchiveRequest request = readArchiveRequest(call.data);
    const std::shared_ptr<CloudDatabase> database = call.database;
    auto identifying = readArchiveCaller(database, *call.caller.uid, request.productId);
    const ArchiveCaller caller = co_await identifying;
    // Company and product are both known now; the company comes from the caller's global user and
    // not from the call, so the caller cannot choose another one.
    const FirestorePathResolver paths(database, caller.companyId, request.productId);

    auto readingOffer = database->get(paths.offersCollection() + QLatin1Char('/') + request.offerId);
    const CloudDocumentSnapshot offerDocument = co_await readingOffer;
    if (!offerDocument.exists)
        throw CloudException::notFound(QStringLiteral("the offer does not exist"));
    // The viewing right is settled before the settings are read, so a caller without it gets no
    // answer about them.
    if (!OfferRuleStanding::viewsOffer(caller.member, caller.uid, offerDocument.data, rootUserEmail))
        throw CloudException::permissionDenied(QStringLiteral("the caller may not view the offer"));
    const ArchivedOffer offer = readArchivedOffer(offerDocument);

    // Wrapping the read in attempt turns its failure into a value, which is answered as a failed
    // fetch step. The offer read above is not wrapped, so its failure leaves as an exception.
    auto readingConfig = attempt(database->get(paths.offerArchiveEmailConfigDocument()));
    const Attempt<CloudDocumentSnapshot> configRead = co_await readingConfig;
    // No settings have been read at this point, so there is no password to take out of the text.
    if (configRead.failure)
        co_return archiveFailure(ArchiveFn::kFetchStep, archiveErrorText(configRead.failure, {}));
    if (!configRead.value->exists || configRead.value->data.isEmpty())
        co_return CloudMap{{ArchiveFn::kSentKey, false}};
    OfferArchiveEmailConfig config;
    std::exception_ptr unreadable;
    try {
        config = OfferArchiveEmailConfig::fromFirestore(configRead.value->data);
    } catch (const std::exception &) {
        // Answered below: a type error names the field, never its value.
        unreadable = std::current_exception();
    }
    if (unreadable)
        co_return archiveFailure(ArchiveFn::kFetchStep, archiveErrorText(unreadable, {}));
    if (!config.canSend())
        co_return CloudMap{{ArchiveFn::kSentKey, false}};

    // The language picks the two templates; the number goes into subject and body, the customer
    // title only into the body.
    const MailMessage message = OfferArchiveEmailMessage::build(
        config, OfferArchiveEmailMessage::subject(OfferArchiveEmailMessage::subjectTemplate(request.language), offer.number),
        OfferArchiveEmailMessage::body(OfferArchiveEmailMessage::bodyTemplate(request.language), offer.number, offer.customerTitle),
        request.attachmentName, request.pdf);
    std::exception_ptr refused;
    try {
        // Validating before the transport is made means that a refused message opens no
        // connection, yet it is reported under the same step as a failed send.
        message.validate();
    } catch (const std::exception &) {
        // Answered below as a failed send.
        refused = std::current_exception();
    }
    if (refused)
        co_return archiveFailure(ArchiveFn::kSendStep, archiveErrorText(refused, config.smtpPassword()));
    // Held in a local so that the transport lives until the awaited send has finished.
    const std::shared_ptr<MailTransport> transport = transports(OfferArchiveEmailMessage::smtpSettings(config));
    auto sending = attempt(transport->send(message));
    const Attempt<void> sent = co_await sending;
    if (sent.failure)
        co_return archiveFailure(ArchiveFn::kSendStep, archiveErrorText(sent.failure, config.smtpPassword()));
    co_return CloudMap{{ArchiveFn::kSentKey, true}};
}

} // namespace

void OfferArchiveEmailServerFunction::registerIn(CloudServerModule &module, const QString &rootUserEmail, TransportFactory transports)
{
    // An empty factory means real SMTP. The factory runs once per send, with the settings just
    // read, so changed settings apply to the next call.
    if (!transports)
        transports = [](const SmtpSettings &settings) { return std::make_shared<SmtpMailTransport>(settings); };
    // The captured values are passed as by-value parameters, so the coroutine owns its copies and
    // does not depend on this lambda while suspended.
    module.addFunction(kName, [rootUserEmail, transports](CloudFunctionCall call) {
        return sendArchiveEmail(std::move(call), rootUserEmail, transports);
    });
}

} // namespace quorvalin
