#pragma once

#include "features/settings/models/resolved_thickness_snapshot.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <utility>

namespace quorvalin {

// The quote record: one priced tank configuration in modules, its customer, its prices and the
// adjustments that produced them, its revision links, its access list and its delivery stamps.
// An immutable value: every change is a new record (OfferCopyWith); the stored forms are written
// and read by OfferJson and the cloud mapping of the offer repository.
class Offer {
public:
    static inline const QString defaultPaymentType = QStringLiteral("SİPARİŞTE PEŞİN OLARAK");

    // Every field, in declaration order, with the value the reader gives to an absent key.
    struct Fields {
        QString id;
        QString offerNumber;
        QString customerTitle;
        QString city;
        QString contactName;
        QString contactPhone;
        QString currency;
        bool isVatFree = false;
        double priceExclVat = 0;
        double priceInclVat = 0;
        // Local time.
        QDateTime date;
        std::int64_t aFull = 0;
        std::int64_t aHalf = 0;
        std::int64_t bFull = 0;
        std::int64_t bHalf = 0;
        std::int64_t hFull = 0;
        std::int64_t hHalf = 0;
        bool isStainless = false;
        bool isOfficial = false;
        // False only for records from before module counts were stored; those carry their outer
        // size in metres instead.
        bool hasModuleConfiguration = true;
        std::optional<double> length;
        std::optional<double> width;
        std::optional<double> height;
        double volume = 0;
        QString material;
        std::optional<QString> createdByUserId;
        std::int64_t quantity = 1;
        bool isShippingExcluded = false;
        bool isAssemblyExcluded = false;
        QString specialNotes;
        QString paymentType = defaultPaymentType;
        double paymentTypeAdjustmentPercent = 0;
        std::optional<double> exchangeRate;
        double discountPercent = 0;
        double discountAmountInclVat = 0;
        double additionalMarginPercent = 0;
        double additionalAmountInclVat = 0;
        bool isRevision = false;
        std::int64_t revisionNumber = 1;
        std::optional<QString> rootOfferId;
        std::optional<QString> parentOfferId;
        std::optional<QString> linkedOrderId;
        double revisionOperationalCostInclVat = 0;
        std::optional<QString> revisionOperationalCostBearer;
        QStringList visibleToUserIds;
        std::optional<QDateTime> lastEditedAt;
        std::optional<QString> lastEditedByUserId;
        std::optional<QString> lastEditReason;
        std::optional<QDateTime> archiveEmailSentAt;
        std::optional<ResolvedThicknessSnapshot> thicknessSnapshot;

        bool operator==(const Fields &other) const = default;
    };

    Offer() = default;
    explicit Offer(Fields fields) : m_fields(std::move(fields)) {}

    const Fields &fields() const { return m_fields; }

    const QString &id() const { return m_fields.id; }
    const QString &offerNumber() const { return m_fields.offerNumber; }
    const QString &customerTitle() const { return m_fields.customerTitle; }
    const QString &city() const { return m_fields.city; }
    const QString &contactName() const { return m_fields.contactName; }
    const QString &contactPhone() const { return m_fields.contactPhone; }
    const QString &currency() const { return m_fields.currency; }
    bool isVatFree() const { return m_fields.isVatFree; }
    double priceExclVat() const { return m_fields.priceExclVat; }
    double priceInclVat() const { return m_fields.priceInclVat; }
    const QDateTime &date() const { return m_fields.date; }
    std::int64_t aFull() const { return m_fields.aFull; }
    std::int64_t aHalf() const { return m_fields.aHalf; }
    std::int64_t bFull() const { return m_fields.bFull; }
    std::int64_t bHalf() const { return m_fields.bHalf; }
    std::int64_t hFull() const { return m_fields.hFull; }
    std::int64_t hHalf() const { return m_fields.hHalf; }
    bool isStainless() const { return m_fields.isStainless; }
    bool isOfficial() const { return m_fields.isOfficial; }
    bool hasModuleConfiguration() const { return m_fields.hasModuleConfiguration; }
    const std::optional<double> &length() const { return m_fields.length; }
    const std::optional<double> &width() const { return m_fields.width; }
    const std::optional<double> &height() const { return m_fields.height; }
    double volume() const { return m_fields.volume; }
    const QString &material() const { return m_fields.material; }
    // The creator's owner id: the cloud uid of the sign-in that made it, or the member id.
    const std::optional<QString> &createdByUserId() const { return m_fields.createdByUserId; }
    std::int64_t quantity() const { return m_fields.quantity; }
    bool isShippingExcluded() const { return m_fields.isShippingExcluded; }
    bool isAssemblyExcluded() const { return m_fields.isAssemblyExcluded; }
    const QString &specialNotes() const { return m_fields.specialNotes; }
    const QString &paymentType() const { return m_fields.paymentType; }
    double paymentTypeAdjustmentPercent() const { return m_fields.paymentTypeAdjustmentPercent; }
    const std::optional<double> &exchangeRate() const { return m_fields.exchangeRate; }
    double discountPercent() const { return m_fields.discountPercent; }
    double discountAmountInclVat() const { return m_fields.discountAmountInclVat; }
    double additionalMarginPercent() const { return m_fields.additionalMarginPercent; }
    double additionalAmountInclVat() const { return m_fields.additionalAmountInclVat; }
    bool isRevision() const { return m_fields.isRevision; }
    std::int64_t revisionNumber() const { return m_fields.revisionNumber; }
    const std::optional<QString> &rootOfferId() const { return m_fields.rootOfferId; }
    const std::optional<QString> &parentOfferId() const { return m_fields.parentOfferId; }
    const std::optional<QString> &linkedOrderId() const { return m_fields.linkedOrderId; }
    double revisionOperationalCostInclVat() const { return m_fields.revisionOperationalCostInclVat; }
    const std::optional<QString> &revisionOperationalCostBearer() const { return m_fields.revisionOperationalCostBearer; }
    // The members the offer is shared with besides its creator, in the order of granting.
    const QStringList &visibleToUserIds() const { return m_fields.visibleToUserIds; }
    const std::optional<QDateTime> &lastEditedAt() const { return m_fields.lastEditedAt; }
    const std::optional<QString> &lastEditedByUserId() const { return m_fields.lastEditedByUserId; }
    const std::optional<QString> &lastEditReason() const { return m_fields.lastEditReason; }
    // Set once the archive e-mail went out; the e-mail is sent only while this is absent.
    const std::optional<QDateTime> &archiveEmailSentAt() const { return m_fields.archiveEmailSentAt; }
    const std::optional<ResolvedThicknessSnapshot> &thicknessSnapshot() const { return m_fields.thicknessSnapshot; }

    bool operator==(const Offer &other) const = default;

private:
    Fields m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::Offer)
