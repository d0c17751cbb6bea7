#pragma once

#include "platform/urls/url_opener.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace quorvalin {

// Dials a stored contact phone through the platform's phone handler. The only code that opens
// "tel" addresses.
class ContactPhoneDialService {
public:
    // On the desktop's opener.
    static ContactPhoneDialService &instance();

    explicit ContactPhoneDialService(std::shared_ptr<UrlOpener> opener);

    // "tel:" and the E.164 form, for a valid number only.
    static std::optional<QUrl> dialUriForStored(const QString &stored);
    static bool canDial(const QString &stored);
    // True when the phone handler took the address; false when there is none or it failed (the
    // caller shows "contact_phone_dial_unavailable").
    bool launchDialer(const QString &stored) const;

private:
    std::shared_ptr<UrlOpener> m_opener;
};

} // namespace quorvalin
