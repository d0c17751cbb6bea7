/*
 * Reads the archive e-mail settings from a cloud map, writes them back under the same keys, and
 * decides whether they are complete enough to send with. Texts and flags of a wrong type throw,
 * while the port and the recipient list fall back or skip what they cannot use. Out-of-range ports
 * are kept on reading, which leaves canSend as the one place that refuses them.
 */
#include "features/offers/models/offer_archive_email_config.h"

#include "platform/cloud/cloud_value.h"
#include "platform/errors/type_error.h"

#include <cmath>
#include <limits>
#include <optional>

namespace quorvalin {

namespace {

// Shared by fromFirestore and toFirestore, so a key renamed here changes for both, and values
// stored under the old name then read as missing.
const QString kArchiveEnabled = QStringLiteral("enabled");
const QString kArchiveSmtpHost = QStringLiteral("smtpHost");
const QString kArchiveSmtpPort = QStringLiteral("smtpPort");
const QString kArchiveSmtpUsername = QStringLiteral("smtpUsername");
const QString kArchiveSmtpPassword = QStringLiteral("smtpPassword");
const QString kArchiveFromEmail = QStringLiteral("fromEmail");
const QString kArchiveUseSsl = QStringLiteral("useSsl");
const QString kArchiveIgnoreBadCertificate = QStringLiteral("ignoreBadCertificate");
const QString kArchiveRecipientEmails = QStringLiteral("recipientEmails");

// The stored value, or nothing for a missing key or null.
const CloudValue *archiveConfigValue(const CloudMap &data, const QString &key)
{
    const CloudValue *value = data.find(key);
    return value && !value->isNull() ? value : nullptr;
}

// Returned untrimmed; fromFirestore decides per setting whether blanks are dropped.
QString archiveConfigText(const CloudMap &data, const QString &key)
{
    const CloudValue *value = archiveConfigValue(data, key);
    if (!value)
        return {};
    if (!value->isText())
        throw TypeError(QStringLiteral("Archive e-mail setting \"%1\" is not a text").arg(key));
    return value->toText();
}

bool archiveConfigFlag(const CloudMap &data, const QString &key)
{
    const CloudValue *value = archiveConfigValue(data, key);
    if (!value)
        return false;
    if (!value->isBool())
        throw TypeError(QStringLiteral("Archive e-mail setting \"%1\" is not a boolean").arg(key));
    return value->toBool();
}

// A decimal integer with an optional sign and blanks around it; nothing otherwise.
std::optional<std::int64_t> archiveConfigDecimal(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        // A sign counts only in first place and with something after it, so "+" alone is refused,
        // as are "5-87", "587.0" and "58 7".
        const bool sign = i == 0 && (c == QLatin1Char('+') || c == QLatin1Char('-')) && trimmed.size() > 1;
        if (!sign && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    }
    // The loop has checked the characters, so what can still fail is the size: twenty nines do not
    // fit 64 bits and give nothing.
    bool ok = false;
    const qlonglong parsed = trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return std::int64_t(parsed);
}

// Takes the port as an integer, a double or a text. What cannot be read as a number gives the
// default, but a readable number outside the port range is passed on.
std::int64_t archiveConfigPort(const CloudMap &data)
{
    const CloudValue *value = archiveConfigValue(data, kArchiveSmtpPort);
    if (value && value->isInteger())
        return value->toInteger();
    if (value && value->isDouble()) {
        const double number = value->toDouble();
        // NaN and the infinities have no integer value, so they count as unreadable.
        if (!std::isfinite(number))
            return OfferArchiveEmailConfig::kDefaultSmtpPort;
        // Far outside any port: kept outside, so that canSend refuses it.
        constexpr double kLimit = 9.0e18;
        // Converting a double outside the 64-bit range is undefined, so such values are replaced
        // before the cast. The limit lies a little below 2^63, about 9.22e18.
        if (std::fabs(number) >= kLimit)
            return number < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        // The fraction is dropped toward zero: 587.9 gives 587, and 0.5 gives 0, which canSend
        // refuses.
        return std::int64_t(std::trunc(number));
    }
    // A missing value or another type becomes an empty text and so the default. " 587 " gives 587,
    // "abc" the default, and "-1" stays -1.
    const QString text = value && value->isText() ? value->toText() : QString();
    return archiveConfigDecimal(text).value_or(OfferArchiveEmailConfig::kDefaultSmtpPort);
}

QStringList archiveConfigRecipients(const CloudMap &data)
{
    QStringList recipients;
    const CloudValue *value = archiveConfigValue(data, kArchiveRecipientEmails);
    // Anything but an array reads as no recipients instead of throwing, and canSend is then false.
    if (!value || !value->isArray())
        return recipients;
    // Entries that are not texts or are blank are dropped one by one; the rest keep their order,
    // and duplicates stay.
    for (const CloudValue &entry : value->toArray()) {
        if (!entry.isText())
            continue;
        const QString address = entry.toText().trimmed();
        if (!address.isEmpty())
            recipients.append(address);
    }
    return recipients;
}

} // namespace

OfferArchiveEmailConfig OfferArchiveEmailConfig::fromFirestore(const CloudMap &data)
{
    Fields fields;
    fields.enabled = archiveConfigFlag(data, kArchiveEnabled);
    fields.smtpHost = archiveConfigText(data, kArchiveSmtpHost).trimmed();
    fields.smtpPort = archiveConfigPort(data);
    fields.smtpUsername = archiveConfigText(data, kArchiveSmtpUsername).trimmed();
    // The one text taken as stored, since blanks at the ends can belong to a password; trimming it
    // would change the credential.
    fields.smtpPassword = archiveConfigText(data, kArchiveSmtpPassword);
    fields.fromEmail = archiveConfigText(data, kArchiveFromEmail).trimmed();
    fields.useSsl = archiveConfigFlag(data, kArchiveUseSsl);
    fields.ignoreBadCertificate = archiveConfigFlag(data, kArchiveIgnoreBadCertificate);
    fields.recipientEmails = archiveConfigRecipients(data);
    return OfferArchiveEmailConfig(std::move(fields));
}

CloudMap OfferArchiveEmailConfig::toFirestore() const
{
    CloudArray recipients;
    recipients.reserve(size_t(m_fields.recipientEmails.size()));
    for (const QString &address : m_fields.recipientEmails)
        recipients.emplace_back(address);
    // Every key is written, empty texts and false flags included, so the map spells out the whole
    // configuration.
    return {
        {kArchiveEnabled, m_fields.enabled},
        {kArchiveSmtpHost, m_fields.smtpHost},
        {kArchiveSmtpPort, m_fields.smtpPort},
        {kArchiveSmtpUsername, m_fields.smtpUsername},
        {kArchiveSmtpPassword, m_fields.smtpPassword},
        {kArchiveFromEmail, m_fields.fromEmail},
        {kArchiveUseSsl, m_fields.useSsl},
        {kArchiveIgnoreBadCertificate, m_fields.ignoreBadCertificate},
        {kArchiveRecipientEmails, CloudValue(std::move(recipients))},
    };
}

bool OfferArchiveEmailConfig::canSend() const
{
    // Texts are tested only for being present. The port must be 1 to 65535, which shuts out 0,
    // negatives and the extremes archiveConfigPort passes on. The two certificate and SSL flags
    // play no part.
    return m_fields.enabled && !m_fields.smtpHost.isEmpty() && !m_fields.smtpUsername.isEmpty() && !m_fields.smtpPassword.isEmpty()
           && !m_fields.fromEmail.isEmpty() && !m_fields.recipientEmails.isEmpty() && m_fields.smtpPort > 0 && m_fields.smtpPort < 65536;
}

} // namespace quorvalin
