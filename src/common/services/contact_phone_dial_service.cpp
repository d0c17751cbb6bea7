/*
 * Turns stored phone text into a "tel" address and passes it to the opener given at construction.
 * canDial and launchDialer share dialUriForStored, so they accept the same numbers. canDial judges
 * only the number; whether a handler exists shows up in launchDialer.
 */
#include "common/services/contact_phone_dial_service.h"

#include "common/utils/contact_phone_number.h"
#include "platform/urls/desktop_url_opener.h"

#include <QDebug>

#include <exception>
#include <utility>

namespace quorvalin {

ContactPhoneDialService &ContactPhoneDialService::instance()
{
    static ContactPhoneDialService service(std::make_shared<DesktopUrlOpener>());
    return service;
}

ContactPhoneDialService::ContactPhoneDialService(std::shared_ptr<UrlOpener> opener) : m_opener(std::move(opener)) {}

std::optional<QUrl> ContactPhoneDialService::dialUriForStored(const QString &stored)
{
    const std::optional<ParsedContactPhone> parsed = ContactPhoneNumber::tryParseStored(stored.trimmed());
    // Parsing and validity are separate tests: text that can be split into a number may still be
    // refused here.
    if (!parsed || !ContactPhoneNumber::isValid(*parsed))
        return std::nullopt;
    QUrl address;
    address.setScheme(QStringLiteral("tel"));
    address.setPath(ContactPhoneNumber::toE164(*parsed));
    return address;
}

bool ContactPhoneDialService::canDial(const QString &stored)
{
    return dialUriForStored(stored).has_value();
}

bool ContactPhoneDialService::launchDialer(const QString &stored) const
{
    const std::optional<QUrl> address = dialUriForStored(stored);
    if (!address)
        return false;
    // Both opener calls are inside the try, so a std::exception from the query or from the launch
    // ends as false.
    try {
        if (!m_opener->canOpen(*address))
            return false;
        return m_opener->open(*address, UrlLaunchMode::PlatformDefault);
    } catch (const std::exception &error) {
        // Reported to the caller as not dialled.
        qDebug().noquote() << QStringLiteral("Dialling failed: ") + QString::fromUtf8(error.what());
        return false;
    }
}

} // namespace quorvalin
