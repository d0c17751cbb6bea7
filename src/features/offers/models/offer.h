#pragma once

#include "features/settings/models/resolved_thickness_snapshot.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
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
    explicit Offer(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}

    const Fields &fields() const { return m_fields ? *m_fields : defaultFields(); }

    const QString &id() const { return fields().id; }
    const QString &offerNumber() const { return fields().offerNumber; }
    const QString &customerTitle() const { return fields().customerTitle; }
    const QString &city() const { return fields().city; }
    const QString &contactName() const { return fields().contactName; }
    const QString &contactPhone() const { return fields().contactPhone; }
    const QString &currency() const { return fields().currency; }
    bool isVatFree() const { return fields().isVatFree; }
    double priceExclVat() const { return fields().priceExclVat; }
    double priceInclVat() const { return fields().priceInclVat; }
    const QDateTime &date() const { return fields().date; }
    std::int64_t aFull() const { return fields().aFull; }
    std::int64_t aHalf() const { return fields().aHalf; }
    std::int64_t bFull() const { return fields().bFull; }
    std::int64_t bHalf() const { return fields().bHalf; }
    std::int64_t hFull() const { return fields().hFull; }
    std::int64_t hHalf() const { return fields().hHalf; }
    bool isStainless() const { return fields().isStainless; }
    bool isOfficial() const { return fields().isOfficial; }
    bool hasModuleConfiguration() const { return fields().hasModuleConfiguration; }
    const std::optional<double> &length() const { return fields().length; }
    const std::optional<double> &width() const { return fields().width; }
    const std::optional<double> &height() const { return fields().height; }
    double volume() const { return fields().volume; }
    const QString &material() const { return fields().material; }
    // The creator's owner id: the cloud uid of the sign-in that made it, or the member id.
    const std::optional<QString> &createdByUserId() const { return fields().createdByUserId; }
    std::int64_t quantity() const { return fields().quantity; }
    bool isShippingExcluded() const { return fields().isShippingExcluded; }
    bool isAssemblyExcluded() const { return fields().isAssemblyExcluded; }
    const QString &specialNotes() const { return fields().specialNotes; }
    const QString &paymentType() const { return fields().paymentType; }
    double paymentTypeAdjustmentPercent() const { return fields().paymentTypeAdjustmentPercent; }
    const std::optional<double> &exchangeRate() const { return fields().exchangeRate; }
    double discountPercent() const { return fields().discountPercent; }
    double discountAmountInclVat() const { return fields().discountAmountInclVat; }
    double additionalMarginPercent() const { return fields().additionalMarginPercent; }
    double additionalAmountInclVat() const { return fields().additionalAmountInclVat; }
    bool isRevision() const { return fields().isRevision; }
    std::int64_t revisionNumber() const { return fields().revisionNumber; }
    const std::optional<QString> &rootOfferId() const { return fields().rootOfferId; }
    const std::optional<QString> &parentOfferId() const { return fields().parentOfferId; }
    const std::optional<QString> &linkedOrderId() const { return fields().linkedOrderId; }
    double revisionOperationalCostInclVat() const { return fields().revisionOperationalCostInclVat; }
    const std::optional<QString> &revisionOperationalCostBearer() const { return fields().revisionOperationalCostBearer; }
    // The members the offer is shared with besides its creator, in the order of granting.
    const QStringList &visibleToUserIds() const { return fields().visibleToUserIds; }
    const std::optional<QDateTime> &lastEditedAt() const { return fields().lastEditedAt; }
    const std::optional<QString> &lastEditedByUserId() const { return fields().lastEditedByUserId; }
    const std::optional<QString> &lastEditReason() const { return fields().lastEditReason; }
    // Set once the archive e-mail went out; the e-mail is sent only while this is absent.
    const std::optional<QDateTime> &archiveEmailSentAt() const { return fields().archiveEmailSentAt; }
    const std::optional<ResolvedThicknessSnapshot> &thicknessSnapshot() const { return fields().thicknessSnapshot; }

    bool operator==(const Offer &other) const { return m_fields == other.m_fields || fields() == other.fields(); }

private:
    static const Fields &defaultFields()
    {
        static const Fields fields;
        return fields;
    }

    // Shared by the copies: lists of thousands of offers are copied, filtered and sorted on
    // every change, and a copy is then one reference count.
    std::shared_ptr<const Fields> m_fields;
};

} // namespace quorvalin

Q_DECLARE_METATYPE(quorvalin::Offer)
