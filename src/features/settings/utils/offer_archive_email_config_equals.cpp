/*
 * Returns true only when every compared pair of values matches, stopping at the first difference;
 * a field added to the configuration counts as a change only once it is compared here too.
 */
#include "features/settings/utils/offer_archive_email_config_equals.h"

namespace quorvalin {

bool offerArchiveEmailConfigEquals(const OfferArchiveEmailConfig &a, const OfferArchiveEmailConfig &b)
{
    return a.enabled() == b.enabled() && a.smtpHost() == b.smtpHost() && a.smtpPort() == b.smtpPort()
        && a.smtpUsername() == b.smtpUsername() && a.smtpPassword() == b.smtpPassword() && a.fromEmail() == b.fromEmail()
        && a.useSsl() == b.useSsl() && a.ignoreBadCertificate() == b.ignoreBadCertificate()
        && a.recipientEmails() == b.recipientEmails();
}

} // namespace quorvalin
