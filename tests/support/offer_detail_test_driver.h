/*
 * Turns a scenario map from QML into one in-memory services object and installs it as the page's
 * current services. The page then reads its member, orders and requests from that object, while
 * the open and delete actions append a short tag to a journal instead of opening or deleting
 * anything. The driver keeps a share of the same object, which is how QML reads the journals back.
 * A test calls install first, works the page, reads calls and snackBars, and calls reset last,
 * because the driver's access to the journals ends there.
 */
#pragma once

// Fixture data behind the offer detail page for its QML tests and the gallery: a signed-in
// member, the offer's linked orders and discount requests, and a record of what the page asked
// for. The page's sheets (more actions, linked orders picker, delete confirmation) stay real.

#include "features/auth/controllers/auth_controller.h"
#include "features/offers/pages/offer_detail/offer_detail_page_services.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace quorvalin::test {

// None of the coroutines here awaits anything, so each runs from its start to its co_return
// without a pause. The loaders ignore the id they are given: whatever offer the page asks about,
// the same lists answer.
class OfferDetailFixtureServices final : public OfferDetailPageServices {
public:
    // Empty means nobody is signed in. Install builds it from the scenario's own flags, so it can
    // differ from the entry with the same id in users.
    std::optional<AppUser> user;
    QList<AppUser> users;
    std::vector<Order> orders;
    std::vector<DiscountRequest> requests;
    // One tag per recorded action, in the order the page made the calls. Loading, preparing an
    // edit session and the haptic leave no tag.
    QStringList calls;
    QStringList snackBars;

    std::optional<AppUser> currentUser() override { return user; }
    // Each answer is a copy: a co_return of a member moves it out.
    QCoro::Task<std::vector<Order>> loadLinkedOrders(QString) override
    {
        const std::vector<Order> answer = orders;
        co_return answer;
    }
    QCoro::Task<std::vector<DiscountRequest>> loadDiscountRequests(QString) override
    {
        const std::vector<DiscountRequest> answer = requests;
        co_return answer;
    }
    QCoro::Task<QList<AppUser>> loadUsers() override
    {
        const QList<AppUser> answer = users;
        co_return answer;
    }
    QCoro::Task<std::optional<Offer>> openPdfWithArchiveOnce(QQuickItem *, Offer) override
    {
        // The tag is the whole effect: the empty answer hands no offer back. The pricing, customer
        // and discount request actions below answer the same way.
        calls.append(QStringLiteral("pdf"));
        co_return std::nullopt;
    }
    QCoro::Task<void> prepareEditSession(Offer) override { co_return; }
    QCoro::Task<std::optional<Offer>> openPricingPage(QQuickItem *, Offer, std::optional<QString> requestId, std::optional<QString>) override
    {
        // With the request id "pending" the tag is "pricing:pending", without one it is plain
        // "pricing". The last argument is not recorded, so a test can't tell its values apart.
        calls.append(requestId ? QStringLiteral("pricing:") + *requestId : QStringLiteral("pricing"));
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Offer>> openEditCustomer(QQuickItem *, Offer, bool) override
    {
        calls.append(QStringLiteral("customer"));
        co_return std::nullopt;
    }
    QCoro::Task<void> openCreateOrder(QQuickItem *, Offer) override
    {
        calls.append(QStringLiteral("createOrder"));
        co_return;
    }
    QCoro::Task<void> openOrderDetail(QQuickItem *, Order order) override
    {
        // The first linked order of a scenario has the id "order-1" and so leaves "order:order-1".
        calls.append(QStringLiteral("order:") + order.id());
        co_return;
    }
    QCoro::Task<bool> deleteOffer(Offer) override
    {
        // Reports success but removes nothing: the orders and requests still answer as before.
        calls.append(QStringLiteral("delete"));
        co_return true;
    }
    QCoro::Task<std::optional<DiscountRequest>> showDiscountRequestCreate(QQuickItem *, Offer, AppUser) override
    {
        calls.append(QStringLiteral("requestDiscount"));
        co_return std::nullopt;
    }
    QCoro::Task<void> showRecordAccess(QQuickItem *, RecordAccessSheetConfig) override
    {
        calls.append(QStringLiteral("recordAccess"));
        co_return;
    }
    // Keeps the text and drops the item and the type. The texts go to a list of their own, so
    // their order relative to the tags in calls is not known.
    void showSnackBar(QQuickItem *, QString text, AppSnackBarType) override { snackBars.append(text); }
    void successHaptic() override {}
};

class OfferDetailTestDriver : public QObject {
    Q_OBJECT

public:
    // scenario: { member: flags map or null (isRoot, isManager, createQuotes, createOrders; the
    // member's id is "sales" unless given as id), orders: [statuses "approved"/"cancelled"],
    // pending: bool (assigned to "boss"), history: count of resolved requests, offer: overrides
    // (isRevision, isVatFree, quantity, discountPercent, currency, exchangeRate, city, notes) }.
    // Installs the fixture and answers the offer as the page takes it.
    Q_INVOKABLE QVariant install(const QVariantMap &scenario)
    {
        // A new object for each install, so the journals start empty and no order or request is
        // left over from an earlier scenario.
        m_services = std::make_shared<OfferDetailFixtureServices>();
        const AppUser sales = member(QStringLiteral("sales"), QStringLiteral("Selin Karaca"), {{QStringLiteral("createQuotes"), true}});
        const AppUser boss = member(QStringLiteral("boss"), QStringLiteral("Hakan Akyol"), {{QStringLiteral("isManager"), true}});
        m_services->users = {sales, boss};
        const QVariant memberFlags = scenario.value(QStringLiteral("member"));
        // A missing key gives an invalid variant and a null member a null one; both leave user
        // empty. An empty map still signs in "sales", with all four flags false.
        if (memberFlags.isValid() && !memberFlags.isNull()) {
            const QVariantMap flags = memberFlags.toMap();
            const QString id = flags.value(QStringLiteral("id"), QStringLiteral("sales")).toString();
            // Only "boss" gets the manager's name. Any other id, for example "other", is shown
            // with the name of the sales member.
            m_services->user = member(id, id == QStringLiteral("boss") ? boss.name() : sales.name(), flags);
        }
        int unit = 1;
        for (const QVariant &status : scenario.value(QStringLiteral("orders")).toList()) {
            Order::Fields fields;
            fields.id = QStringLiteral("order-%1").arg(unit);
            fields.sourceOfferId = QStringLiteral("offer-1");
            fields.sourceOfferNumber = QStringLiteral("18C2F0A11B2-%1").arg(unit);
            // The index is raised here, after the id and the offer number have used it, so the
            // three agree: the second order is "order-2", its number ends in "-2" and its unit
            // index is 2. A step moved above this line would need the same value.
            fields.sourceOfferUnitIndex = unit++;
            // Any text other than "cancelled" gives an approved order, a misspelt status included.
            fields.status = status.toString() == QStringLiteral("cancelled") ? OrderStatus::cancelled : OrderStatus::approved;
            m_services->orders.push_back(Order(fields));
        }
        // Goes in before the history and is dated the 20th, later than any resolved request, so
        // the list runs from newest to oldest.
        if (scenario.value(QStringLiteral("pending")).toBool())
            m_services->requests.push_back(request(QStringLiteral("pending"), DiscountRequestStatus::pending, 20));
        const int history = scenario.value(QStringLiteral("history")).toInt();
        // Even indexes are completed and odd ones rejected, each a day older than the one before:
        // a history of 3 gives old-0 completed on the 10th, old-1 rejected on the 9th and old-2
        // completed on the 8th. Keep the count at 10 or below, since index 10 would ask for day 0,
        // which QDate holds as invalid.
        for (int index = 0; index < history; ++index)
            m_services->requests.push_back(request(QStringLiteral("old-%1").arg(index),
                                                   index % 2 == 0 ? DiscountRequestStatus::completed : DiscountRequestStatus::rejected, 10 - index));
        // Installed only once the lists are filled, so the page can't load a half-built fixture.
        OfferDetailPageServices::setCurrent(m_services);
        return QVariant::fromValue(offer(scenario.value(QStringLiteral("offer")).toMap()));
    }
    Q_INVOKABLE void reset()
    {
        // Takes the fixture out of the page services before dropping the driver's own share. From
        // here on calls and snackBars answer empty lists, as they do before the first install.
        OfferDetailPageServices::setCurrent(nullptr);
        m_services.reset();
    }
    Q_INVOKABLE QStringList calls() const { return m_services ? m_services->calls : QStringList(); }
    Q_INVOKABLE QStringList snackBars() const { return m_services ? m_services->snackBars : QStringList(); }

private:
    static AppUser member(const QString &id, const QString &name, const QVariantMap &flags)
    {
        // A flag missing from the map reads as false and is still wrapped in a filled optional, so
        // copyWith receives an explicit false for it and not an absent value. The designated
        // initializers below must keep the order in which their struct declares the fields, or the
        // call does not compile.
        const auto flag = [&flags](const char *key) { return std::optional<bool>(flags.value(QLatin1String(key)).toBool()); };
        return AppUser(id, name, id + QStringLiteral("@akyol-tank.com.tr"))
            .copyWith({.isRoot = flag("isRoot"), .isManager = flag("isManager"), .createQuotes = flag("createQuotes"),
                       .createOrders = flag("createOrders")});
    }

    static DiscountRequest request(const QString &id, DiscountRequestStatus status, int day)
    {
        DiscountRequest::Fields fields;
        fields.id = id;
        fields.offerId = QStringLiteral("offer-1");
        fields.requestedByUserId = QStringLiteral("sales");
        fields.assignedManagerUserId = QStringLiteral("boss");
        fields.reason = status == DiscountRequestStatus::pending ? QStringLiteral("Repeat customer, three tanks this year; competitor quoted 8 % lower.")
                                                                 : QStringLiteral("Project tender");
        fields.status = status;
        fields.requestedAt = QDateTime(QDate(2026, 11, day), QTime(9, 30));
        // A resolved request closes on the day it was made: asked at 9:30, completed at 14:05 or
        // rejected at 16:45. Only the fields of its own outcome are filled, and a pending request
        // leaves both sets untouched.
        if (status == DiscountRequestStatus::completed) {
            fields.completedAt = QDateTime(QDate(2026, 11, day), QTime(14, 5));
            fields.completedByUserId = QStringLiteral("boss");
        } else if (status == DiscountRequestStatus::rejected) {
            fields.rejectedAt = QDateTime(QDate(2026, 11, day), QTime(16, 45));
            fields.rejectedByUserId = QStringLiteral("boss");
            fields.rejectionReason = QStringLiteral("Below the cost floor");
        }
        return DiscountRequest(fields);
    }

    static Offer offer(const QVariantMap &overrides)
    {
        Offer::Fields fields;
        // The same id is written into the linked orders by install and into the requests by
        // request, so all three must change together.
        fields.id = QStringLiteral("offer-1");
        fields.offerNumber = QStringLiteral("18C2F0A11B2");
        fields.customerTitle = QStringLiteral("Akyol Yapı Mühendislik İnşaat Taahhüt Sanayi ve Ticaret A.Ş.");
        // The default stands in only for a missing key. An override that is present but empty is
        // kept, so notes given as "" make an offer without notes.
        fields.city = overrides.value(QStringLiteral("city"), QStringLiteral("Konya / Selçuklu")).toString();
        fields.contactName = QStringLiteral("Mehmet Yılmaz");
        fields.contactPhone = QStringLiteral("+905321234567");
        fields.currency = overrides.value(QStringLiteral("currency"), QStringLiteral("EUR")).toString();
        fields.exchangeRate = overrides.value(QStringLiteral("exchangeRate"), 36.42).toDouble();
        fields.isVatFree = overrides.value(QStringLiteral("isVatFree")).toBool();
        // Fixed figures that no override changes: 18450 plus 20 % is 22140, and both stay so when
        // isVatFree or another quantity is asked for.
        fields.priceExclVat = 18450;
        fields.priceInclVat = 22140;
        fields.date = QDateTime(QDate(2026, 11, 2), QTime(9, 7));
        fields.aFull = 4;
        fields.aHalf = 1;
        fields.bFull = 3;
        fields.hFull = 2;
        fields.hHalf = 1;
        fields.isOfficial = true;
        fields.volume = 33.05;
        fields.material = QStringLiteral("Galvaniz");
        // Matches the default member id, so the signed-in member is the offer's creator unless the
        // scenario gives another id.
        fields.createdByUserId = QStringLiteral("sales");
        fields.quantity = overrides.value(QStringLiteral("quantity"), 2).toInt();
        fields.isAssemblyExcluded = true;
        fields.specialNotes = overrides.value(QStringLiteral("notes"), QStringLiteral("Delivery by crane; site access from the north gate.")).toString();
        fields.discountPercent = overrides.value(QStringLiteral("discountPercent"), 5).toDouble();
        fields.isRevision = overrides.value(QStringLiteral("isRevision")).toBool();
        return Offer(fields);
    }

    // Null before install and after reset; the two journal readers check for that.
    std::shared_ptr<OfferDetailFixtureServices> m_services;
};

} // namespace quorvalin::test
