#pragma once

#include "features/offers/server/offer_archive_email_server_function.h"

#include <QString>

namespace quorvalin {

class CloudServerModule;

// The server side of offers in one registration: the access rules of offers, discount requests,
// the company profile and the archive e-mail settings, the function "sendOfferArchiveEmail", and
// the archive settings' "smtpPassword" as a sealed secret field.
namespace OfferServerSide {

inline const QString kArchiveConfigPattern = QStringLiteral("companies/{companyId}/offer_archive_config/{doc}");
inline const QString kArchivePasswordField = QStringLiteral("smtpPassword");

// transports: how the archive e-mail reaches its server (tests trust their own CA there).
void registerIn(CloudServerModule &module, const QString &rootUserEmail,
                OfferArchiveEmailServerFunction::TransportFactory transports = {});

} // namespace OfferServerSide

} // namespace quorvalin
