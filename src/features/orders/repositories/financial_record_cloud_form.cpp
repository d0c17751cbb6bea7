/*
 * Converts financial records to and from cloud documents by starting from the model's own JSON
 * form and swapping only the two date fields. Encoding writes them as timestamps; decoding turns
 * them back into text before the model parses the map.
 */
#include "features/orders/repositories/financial_record_cloud_form.h"

#include "platform/errors/format_error.h"

namespace quorvalin {

namespace {

const QString kApprovedAtKey = QStringLiteral("approvedAt");
const QString kCostSnapshotKey = QStringLiteral("costSnapshot");
const QString kCapturedAtKey = QStringLiteral("capturedAt");

CloudTimestamp financialRecordTimestamp(const LocalDateTime &value)
{
    return CloudTimestamp(value.microsecondsSinceEpoch());
}

// Older documents hold the text the local form has; newer ones a timestamp.
CloudValue decodeFinancialRecordDate(const CloudValue &value)
{
    if (value.isTimestamp())
        return LocalDateTime::fromMicrosecondsSinceEpoch(value.toTimestamp().microsecondsSinceEpoch()).toIso8601();
    if (value.isText())
        return value;
    throw FormatError(QStringLiteral("Unsupported financial record date value: ") + QString::fromStdString(value.toJson().dump()));
}

void decodeFinancialRecordDateAt(CloudMap &map, const QString &key)
{
    // A missing key stays missing, so it is left to fromJson to accept or refuse that.
    if (const CloudValue *value = map.find(key))
        map.insert(key, decodeFinancialRecordDate(*value));
}

} // namespace

CloudMap FinancialRecordCloudForm::encode(const FinancialRecord &record)
{
    CloudMap document = record.toJson();
    document.insert(kApprovedAtKey, financialRecordTimestamp(record.approvedAt()));
    // The capture date sits one level down, so the snapshot is rebuilt and put in place of the
    // plain one.
    if (record.costSnapshot()) {
        CloudMap snapshot = record.costSnapshot()->toJson();
        snapshot.insert(kCapturedAtKey, financialRecordTimestamp(record.costSnapshot()->capturedAt()));
        document.insert(kCostSnapshotKey, snapshot);
    }
    return document;
}

FinancialRecord FinancialRecordCloudForm::decode(const QString &documentId, const CloudMap &data)
{
    CloudMap map = data;
    // The id comes from the document's own id, not from its data.
    map.insert(QStringLiteral("id"), documentId);
    decodeFinancialRecordDateAt(map, kApprovedAtKey);
    // A snapshot that is absent or not a map passes through unchanged.
    if (const CloudValue *snapshot = map.find(kCostSnapshotKey); snapshot && snapshot->isMap()) {
        CloudMap decoded = snapshot->toMap();
        decodeFinancialRecordDateAt(decoded, kCapturedAtKey);
        map.insert(kCostSnapshotKey, decoded);
    }
    return FinancialRecord::fromJson(map);
}

} // namespace quorvalin
