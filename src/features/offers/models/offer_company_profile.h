#pragma once

#include "platform/cloud/cloud_map.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quorvalin {

// The company details and the two logos printed in the header of every offer PDF: one cloud
// document per company. The six texts are never absent; the empty profile (six empty texts, no
// logos) stands for a company that has saved nothing yet. Logos are standard Base64 of JPEG bytes.
class OfferCompanyProfile {
public:
    // Every field, in declaration order.
    struct Fields {
        QString companyName;
        QString address;
        QString phone;
        QString contactLine;
        QString taxOfficeInfo;
        QString jurisdictionCity;
        std::optional<QString> leftLogoBase64;
        std::optional<QString> rightLogoBase64;

        bool operator==(const Fields &other) const = default;
    };

    OfferCompanyProfile() = default;
    explicit OfferCompanyProfile(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }
    const QString &companyName() const { return m_fields.companyName; }
    const QString &address() const { return m_fields.address; }
    const QString &phone() const { return m_fields.phone; }
    const QString &contactLine() const { return m_fields.contactLine; }
    const QString &taxOfficeInfo() const { return m_fields.taxOfficeInfo; }
    const QString &jurisdictionCity() const { return m_fields.jurisdictionCity; }
    const std::optional<QString> &leftLogoBase64() const { return m_fields.leftLogoBase64; }
    const std::optional<QString> &rightLogoBase64() const { return m_fields.rightLogoBase64; }

    // Each text trimmed (missing or null: empty); a logo is absent when its trimmed text is
    // empty. A value of another type than text fails with TypeError.
    static OfferCompanyProfile fromFirestore(const CloudMap &data);
    // The six texts always; each logo only when present and not empty. "updatedAt" is the
    // saving service's.
    CloudMap toFirestore() const;

    static const QStringList &logoKeys();

private:
    Fields m_fields;
};

// All eight fields equal (an absent logo equals only an absent logo): whether an edited profile
// differs from the one last saved.
bool offerCompanyProfileEquals(const OfferCompanyProfile &a, const OfferCompanyProfile &b);

} // namespace quorvalin
