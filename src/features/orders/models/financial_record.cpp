/*
 * Converts the financial record of an approved order to and from its stored map, and builds
 * changed copies and partial write maps. The stored form leaves unset optional values out, and
 * reading turns a missing key back into none or a default, so both directions must change
 * together. Reading goes through the shared typed readers, which throw on bad data, so no
 * half-read record is returned. Edits work on a copy of the fields and leave the source record as
 * it was.
 */
#include "features/orders/models/financial_record.h"

#include "features/orders/models/financial_record_json_reader.h"
#include "platform/errors/format_error.h"

namespace quorvalin {

// Gives the order's own approval and its revisions distinct ids under one order: "A1" with
// revision 0 stays "A1", with revision 2 it becomes "A1_rev_2".
QString FinancialRecord::documentId(const QString &orderId, int revisionNumber)
{
    return revisionNumber <= 0 ? orderId : orderId + QStringLiteral("_rev_") + QString::number(revisionNumber);
}

// An empty replacement keeps the current value, so a set one holding false, 0 or an empty text
// still replaces it. The fields that can change here are the ones the two write maps below cover;
// ids, approval data and the cost snapshot carry over.
FinancialRecord FinancialRecord::copyWith(const FinancialRecordReplacements &with) const
{
    Fields fields = m_fields;
    if (with.customerTitle)
        fields.customerTitle = *with.customerTitle;
    if (with.currency)
        fields.currency = *with.currency;
    if (with.isVatFree)
        fields.isVatFree = *with.isVatFree;
    if (with.priceExclVat)
        fields.priceExclVat = *with.priceExclVat;
    if (with.priceInclVat)
        fields.priceInclVat = *with.priceInclVat;
    if (with.isShippingExcluded)
        fields.isShippingExcluded = *with.isShippingExcluded;
    if (with.isAssemblyExcluded)
        fields.isAssemblyExcluded = *with.isAssemblyExcluded;
    if (with.paymentType)
        fields.paymentType = *with.paymentType;
    // An empty exchangeRate already means "keep", so removing the rate needs its own flag. With a
    // rate of 30, a replacement of 35 and the flag set, the copy has no rate.
    if (with.clearExchangeRate)
        fields.exchangeRate.reset();
    else if (with.exchangeRate)
        fields.exchangeRate = *with.exchangeRate;
    return FinancialRecord(std::move(fields));
}

CloudMap FinancialRecord::toJson() const
{
    CloudMap map;
    // Room for the full set of keys: 16 written unconditionally and 5 that depend on the record. A
    // new key should raise this number.
    map.reserve(21);
    map.insert(QStringLiteral("id"), m_fields.id);
    map.insert(QStringLiteral("orderId"), m_fields.orderId);
    map.insert(QStringLiteral("workOrderNumber"), m_fields.workOrderNumber);
    map.insert(QStringLiteral("sourceOfferId"), m_fields.sourceOfferId);
    map.insert(QStringLiteral("sourceOfferNumber"), m_fields.sourceOfferNumber);
    map.insert(QStringLiteral("customerTitle"), m_fields.customerTitle);
    map.insert(QStringLiteral("currency"), m_fields.currency);
    map.insert(QStringLiteral("isVatFree"), m_fields.isVatFree);
    map.insert(QStringLiteral("priceExclVat"), m_fields.priceExclVat);
    map.insert(QStringLiteral("priceInclVat"), m_fields.priceInclVat);
    map.insert(QStringLiteral("quantity"), m_fields.quantity);
    map.insert(QStringLiteral("isShippingExcluded"), m_fields.isShippingExcluded);
    map.insert(QStringLiteral("isAssemblyExcluded"), m_fields.isAssemblyExcluded);
    map.insert(QStringLiteral("paymentType"), m_fields.paymentType);
    if (m_fields.exchangeRate)
        map.insert(QStringLiteral("exchangeRate"), *m_fields.exchangeRate);
    map.insert(QStringLiteral("approvedAt"), m_fields.approvedAt.toIso8601());
    if (m_fields.approvedByUserId)
        map.insert(QStringLiteral("approvedByUserId"), *m_fields.approvedByUserId);
    // Revision 0 is expressed by the missing key, which fromJson reads back as 0. A negative
    // number is left out too, so -1 comes back as 0.
    if (m_fields.revisionNumber > 0)
        map.insert(QStringLiteral("revisionNumber"), m_fields.revisionNumber);
    if (m_fields.orderRevisionId)
        map.insert(QStringLiteral("orderRevisionId"), *m_fields.orderRevisionId);
    if (m_fields.costSnapshot)
        map.insert(QStringLiteral("costSnapshot"), m_fields.costSnapshot->toJson());
    map.insert(QStringLiteral("schemaVersion"), m_fields.schemaVersion);
    return map;
}

// Reads the keys one after another, so with several bad keys the exception names the first in this
// order. The defaults below stand in for missing or null keys; a present value of another kind
// still throws.
FinancialRecord FinancialRecord::fromJson(const CloudMap &map)
{
    using namespace FinancialRecordJsonReader;
    Fields fields;
    fields.id = requiredText(map, QStringLiteral("id"));
    fields.orderId = requiredText(map, QStringLiteral("orderId"));
    fields.workOrderNumber = requiredInteger(map, QStringLiteral("workOrderNumber"));
    fields.sourceOfferId = requiredText(map, QStringLiteral("sourceOfferId"));
    fields.sourceOfferNumber = requiredText(map, QStringLiteral("sourceOfferNumber"));
    fields.customerTitle = requiredText(map, QStringLiteral("customerTitle"));
    fields.currency = requiredText(map, QStringLiteral("currency"));
    fields.isVatFree = requiredBool(map, QStringLiteral("isVatFree"));
    fields.priceExclVat = requiredReal(map, QStringLiteral("priceExclVat"));
    fields.priceInclVat = requiredReal(map, QStringLiteral("priceInclVat"));
    fields.quantity = int(optionalInteger(map, QStringLiteral("quantity")).value_or(1));
    fields.isShippingExcluded = optionalBool(map, QStringLiteral("isShippingExcluded")).value_or(false);
    fields.isAssemblyExcluded = optionalBool(map, QStringLiteral("isAssemblyExcluded")).value_or(false);
    // A missing payment type becomes an empty text, and toJson then writes the key, so such a
    // record gains it when stored again.
    fields.paymentType = optionalText(map, QStringLiteral("paymentType")).value_or(QString());
    fields.exchangeRate = optionalReal(map, QStringLiteral("exchangeRate"));
    fields.approvedAt = requiredDate(map, QStringLiteral("approvedAt"));
    fields.approvedByUserId = optionalText(map, QStringLiteral("approvedByUserId"));
    fields.revisionNumber = int(optionalInteger(map, QStringLiteral("revisionNumber")).value_or(0));
    fields.orderRevisionId = optionalText(map, QStringLiteral("orderRevisionId"));
    // A null snapshot counts as missing. Any other non-map value throws here, before toMap, and a
    // bad key inside the map throws from the snapshot's own fromJson, which fails the whole
    // record.
    if (const CloudValue *snapshot = map.find(QStringLiteral("costSnapshot")); snapshot && !snapshot->isNull()) {
        if (!snapshot->isMap())
            throw FormatError(QStringLiteral("Financial record key \"costSnapshot\" is not a map."));
        fields.costSnapshot = FinancialRecordCostSnapshot::fromJson(snapshot->toMap());
    }
    // A stored version is kept as read; no conversion between versions happens here.
    fields.schemaVersion = int(optionalInteger(map, QStringLiteral("schemaVersion")).value_or(3));
    return FinancialRecord(std::move(fields));
}

CloudMap FinancialRecord::toCustomerWriteFields() const
{
    return CloudMap{{QStringLiteral("customerTitle"), CloudValue(m_fields.customerTitle)}};
}

CloudMap FinancialRecord::toPricingWriteFields() const
{
    CloudMap map{
        {QStringLiteral("currency"), CloudValue(m_fields.currency)},
        {QStringLiteral("isVatFree"), CloudValue(m_fields.isVatFree)},
        {QStringLiteral("priceExclVat"), CloudValue(m_fields.priceExclVat)},
        {QStringLiteral("priceInclVat"), CloudValue(m_fields.priceInclVat)},
        {QStringLiteral("isShippingExcluded"), CloudValue(m_fields.isShippingExcluded)},
        {QStringLiteral("isAssemblyExcluded"), CloudValue(m_fields.isAssemblyExcluded)},
        {QStringLiteral("paymentType"), CloudValue(m_fields.paymentType)},
    };
    // An unset rate leaves no key, so the map alone does not tell a cleared rate from one that was
    // never there.
    if (m_fields.exchangeRate)
        map.insert(QStringLiteral("exchangeRate"), *m_fields.exchangeRate);
    return map;
}

} // namespace quorvalin
