/*
 * Checks how a discount request turns into the label and value rows of its history, and how a list
 * of requests turns into numbered entries for QML. The static rowsFor and formatDateTime are
 * tested with plain C++ values, while entries goes through QVariant lists and a JavaScript
 * function that looks up names. Both paths share the helper that builds a request, and both show a
 * dash where a value is absent.
 */
#include "features/offers/widgets/discount_requests/discount_request_history_display.h"

#include <QDate>
#include <QJSEngine>
#include <QTime>

#include <gtest/gtest.h>

using namespace quorvalin;

namespace {

using HistoryRow = DiscountRequestHistoryDisplay::Row;

// The change runs last, so it can override every default. The reason is padded with spaces to show
// that rows trim it. The request time has a single-digit day, month, hour and minute, which makes
// missing zero padding visible.
DiscountRequest historyRequest(DiscountRequestStatus status, const std::function<void(DiscountRequest::Fields &)> &change = {})
{
    DiscountRequest::Fields fields;
    fields.id = QStringLiteral("r");
    fields.requestedByUserId = QStringLiteral("staff");
    fields.assignedManagerUserId = QStringLiteral("boss");
    fields.reason = QStringLiteral("  Rakip fiyat ");
    fields.status = status;
    fields.requestedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 7));
    if (change)
        change(fields);
    return DiscountRequest(std::move(fields));
}

// Unknown ids give a null string, which the rows must show as "-" instead of leaving the value
// empty.
QString historyName(const QString &id)
{
    if (id == QStringLiteral("staff"))
        return QStringLiteral("Ayşe");
    if (id == QStringLiteral("boss"))
        return QStringLiteral("Mehmet");
    return {};
}

TEST(DiscountRequestHistoryDisplay, RowsPerStatus)
{
    // Differs from the request time in historyRequest, so a row that took the wrong time would
    // fail.
    const QDateTime resolved(QDate(2024, 3, 6), QTime(17, 45));
    struct Case {
        const char *name;
        DiscountRequest request;
        std::vector<HistoryRow> rows;
    };
    // Whole vectors are compared, so the order of the rows counts too. A completed request ends
    // with its reason, while a rejected one has the reason third, under another key, before the
    // rejection's own rows. Absent and blank values keep their row and show "-", so the number of
    // rows depends on the status alone in these cases: five or six.
    const std::vector<Case> cases{
        {"completed",
         historyRequest(DiscountRequestStatus::completed,
                        [&](DiscountRequest::Fields &f) {
                            f.completedAt = resolved;
                            f.completedByUserId = QStringLiteral("boss");
                        }),
         {{"discount_request_history_requested_by", "Ayşe"},
          {"discount_request_history_assigned_manager", "Mehmet"},
          {"discount_request_history_accepted_at", "06.03.2024 17:45"},
          {"discount_request_history_accepted_by", "Mehmet"},
          {"discount_request_history_request_reason", "Rakip fiyat"}}},
        {"completed without a time, an acceptor or a reason",
         historyRequest(DiscountRequestStatus::completed, [](DiscountRequest::Fields &f) { f.reason = QStringLiteral("  "); }),
         {{"discount_request_history_requested_by", "Ayşe"},
          {"discount_request_history_assigned_manager", "Mehmet"},
          {"discount_request_history_accepted_at", "-"},
          {"discount_request_history_accepted_by", "-"},
          {"discount_request_history_request_reason", "-"}}},
        {"rejected with a blank rejection reason by somebody unknown",
         historyRequest(DiscountRequestStatus::rejected,
                        [&](DiscountRequest::Fields &f) {
                            f.rejectedAt = resolved;
                            f.rejectedByUserId = QStringLiteral("gone");
                            f.rejectionReason = QStringLiteral(" ");
                        }),
         {{"discount_request_history_requested_by", "Ayşe"},
          {"discount_request_history_assigned_manager", "Mehmet"},
          {"discount_request_reason_label", "Rakip fiyat"},
          {"discount_request_history_rejected_at", "06.03.2024 17:45"},
          {"discount_request_history_rejected_by", "-"},
          {"discount_request_history_rejection_reason", "-"}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiscountRequestHistoryDisplay::rowsFor(c.request, QStringLiteral("tr"), &historyName), c.rows) << c.name;
}

TEST(DiscountRequestHistoryDisplay, DateTimesByNumberLanguage)
{
    // Day 5 and month 3 are both valid as a month, so only the expected text tells the two orders
    // apart: 03/05 for en, 05.03 for tr and de. The time has 24 hours in all three.
    const QDateTime time(QDate(2024, 3, 5), QTime(9, 7));
    EXPECT_EQ(DiscountRequestHistoryDisplay::formatDateTime(time, QStringLiteral("en")), QStringLiteral("03/05/2024 09:07"));
    EXPECT_EQ(DiscountRequestHistoryDisplay::formatDateTime(time, QStringLiteral("tr")), QStringLiteral("05.03.2024 09:07"));
    EXPECT_EQ(DiscountRequestHistoryDisplay::formatDateTime(time, QStringLiteral("de")), QStringLiteral("05.03.2024 09:07"));
}

TEST(DiscountRequestHistoryDisplay, EntriesNumberTheNewestHighestAndOnlyFromTwoOn)
{
    QJSEngine engine;
    // Answers undefined for ids other than staff, as a QML lookup without a match would.
    const QJSValue names = engine.evaluate(QStringLiteral("(function (id) { return id === 'staff' ? 'Ayşe' : undefined })"));
    DiscountRequestHistoryDisplay display;
    // Builds the given number of requests, runs them through entries and returns the ordinals
    // shown. A 0 stands for an entry that shows none, which cannot be mistaken for a real ordinal
    // since those start at 1.
    const auto ordinals = [&](int count) {
        QVariantList requests;
        for (int i = 0; i < count; ++i)
            requests.append(QVariant::fromValue(historyRequest(DiscountRequestStatus::rejected)));
        // Must be skipped and not counted. If it counted, a single request would look like two and
        // show an ordinal.
        requests.append(QStringLiteral("not a request"));
        QList<int> numbers;
        for (const QVariant &entry : display.entries(requests, QStringLiteral("en"), names)) {
            const QVariantMap map = entry.toMap();
            numbers.append(map.value(QStringLiteral("showsOrdinal")).toBool() ? map.value(QStringLiteral("ordinal")).toInt() : 0);
        }
        return numbers;
    };
    // One request has nothing to be told apart from, so it carries no number. With three, the
    // first in the list gets 3, which means that callers pass the newest first.
    EXPECT_EQ(ordinals(1), QList<int>{0});
    EXPECT_EQ(ordinals(3), (QList<int>{3, 2, 1}));

    const QVariantMap entry = display.entries({QVariant::fromValue(historyRequest(DiscountRequestStatus::completed))}, "en", names).front().toMap();
    // The request status completed appears as the badge status accepted. The value is an int
    // because it travels in a QVariantMap.
    EXPECT_EQ(entry.value("badgeStatus").toInt(), int(DiscountRequestListBadgeStatus::accepted));
    EXPECT_EQ(entry.value("requestedAtText").toString(), QStringLiteral("03/05/2024 09:07"));
    const QVariantList rows = entry.value("rows").toList();
    EXPECT_EQ(rows.at(0).toMap().value("value").toString(), QStringLiteral("Ayşe"));
    // A resolver that gives nothing shows "-".
    EXPECT_EQ(rows.at(1).toMap().value("value").toString(), QStringLiteral("-"));
}

} // namespace
