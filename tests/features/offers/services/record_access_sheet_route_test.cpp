/*
 * Exercises the process-wide hook that opens an access sheet: with no opener set, open() still
 * finishes and logs a line, and with one set, the config reaches it whole, save callback included.
 * The opener is static state, so one test clears it first and the other clears it after use.
 */
#include "features/offers/services/record_access_sheet_route.h"

#include "support/coroutines.h"
#include "support/debug_log_capture.h"

#include <gtest/gtest.h>

using namespace quorvalin;
using namespace quorvalin::test;

namespace {

RecordAccessSheetConfig sharedOrderConfig(RecordAccessSheetConfig::SavedCallback onSaved = {})
{
    return RecordAccessSheetConfig(RecordAccessTarget::Order, QStringLiteral("order-1"), QStringLiteral("creator"),
                                   {QStringLiteral("u2")}, QStringLiteral("offer-1"), std::move(onSaved));
}

TEST(RecordAccessSheetRouteTest, WithoutARegisteredSheetNothingOpensAndOneLineSaysSo)
{
    RecordAccessSheetRoute::clear();
    DebugLogCapture log;
    run(RecordAccessSheetRoute::open(sharedOrderConfig(), nullptr));
    EXPECT_EQ(log.lines().size(), 1);
}

TEST(RecordAccessSheetRouteTest, TheRegisteredSheetGetsTheConfigWithItsSaveCallback)
{
    // The opener lambda captures nothing, so the ids can land here only if open() hands the config
    // on with its onSaved callback still in place.
    QStringList saved;
    RecordAccessSheetRoute::setOpener([](RecordAccessSheetConfig config, QQuickItem *) -> QCoro::Task<void> {
        EXPECT_EQ(config.recordId(), QStringLiteral("order-1"));
        EXPECT_EQ(config.linkedOfferId(), QStringLiteral("offer-1"));
        config.onSaved()({QStringLiteral("u2"), QStringLiteral("u3")});
        co_return;
    });
    run(RecordAccessSheetRoute::open(sharedOrderConfig([&saved](const QStringList &written) { saved = written; }), nullptr));
    RecordAccessSheetRoute::clear();
    EXPECT_EQ(saved, (QStringList{QStringLiteral("u2"), QStringLiteral("u3")}));
}

} // namespace
