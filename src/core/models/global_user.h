#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>

#include <optional>

namespace quorvalin {

// The one record outside every company that maps a sign-in account to its company
// (global_users/{uid}). Immutable; the document id is the account's uid and is not stored as a
// field. "updatedAt" belongs to the repository that saves the record and is neither read nor
// written here.
class GlobalUser {
public:
    static inline const QString kDefaultProductId = QStringLiteral("modular_tank");

    GlobalUser(QString id, QString companyId, QString email, QString productId = kDefaultProductId, bool isActive = true,
               bool emailVerificationRequired = false);

    // Missing and null fields take their defaults; a field of another type fails with TypeError.
    static GlobalUser fromFirestore(const QString &id, const CloudMap &data);
    // "companyId", "email", "productId", "isActive" always, "emailVerificationRequired" only when
    // true: writers merge, so a stored true survives a save of a record whose flag is false.
    CloudMap toFirestore() const;

    GlobalUser copyWith(std::optional<bool> emailVerificationRequired = std::nullopt) const;

    const QString &id() const { return m_id; }
    const QString &companyId() const { return m_companyId; }
    const QString &email() const { return m_email; }
    const QString &productId() const { return m_productId; }
    bool isActive() const { return m_isActive; }
    bool emailVerificationRequired() const { return m_emailVerificationRequired; }

private:
    QString m_id;
    QString m_companyId;
    QString m_email;
    QString m_productId;
    bool m_isActive;
    bool m_emailVerificationRequired;
};

} // namespace quorvalin
