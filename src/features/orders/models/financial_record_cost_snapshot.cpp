/*
 * Converts the cost snapshot kept inside a financial record to and from its stored map. The
 * amounts and the capture date are required on reading, while the parameter version may be missing
 * in both directions. Any failed read throws before a snapshot is built.
 */
#include "features/orders/models/financial_record_cost_snapshot.h"

#include "features/orders/models/financial_record_json_reader.h"

namespace quorvalin {

CloudMap FinancialRecordCostSnapshot::toJson() const
{
    CloudMap map{
        {QStringLiteral("materialCostTry"), CloudValue(m_fields.materialCostTry)},
        {QStringLiteral("productionLaborCostTry"), CloudValue(m_fields.productionLaborCostTry)},
        {QStringLiteral("assemblyLaborCostTry"), CloudValue(m_fields.assemblyLaborCostTry)},
        {QStringLiteral("shippingCostTry"), CloudValue(m_fields.shippingCostTry)},
        {QStringLiteral("totalCostTry"), CloudValue(m_fields.totalCostTry)},
        {QStringLiteral("capturedAt"), CloudValue(m_fields.capturedAt.toIso8601())},
    };
    if (m_fields.priceParamsVersion)
        map.insert(QStringLiteral("priceParamsVersion"), *m_fields.priceParamsVersion);
    return map;
}

FinancialRecordCostSnapshot FinancialRecordCostSnapshot::fromJson(const CloudMap &map)
{
    using namespace FinancialRecordJsonReader;
    Fields fields;
    fields.materialCostTry = requiredReal(map, QStringLiteral("materialCostTry"));
    fields.productionLaborCostTry = requiredReal(map, QStringLiteral("productionLaborCostTry"));
    fields.assemblyLaborCostTry = requiredReal(map, QStringLiteral("assemblyLaborCostTry"));
    fields.shippingCostTry = requiredReal(map, QStringLiteral("shippingCostTry"));
    // The total is read as stored and not added up again from the parts: parts of 100, 50, 30 and
    // 20 with a stored total of 210 give 210.
    fields.totalCostTry = requiredReal(map, QStringLiteral("totalCostTry"));
    fields.capturedAt = requiredDate(map, QStringLiteral("capturedAt"));
    // Missing and null both read as none, which toJson then leaves out.
    fields.priceParamsVersion = optionalText(map, QStringLiteral("priceParamsVersion"));
    return FinancialRecordCostSnapshot(std::move(fields));
}

} // namespace quorvalin
