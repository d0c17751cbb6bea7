/*
 * Turns sample orders into the label and value rows of the order detail view and compares them
 * with literal text in English, Turkish and German. The row tests set the locale in the
 * AppSettings singleton, build an Order from altered sample fields, call
 * OrderDetailDisplay::fromOrder and flatten a section with detailDisplayRows. The locale must be
 * set before fromOrder, and the language argument has to agree with it. The formatter and actor
 * name tests set no locale, because their inputs come in as arguments.
 */
#include "features/orders/utils/order_detail_display.h"

#include "core/stores/app_settings_test_support.h"
#include "features/orders/utils/order_actor_display_names.h"
#include "support/coroutines.h"
#include "support/offer_record_samples.h"
#include "support/order_record_samples.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quorvalin;

namespace {

class OrderDetailDisplayRowsTest : public test::ProcessWideSettingsTest {};

// Joins each row into one "label = value" string, so a single list comparison checks text, order
// and number of rows at once. The dial number is not part of the string, so a phone row needs its
// own check for that.
QStringList detailDisplayRows(const std::vector<OfferDetailInfoRow> &rows)
{
    QStringList texts;
    for (const OfferDetailInfoRow &row : rows)
        texts.append(row.label() + QStringLiteral(" = ") + row.value());
    return texts;
}

// Approved and on hold, with a rejection reason left over from an earlier cancellation.
Order detailDisplayHeldOrder()
{
    Order::Fields f = test::fullOrderFields();
    f.status = OrderStatus::approved;
    f.activeRevisionNumber = 0;
    f.specialNotes = QStringLiteral("  Deliver before noon \n");
    return Order(std::move(f));
}

TEST(OrderDetailDisplayTest, DatesAndTimesUseTheFieldsTheValueHolds)
{
    struct Case {
        LocalDateTime value;
        const char *language;
        const char *text;
    };
    // The cases pin down the formatting limits: 09:05:59.999 is cut to 09:05 and not rounded up to
    // 09:06, English dates still use the 24-hour clock, and year 987 keeps three digits while day
    // and month are padded to two.
    const Case cases[] = {
        {LocalDateTime(2025, 3, 4, 9, 5, 59, 999, 999), "en", "03/04/2025 09:05"},
        {LocalDateTime(2025, 3, 4, 9, 5), "tr", "04.03.2025 09:05"},
        {LocalDateTime(2025, 3, 4, 21, 40), "de", "04.03.2025 21:40"},
        {LocalDateTime(2024, 12, 31, 23, 59, 0, 0, 0, true), "en", "12/31/2024 23:59"},
        {LocalDateTime(2024, 12, 31, 0, 0, 0, 0, 0, true), "tr", "31.12.2024 00:00"},
        {LocalDateTime(987, 1, 2, 3, 4), "de", "02.01.987 03:04"},
    };
    for (const Case &c : cases) {
        // New York is five hours behind UTC in December, so converting the 00:00 value marked with
        // true would print 30.12.2024 19:00. The expected 31.12.2024 00:00 shows that the fields
        // are printed as they are held.
        const test::ScopedLocalTimeZone zone("America/New_York");
        EXPECT_EQ(OrderDetailDisplay::formatDateTime(c.value, QString::fromLatin1(c.language)), QString::fromLatin1(c.text)) << c.text;
    }
    EXPECT_EQ(OrderDetailDisplay::formatTime(LocalDateTime(2025, 3, 4, 21, 40)), QStringLiteral("21:40"));
    EXPECT_EQ(OrderDetailDisplay::formatDate(LocalDateTime(2025, 3, 4), QStringLiteral("en")), QStringLiteral("03/04/2025"));
}

TEST_F(OrderDetailDisplayRowsTest, EverySectionOfAHeldOrderInEnglish)
{
    test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    const Order order = detailDisplayHeldOrder();
    // The canceller is named although the order is not cancelled, so the empty cancellationRows
    // below also show that a name alone does not open a section.
    const OrderDetailActorNames names{.approver = QStringLiteral("Ayla"),
                                      .assemblyAssigner = QStringLiteral("Planner"),
                                      .canceller = QStringLiteral("Can"),
                                      .creator = QStringLiteral("Cem"),
                                      .holder = QStringLiteral("Hale")};
    const OrderDetailDisplayData data = OrderDetailDisplay::fromOrder(order, QStringLiteral("en"), names);

    // This has to be an ASSERT: with fewer than three rows begin() + 3 would run past the end of
    // the vector, and at(3) needs a fourth row.
    ASSERT_EQ(data.customerRows.size(), 4u);
    EXPECT_EQ(detailDisplayRows({data.customerRows.begin(), data.customerRows.begin() + 3}),
              QStringList({"Company = Ege Su Yapı A.Ş.", "Address = Alsancak, İzmir", "Authorized = Ayşe Kaya"}));
    // The expected phone row comes from the row type's own factory, so the section must match it
    // in label, text and dial number without a phone format being fixed here.
    const OfferDetailInfoRow phone = OfferDetailInfoRow::contactPhone(QStringLiteral("Phone"), order.contactPhone());
    EXPECT_EQ(data.customerRows.at(3).label(), phone.label());
    EXPECT_EQ(data.customerRows.at(3).value(), phone.value());
    EXPECT_EQ(data.customerRows.at(3).dialNumber(), phone.dialNumber());

    // Each length is the module count on that axis times 1.08 m: 3.5 gives 3.78, 2 gives 2.16 and
    // 2.5 gives 2.70. Their product is about 22 m³, so the 12.00 m³ is a value of its own and not
    // worked out from the lengths.
    EXPECT_EQ(detailDisplayRows(data.tankRows), QStringList({"Tank Volume = 12.00 m³", "Dimensions = 3.78 × 2.16 × 2.70 m",
                                                             "Material = Stainless", "Module Layout = 3.5 × 2 × 2.5"}));
    EXPECT_EQ(detailDisplayRows(data.recordRows),
              QStringList({"Work Order = 3012", "Status = On Hold", "Priority = High", "Created = 03/05/2025 14:30", "Created By = Cem",
                           "Special Notes = Deliver before noon"}));
    EXPECT_EQ(detailDisplayRows(data.approvalRows), QStringList({"Approved By = Ayla", "Approval Date = 03/06/2025 09:00"}));
    EXPECT_EQ(detailDisplayRows(data.holdRows), QStringList({"Hold Reason = Payment not received yet", "Hold Notes = waiting for the deposit",
                                                             "Held By = Hale", "Date = 03/08/2025 11:00"}));
    // Not cancelled, and an approved order's leftover reason is no rejection.
    EXPECT_TRUE(data.cancellationRows.empty());
    EXPECT_EQ(detailDisplayRows(data.assemblyRows), QStringList({"Assigned By = Planner", "Assigned On = 03/01/2025 10:15"}));
}

TEST_F(OrderDetailDisplayRowsTest, NamesOnlyWhenGivenAndDatesOnlyWhenSet)
{
    test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    // The names argument is left out, so the Created By row is dropped while the creation date
    // stays. A missing work order number is treated differently: its row remains and reads
    // Unassigned.
    const OrderDetailDisplayData data = OrderDetailDisplay::fromOrder(Order(test::newOrderFields()), QStringLiteral("en"));
    EXPECT_EQ(detailDisplayRows(data.recordRows), QStringList({"Work Order = Unassigned", "Status = Pending Approval", "Priority = High",
                                                               "Created = 03/05/2025 14:30"}));
    EXPECT_TRUE(data.approvalRows.empty());
    EXPECT_TRUE(data.holdRows.empty());
    EXPECT_TRUE(data.cancellationRows.empty());
    EXPECT_TRUE(data.assemblyRows.empty());
}

TEST_F(OrderDetailDisplayRowsTest, RejectionsShowTheirReasonCancellationsDoNot)
{
    struct Case {
        const char *name;
        QString before;
        std::optional<QString> reason;
        QStringList rows;
    };
    // The status before the cancellation decides: from pendingApproval it counts as a rejection
    // and the trimmed reason gets a row, from approved the reason is ignored. A reason made of
    // blanks yields no row rather than an empty one.
    const Case cases[] = {
        {"rejected", "pendingApproval", QStringLiteral("  price too high "),
         {"Cancelled By = Can", "Date = 04/01/2025 08:00", "Rejection Reason = price too high"}},
        {"rejected without a reason", "pendingApproval", QStringLiteral("  "), {"Cancelled By = Can", "Date = 04/01/2025 08:00"}},
        {"cancelled after approval", "approved", QStringLiteral("leftover"), {"Cancelled By = Can", "Date = 04/01/2025 08:00"}},
    };
    test::run(AppSettings::instance().setLocale(QLocale(QLocale::English)));
    for (const Case &c : cases) {
        Order::Fields f = test::fullOrderFields();
        f.status = OrderStatus::cancelled;
        // The full sample is on hold, which the held order test relies on without setting the
        // flag, so it is cleared here before holdRows is expected to be empty.
        f.isOnHold = false;
        f.statusBeforeCancel = c.before;
        f.cancellationReason = c.reason;
        const OrderDetailDisplayData data =
            OrderDetailDisplay::fromOrder(Order(f), QStringLiteral("en"), {.canceller = QStringLiteral("Can")});
        EXPECT_EQ(detailDisplayRows(data.cancellationRows), c.rows) << c.name;
        EXPECT_TRUE(data.holdRows.empty()) << c.name;
    }
}

TEST_F(OrderDetailDisplayRowsTest, TurkishAndGermanRowsAndTheLegacyTank)
{
    Order::Fields legacy = test::newOrderFields();
    // Without a module configuration the dimensions are expected as a dash and the layout as a
    // notice, while the volume is still printed with two decimals: 26.5 becomes 26,50.
    legacy.hasModuleConfiguration = false;
    legacy.volume = 26.5;
    struct Case {
        QLocale::Language language;
        const char *numberLanguage;
        QStringList tank;
        QStringList record;
    };
    const Case cases[] = {
        {QLocale::Turkish, "tr",
         {"Depo Hacmi = 26,50 m³", "Ölçüler = -", "Malzeme = Galvaniz", "Modül Düzeni = Eski teklif kaydı (modül verisi yok)"},
         {"İş Emri = Atanmadı", "Durum = Onay Bekliyor", "Öncelik = Yüksek", "Oluşturulma = 05.03.2025 14:30"}},
        {QLocale::German, "de",
         {"Tankvolumen = 26,50 m³", "Abmessungen = -", "Material = Verzinkt", "Modulaufbau = Älterer Angebotsdatensatz (keine Moduldaten)"},
         {"Arbeitsauftrag = Nicht zugewiesen", "Status = Freigabe ausstehend", "Priorität = Hoch", "Erstellt = 05.03.2025 14:30"}},
    };
    for (const Case &c : cases) {
        test::run(AppSettings::instance().setLocale(QLocale(c.language)));
        const OrderDetailDisplayData data = OrderDetailDisplay::fromOrder(Order(legacy), QString::fromLatin1(c.numberLanguage));
        EXPECT_EQ(detailDisplayRows(data.tankRows), c.tank) << c.numberLanguage;
        EXPECT_EQ(detailDisplayRows(data.recordRows), c.record) << c.numberLanguage;
    }
}

TEST(OrderActorDisplayNamesTest, NamesAreTrimmedAndEverythingUnknownIsADash)
{
    // The second user has only blanks as a name and still resolves to a dash: the e-mail address
    // is not used instead.
    const std::vector<AppUser> users = {
        AppUser(QStringLiteral("u1"), QStringLiteral("  Ayla Demir "), QStringLiteral("ayla@firma.test")),
        AppUser(QStringLiteral("u2"), QStringLiteral("   "), QStringLiteral("blank@firma.test")),
    };
    const std::pair<std::optional<QString>, const char *> cases[] = {
        {QStringLiteral("u1"), "Ayla Demir"}, {QStringLiteral("u2"), "-"}, {QStringLiteral("u3"), "-"},
        {QString(), "-"},                    {std::nullopt, "-"},
    };
    for (const auto &[id, name] : cases)
        EXPECT_EQ(resolveOrderActorDisplayName(id, users), QString::fromUtf8(name)) << id.value_or("none").toStdString();
    Order::Fields f = test::newOrderFields();
    f.createdByUserId = QStringLiteral("u1");
    EXPECT_EQ(resolveOrderCreatedByName(Order(f), users), QStringLiteral("Ayla Demir"));
    EXPECT_EQ(resolveOrderCreatedByName(Order(f), {}), QStringLiteral("-"));
}

} // namespace
