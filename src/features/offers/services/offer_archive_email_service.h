#pragma once

#include "core/firebase/firestore_path_resolver.h"
#include "features/offers/models/offer.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace quorvalin {

// Sends one offer's PDF to the company's archive addresses when the company's settings allow
// it, and answers whether it went out. The settings, password included, are read and applied by
// the server function "sendOfferArchiveEmail": this device never holds them. Nothing fails
// towards the caller; every failure is one debug line and the answer false, so a later delivery
// of the same offer tries again. One instance per process.
class OfferArchiveEmailService {
public:
    static inline const QString kFetchFailedLine = QStringLiteral("Offer archive email config fetch failed: ");
    static inline const QString kSendFailedLine = QStringLiteral("Offer archive email send failed: ");

    using ScopeResolver = std::function<std::optional<FirestorePathResolver>()>;
    using AccessCheck = std::function<QCoro::Task<void>()>;

    struct Dependencies {
        // Whether the cloud is available (not local-only mode).
        std::function<bool()> isCloudAvailable = {};
        ScopeResolver scope = {};
        AccessCheck requireAccess = {};
        // The interface language, for the subject.
        std::function<QString()> language = {};
    };

    static OfferArchiveEmailService &instance();

    // The cloud flag, the active tenant, the connectivity guard and the current language.
    OfferArchiveEmailService();
    explicit OfferArchiveEmailService(Dependencies dependencies);

    // False at once in local-only mode or without a company. The attachment name is the offer's
    // share file name; the server refuses anything but a plain file name ending ".pdf".
    QCoro::Task<bool> sendArchiveEmailIfConfigured(Offer offer, QByteArray pdf, QString attachmentName) const;

private:
    Dependencies m_dependencies;
};

} // namespace quorvalin
