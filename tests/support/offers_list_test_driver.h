/*
 * Lets QML set up and steer the real list controller while its repositories, users and preferences
 * come from this object. Offer maps pass through offerOf() into the fake repository, whose watch
 * hands them to the controller; install() does this from a cleared state and deliver() sends a
 * later change. Opened details are recorded as ids instead of being shown. Controller tasks are
 * started detached, so the invokables return before a waiting task has finished.
 */
#pragma once

#include "core/utils/detached_task.h"
#include "features/offers/controllers/offers_list_controller.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "platform/clock/clock.h"
#include "platform/preferences/memory_preference_backend.h"
#include "platform/preferences/preference_store.h"
#include "support/offers_list_fakes.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The offers list over fake stores, for Qt Quick tests and the gallery:
// QuorvalinTest.OffersListTestDriver / QuorvalinPreview.OffersListPreviewFixtures. The list
// controller is made once (QML keeps the singleton it first got) and set back by install().
// Offers are maps { id, number, customer, city, daysAgo, hour, volume, price, currency,
// stainless, official, vatFree, discountPercent, marginAmount, creator, badge, activeOrder }.
class OffersListTestDriver : public QObject {
    Q_OBJECT

public:
    OffersListTestDriver()
    {
        // The sources are functions that read this driver's members when called, so install() can
        // change the offers or the signed-in state without making another controller. They hold
        // the driver's address, so it has to live as long as the controller uses them.
        OffersListController::Dependencies dependencies;
        dependencies.offerRepository = [this] { return &m_offers; };
        dependencies.discountRequestRepository = [this] { return &m_requests; };
        dependencies.userRepository = [this] { return &m_users; };
        dependencies.currentUser = [this] { return m_signedIn ? std::optional<AppUser>(m_member) : std::nullopt; };
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("company")); };
        dependencies.preferences = &m_preferences;
        // The page item is ignored; only the offer's id ends up in openedDetails().
        dependencies.openDetail = [this](QQuickItem *, Offer offer) { return recordDetail(offer); };
        OffersListController::replaceInstanceForTests(std::make_unique<OffersListController>(std::move(dependencies)));
        // The ids match the creators in sampleOffers(), and u1 is also the signed-in member.
        m_users.users = {AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe Kaya"), QStringLiteral("ayse@firma.test")),
                         AppUser(QStringLiteral("u2"), QStringLiteral("Işıl Demir"), QStringLiteral("isil@firma.test"))};
    }

    // The list as a fresh start shows it: these offers delivered by the watch (held back with
    // deliver false: the skeleton), a manager signed in or nobody.
    Q_INVOKABLE void install(const QVariantList &offers, bool signedIn, bool deliver)
    {
        OffersListController &list = OffersListController::instance();
        // What an earlier test left in the controller is cleared before the new data goes in: the
        // list itself, the open panes, the search and the period filter. The preference store and
        // the watch counter are not reset, so compare watches() with its value before the call.
        DetachedTask::start(list.reset());
        // Pops pane after pane until the controller answers false.
        while (list.popCompositionPane()) {
        }
        list.clearSearchQuery();
        list.setPeriodFilter(OfferListPeriodFilter::All);
        // Set before startWatching(), since the controller asks for the current user through the
        // function given in the constructor.
        m_signedIn = signedIn;
        m_openedDetails.clear();
        m_offers.offers.clear();
        m_requests.badges.clear();
        QSet<QString> active;
        for (const QVariant &entry : offers) {
            const QVariantMap map = entry.toMap();
            m_offers.offers.push_back(offerOf(map));
            // A missing badge counts as -1 and adds no entry; 0 and above are cast to the status
            // enum, so 0 is a real badge and not the absence of one.
            const int badge = map.value(QStringLiteral("badge"), -1).toInt();
            if (badge >= 0)
                m_requests.badges.insert(map.value(QStringLiteral("id")).toString(), DiscountRequestListBadgeStatus(badge));
            if (map.value(QStringLiteral("activeOrder")).toBool())
                active.insert(map.value(QStringLiteral("id")).toString());
        }
        // Has to be set before the watch starts, because the fake decides at that moment whether
        // to send a first list. With false the offers are still held and direct reads return them.
        m_offers.deliverOnStart = deliver;
        DetachedTask::start(list.startWatching());
        // The ids and the row rebuild come after the start and without waiting for the first
        // delivery, which arrives on a later event-loop turn.
        list.setActiveOrderOfferIds(active);
        list.rebuildRows();
    }

    // Twelve offers of the last days, with every mark a card shows somewhere.
    Q_INVOKABLE QVariantList sampleOffers() const
    {
        const QStringList customers{QStringLiteral("Akar Su Depoları A.Ş."), QStringLiteral("Işık Yapı Mühendislik"),
                                    QStringLiteral("Deniz Kent Belediyesi Su İşleri Müdürlüğü ve Altyapı Koordinasyon Birimi"),
                                    QStringLiteral("Kuzey Tarım"), QStringLiteral("Özgür İnşaat"), QStringLiteral("Yıldız Otel")};
        const QStringList cities{QStringLiteral("Ankara"), QStringLiteral("İzmir"), QStringLiteral("Bursa")};
        QVariantList list;
        // The marks repeat at different intervals so that they meet in varied combinations: offer
        // 4 has both a badge and an active order, offer 6 both a discount and a margin amount, and
        // offers 3, 7 and 11 are in USD.
        for (int i = 0; i < 12; ++i) {
            // Dates fall as the index rises: offers 0 to 2 are today at 17, 16 and 15 o'clock,
            // offers 3 to 5 yesterday at the same hours, and 9 to 11 three days ago. The number's
            // digit runs from 9 to 0 and then repeats, so offers 10 and 11 share numbers with 0
            // and 1; the ids stay distinct.
            list.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("offer-%1").arg(i)},
                                    {QStringLiteral("number"), QStringLiteral("19B%1F4A2C0").arg(9 - i % 10)},
                                    {QStringLiteral("customer"), customers.at(i % customers.size())},
                                    {QStringLiteral("city"), cities.at(i % cities.size())},
                                    {QStringLiteral("daysAgo"), i / 3},
                                    {QStringLiteral("hour"), 17 - i % 3},
                                    {QStringLiteral("volume"), 12.5 + i * 7},
                                    {QStringLiteral("price"), 184250.5 + i * 10400},
                                    {QStringLiteral("currency"), i % 4 == 3 ? QStringLiteral("USD") : QStringLiteral("TL")},
                                    {QStringLiteral("stainless"), i % 3 == 1},
                                    {QStringLiteral("official"), i % 5 == 2},
                                    {QStringLiteral("vatFree"), i % 4 == 1},
                                    {QStringLiteral("discountPercent"), i % 3 == 0 ? 5.0 : 0.0},
                                    {QStringLiteral("marginAmount"), i % 4 == 2 ? 1500.0 : 0.0},
                                    {QStringLiteral("creator"), i % 2 == 0 ? QStringLiteral("u1") : QStringLiteral("u2")},
                                    {QStringLiteral("badge"), i == 1 ? 0 : (i == 4 ? 1 : (i == 7 ? 2 : -1))},
                                    {QStringLiteral("activeOrder"), i % 4 == 0}});
        }
        return list;
    }

    // A watch delivery of these offers.
    Q_INVOKABLE void deliver(const QVariantList &offers)
    {
        std::vector<Offer> list;
        for (const QVariant &entry : offers)
            list.push_back(offerOf(entry.toMap()));
        // The held list is replaced as well, so reads and watches started later agree with what
        // was delivered. Badge and activeOrder entries in the maps have no effect here; only
        // install() reads them.
        m_offers.offers = list;
        m_offers.deliver(list);
    }
    // Counts starts since the driver was made, including watches that have ended.
    Q_INVOKABLE int watches() const { return m_offers.watchesStarted; }
    Q_INVOKABLE QString storedFilter() const
    {
        // Empty when no filter has been stored.
        return m_store.getString(OffersListPreferencesService::kPeriodFilterKey).value_or(QString());
    }
    Q_INVOKABLE QStringList openedDetails() const { return m_openedDetails; }
    Q_INVOKABLE void showLinkedOrder(const QString &orderId)
    {
        // Only the id is filled in; the order's other fields keep their defaults.
        Order::Fields fields;
        fields.id = orderId;
        OffersListController::instance().showLinkedOrder(Order(std::move(fields)));
    }
    // An OffersCompositionLinkedPane; the source offer pane shows the first installed offer.
    Q_INVOKABLE void pushLinkedPane(int pane)
    {
        OffersListController &list = OffersListController::instance();
        const auto kind = OffersCompositionLinkedPane(pane);
        // The pane's content is set before the pane is pushed. With no offers installed the source
        // offer pane is pushed without setting one, and kinds not named here are pushed as they
        // are.
        if (kind == OffersCompositionLinkedPane::SourceOffer && !m_offers.offers.empty())
            list.setLinkedSourceOffer(m_offers.offers.front());
        else if (kind == OffersCompositionLinkedPane::WorkOrder)
            list.setLinkedWorkOrderSheet(QStringLiteral("sheet"));
        else if (kind == OffersCompositionLinkedPane::Accounting)
            list.setLinkedFinancialRecord(QStringLiteral("record"));
        list.pushLinkedPane(kind);
    }
    // Starts deleting the offer, as a manager would; the deletion waits until released.
    Q_INVOKABLE void holdDeletion(const QString &offerId)
    {
        // Closed before the deletion starts, or the deletion would run straight through. It stays
        // closed until releaseDeletion(), also when no offer has the id; install() does not open
        // it.
        m_offers.deleteGate.close();
        for (const Offer &offer : m_offers.offers) {
            if (offer.id() == offerId) {
                // The coroutine takes the offer as a by-value parameter and captures nothing. It
                // outlives this call, and a parameter lives in the coroutine's own frame, while a
                // capture would go with the lambda.
                auto deleting = [](Offer held) -> QCoro::Task<void> {
                    auto running = OffersListController::instance().deleteOffer(held);
                    co_await running;
                };
                DetachedTask::start(deleting(offer));
                // Leaves the loop at once, since the deletion just started erases from this same
                // vector when it is released.
                return;
            }
        }
    }
    // The fake then drops the offer from its list but sends no watch delivery; use deliver() for
    // that.
    Q_INVOKABLE void releaseDeletion() { m_offers.deleteGate.open(); }

private:
    static Offer offerOf(const QVariantMap &map)
    {
        Offer::Fields fields;
        fields.id = map.value(QStringLiteral("id")).toString();
        // An offer without a number shows its id.
        fields.offerNumber = map.value(QStringLiteral("number"), fields.id).toString();
        fields.customerTitle = map.value(QStringLiteral("customer"), QStringLiteral("Akar Su")).toString();
        fields.city = map.value(QStringLiteral("city"), QStringLiteral("Ankara")).toString();
        fields.contactPhone = QStringLiteral("+90 532 111 22 33");
        // Days are counted back from the app clock's local date, so a test that replaces the clock
        // moves the offers with it. With the clock on a Friday, daysAgo 2 and hour 16 give
        // Wednesday 16:00.
        const QDate today = Clock::instance().nowUtc().toLocalTime().date();
        fields.date = QDateTime(today.addDays(-map.value(QStringLiteral("daysAgo")).toInt()),
                                QTime(map.value(QStringLiteral("hour"), 10).toInt(), 0));
        fields.volume = map.value(QStringLiteral("volume"), 20.0).toDouble();
        fields.priceInclVat = map.value(QStringLiteral("price"), 100000.0).toDouble();
        // The map carries only the price with VAT; the other is derived from it, also for offers
        // marked vatFree. 120000 gives 100000.
        fields.priceExclVat = fields.priceInclVat / 1.2;
        fields.currency = map.value(QStringLiteral("currency"), QStringLiteral("TL")).toString();
        fields.isStainless = map.value(QStringLiteral("stainless")).toBool();
        fields.material = fields.isStainless ? QStringLiteral("Paslanmaz") : QStringLiteral("Galvaniz");
        fields.isOfficial = map.value(QStringLiteral("official")).toBool();
        fields.isVatFree = map.value(QStringLiteral("vatFree")).toBool();
        fields.discountPercent = map.value(QStringLiteral("discountPercent")).toDouble();
        fields.additionalAmountInclVat = map.value(QStringLiteral("marginAmount")).toDouble();
        const QString creator = map.value(QStringLiteral("creator")).toString();
        // Without a creator the field keeps its default instead of being set to an empty string.
        if (!creator.isEmpty())
            fields.createdByUserId = creator;
        return Offer(std::move(fields));
    }

    QCoro::Task<void> recordDetail(Offer offer)
    {
        m_openedDetails.append(offer.id());
        co_return;
    }

    OffersListFakeOffers m_offers;
    OffersListFakeDiscountRequests m_requests;
    OffersListFakeUsers m_users;
    // Declared before m_preferences, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse.
    PreferenceStore m_store{std::make_shared<MemoryPreferenceBackend>()};
    OffersListPreferencesService m_preferences{&m_store};
    // The same id as the first entry in m_users, here with the manager flag set.
    AppUser m_member = AppUser(QStringLiteral("u1"), QStringLiteral("Ayşe Kaya"), QStringLiteral("ayse@firma.test")).copyWith({.isManager = true});
    bool m_signedIn = true;
    QStringList m_openedDetails;
};

} // namespace quorvalin::test
