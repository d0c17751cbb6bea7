#pragma once

#include "platform/urls/url_opener.h"

#include <QString>

#include <memory>

namespace quorvalin {

// Opens web pages outside the application: any http(s) address, and the maker's support page
// and legal texts from the deployment's addresses. Nothing but web pages goes through it (the
// phone handler is ContactPhoneDialService's).
class ExternalUrlLauncherService {
public:
    static inline const QString kSupportPath = QStringLiteral("/quorvalin/support.html");
    static inline const QString kPrivacyPolicyPath = QStringLiteral("/quorvalin/privacy_policy.html");
    static inline const QString kTermsOfUsePath = QStringLiteral("/quorvalin/terms_of_use.html");

    // On the desktop's opener.
    static ExternalUrlLauncherService &instance();

    explicit ExternalUrlLauncherService(std::shared_ptr<UrlOpener> opener);

    // False when the text is no absolute http(s) address with a host, the opener cannot take it,
    // or opening fails; otherwise the opener's answer.
    bool open(const QString &address, UrlLaunchMode mode = UrlLaunchMode::ExternalApplication) const;
    bool openSupport() const;
    bool openPrivacyPolicy() const;
    bool openTermsOfUse() const;

    // The page's address on a base address of the deployment settings.
    static QString pageAddress(const QString &baseAddress, const QString &path);

private:
    std::shared_ptr<UrlOpener> m_opener;
};

} // namespace quorvalin
