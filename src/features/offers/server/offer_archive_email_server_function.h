#pragma once

#include "platform/cloud/cloud_map.h"
#include "platform/cloud/server/cloud_function_registry.h"
#include "platform/mail/mail_transport.h"
#include "platform/mail/smtp_settings.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace quorvalin {

class CloudServerModule;

// The callable function "sendOfferArchiveEmail": mails one offer's PDF to the company's archive
// addresses with the company's SMTP settings, which it reads with administrator rights, so that
// the password never reaches a device that only sends offers.
//
// Request: {"productId", "offerId", "attachmentName" (a plain file name ending ".pdf"), "pdf"
// (bytes, not empty), "language" (of the subject; optional, "en" when the table lacks it)}. The
// company is the one the caller's global user names. Fails with "unauthenticated" without a
// sign-in, "invalid-argument" for a bad request, "permission-denied" for a caller who is no
// active member or may not view the offer, "not-found" for a missing offer and
// "failed-precondition" for one whose number or customer cannot be read.
//
// Answer: {"sent": true} once the mail was handed over; {"sent": false} when there are no
// settings or they cannot send; {"sent": false, "failedStep": "fetch" | "send", "error": text}
// when reading the settings or sending failed. The error text never holds the password.
namespace OfferArchiveEmailServerFunction {

inline const QString kName = QStringLiteral("sendOfferArchiveEmail");
inline const QString kProductIdKey = QStringLiteral("productId");
inline const QString kOfferIdKey = QStringLiteral("offerId");
inline const QString kAttachmentNameKey = QStringLiteral("attachmentName");
inline const QString kPdfKey = QStringLiteral("pdf");
inline const QString kLanguageKey = QStringLiteral("language");
inline const QString kSentKey = QStringLiteral("sent");
inline const QString kFailedStepKey = QStringLiteral("failedStep");
inline const QString kErrorKey = QStringLiteral("error");
inline const QString kFetchStep = QStringLiteral("fetch");
inline const QString kSendStep = QStringLiteral("send");

// Makes the transport of one send; the default is an SmtpMailTransport of the settings.
using TransportFactory = std::function<std::shared_ptr<MailTransport>(const SmtpSettings &)>;

void registerIn(CloudServerModule &module, const QString &rootUserEmail, TransportFactory transports = {});

} // namespace OfferArchiveEmailServerFunction

} // namespace quorvalin
