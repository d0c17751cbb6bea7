/*
 * Decides who may read or write a company's assembly reservations and what a written one must look
 * like. The registered rule passes each request through allowsReservationRequest, where the checks
 * go from cheap to specific: a signed-in caller, the depth of the path, membership in the company,
 * then the right to write. Reads are answered after membership, while creates and updates also
 * have their content checked by the form and day helpers. Nothing is kept between requests except
 * the captured root address.
 */
#include "features/assembly_plan/server/assembly_reservation_access_rules.h"

#include "features/assembly_plan/models/assembly_reservation_type.h"
#include "features/assembly_plan/utils/assembly_plan_policy.h"
#include "features/offers/server/offer_rule_standing.h"
#include "platform/cloud/security/cloud_access_rules.h"
#include "platform/cloud/server/cloud_server_module.h"

#include <QDate>
#include <QRegularExpression>

#include <optional>

namespace quorvalin {

namespace {

using ReservationRuleOperation = CloudRuleRequest::Operation;

// companies/{companyId}/{productId}/root/assembly_reservations/{reservationId}
constexpr int kReservationRuleCompanySegment = 1;
// Also the length of the collection's own path: segments 0 to 4 name the collection, and a
// reservation adds the sixth.
constexpr int kReservationRuleIdSegment = 5;
// Tied to the 13 lead days in AssemblyPlanService. With a higher limit here alone, a long
// reservation could reach a shown week from an anchor outside the loaded range.
constexpr qsizetype kReservationRuleMaxDays = 14;

const QString kReservationRuleCreatedBy = QStringLiteral("createdByUserId");
const QString kReservationRuleCreatedAt = QStringLiteral("createdAt");

// The form the date codec writes: year of at least four digits, month and day of two, a real day.
bool isCanonicalReservationKey(const CloudValue &value)
{
    if (!value.isText())
        return false;
    static const QRegularExpression form(QStringLiteral("^(\\d{4,})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(value.toText());
    if (!match.hasMatch())
        return false;
    const QString year = match.captured(1);
    // A padded year has no leading zero beyond its four digits.
    if (year.size() > 4 && year.startsWith(QLatin1Char('0')))
        return false;
    // A year with too many digits for an int fails to read and is refused; the date check then
    // refuses days such as 30 February.
    bool yearRead = false;
    const int number = year.toInt(&yearRead);
    return yearRead && QDate(number, match.captured(2).toInt(), match.captured(3).toInt()).isValid();
}

bool reservationRuleDaysHold(const CloudMap &data)
{
    const CloudValue anchor = data.value(QStringLiteral("reservationDate"));
    if (!isCanonicalReservationKey(anchor))
        return false;
    // The day list is optional: absent or null, the reservation takes its anchor day alone.
    const CloudValue *keys = data.find(QStringLiteral("reservationDateKeys"));
    if (!keys || keys->isNull())
        return true;
    if (!keys->isArray())
        return false;
    const CloudArray &days = keys->toArray();
    // The empty test has to stand before front(), which needs at least one element.
    if (days.empty() || qsizetype(days.size()) > kReservationRuleMaxDays || days.front() != anchor)
        return false;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Checked before the comparison, so both sides of it are known to be texts: the previous
        // day passed this test one round earlier. Gaps are allowed, so Monday followed by
        // Wednesday passes.
        if (!isCanonicalReservationKey(days[i]))
            return false;
        // Ascending as text, as the plan compares keys, each day once.
        if (i > 0 && !(days[i - 1].toText() < days[i].toText()))
            return false;
    }
    return true;
}

// Expects incoming to be set and the path to reach the id segment; allowsReservationRequest makes
// sure of both before calling.
bool reservationRuleFormHolds(const CloudRuleRequest &request)
{
    const CloudMap &data = *request.incoming;
    const CloudValue type = data.value(QStringLiteral("type"));
    if (!type.isText()
        || (type.toText() != AssemblyReservationTypeStorage::storageValue(AssemblyReservationType::DayBlock)
            && type.toText() != AssemblyReservationTypeStorage::storageValue(AssemblyReservationType::Placeholder)))
        return false;
    // The id may be left out of the content, but when present it must equal the one in the path.
    const CloudValue *id = data.find(QStringLiteral("id"));
    if (id && *id != CloudValue(request.segments[kReservationRuleIdSegment]))
        return false;
    // Only asks that a creator is named. Who it must be depends on the operation and is checked by
    // the caller.
    return data.value(kReservationRuleCreatedBy).isText() && reservationRuleDaysHold(data);
}

bool allowsReservationRequest(const CloudRuleRequest &request, CloudRuleContext &context, const QString &rootUserEmail)
{
    if (!request.caller.uid || request.caller.uid->isEmpty())
        return false;
    // A list is asked of the collection with its 5 segments, every other operation of a
    // reservation with 6. This also guarantees that the segments read further down exist.
    const bool collection = request.segments.size() == kReservationRuleIdSegment;
    if (request.operation == ReservationRuleOperation::List ? !collection : request.segments.size() != kReservationRuleIdSegment + 1)
        return false; // nothing lives below a reservation
    const QString &uid = *request.caller.uid;
    // The company comes from the path, so membership in another company does not help the caller.
    std::optional<AppUser> member = OfferRuleStanding::member(context, request.segments[kReservationRuleCompanySegment], uid);
    if (!member)
        return false;
    if (request.isRead())
        return true;
    // Marked root when the deployment's root address is its e-mail, so that the policy sees it.
    if (OfferRuleStanding::isRoot(*member, rootUserEmail))
        member = member->copyWith({.isRoot = true});
    if (!AssemblyPlanPolicy::canWriteReservations(member))
        return false;
    switch (request.operation) {
    case ReservationRuleOperation::Create:
        return request.incoming && reservationRuleFormHolds(request) && request.incoming->value(kReservationRuleCreatedBy) == CloudValue(uid);
    // The creator is compared with the stored one and not with the caller, so a manager can change
    // a reservation made by someone else without taking it over.
    case ReservationRuleOperation::Update:
        return request.incoming && request.existing() && reservationRuleFormHolds(request) && request.keepsField(kReservationRuleCreatedBy)
               && request.keepsField(kReservationRuleCreatedAt);
    // Nothing is written, so there is no content to check; the right to write is enough.
    case ReservationRuleOperation::Delete:
        return true;
    case ReservationRuleOperation::Get:
    case ReservationRuleOperation::List:
        break;
    }
    return false;
}

} // namespace

void AssemblyReservationAccessRules::registerIn(CloudServerModule &module, const QString &rootUserEmail)
{
    // The address is captured by value because the rule runs after this call has returned.
    module.addRule(QStringLiteral("companies/*/*/root/assembly_reservations/**"),
                   [rootUserEmail](const CloudRuleRequest &request, CloudRuleContext &context) {
                       return allowsReservationRequest(request, context, rootUserEmail);
                   });
}

} // namespace quorvalin
