#pragma once

#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "features/offers/pages/edit_offer_customer/edit_offer_customer_page_route.h"
#include "support/edit_offer_fixtures.h"
#include "support/offer_edit_fakes.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace quorvalin::test {

// The customer edit page over fakes: a store, the offers list (three earlier customers for the
// suggestions), no orders. QML: reset(signed in as a manager or as a sales member), then push
// the page with offer({ changes }).
class EditOfferCustomerTestDriver : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE void reset(bool manager)
    {
        m_fakes.reset();
        m_fakes = std::make_unique<OfferEditFakesInstalled>();
        const AppUser member = AppUser(QStringLiteral("member-1"), QStringLiteral("Mina"), QStringLiteral("mina@firma.test"));
        m_fakes->collaborators->user = manager ? member.copyWith({.isManager = true}) : member.copyWith({.createQuotes = true});
        m_fakes->collaborators->listed = {
            customer(QStringLiteral("E1"), QDate(2025, 1, 10), QStringLiteral("Beta Yapı"), QStringLiteral("Bursa"), QStringLiteral("Can Demir"),
                     QStringLiteral("+905551112233")),
            customer(QStringLiteral("E2"), QDate(2025, 2, 10), QStringLiteral("Beta Yapı"), QStringLiteral("Eskişehir"),
                     QStringLiteral("Deniz Kaya"), QString()),
            customer(QStringLiteral("E3"), QDate(2025, 2, 20), QStringLiteral("Berk Su Depoları"), QStringLiteral("İzmir"),
                     QStringLiteral("Ece Ak"), QStringLiteral("+4915112345678")),
        };
    }

    // The offer of the tests (Acme Ltd, Ankara, Ada Lovelace, +90 532 123 45 67) with the
    // customer fields of changes.
    Q_INVOKABLE QVariant offer(const QVariantMap &changes) const
    {
        return QVariant::fromValue(editableOfferWith([&changes](Offer::Fields &f) {
            f.customerTitle = changes.value(QStringLiteral("customerTitle"), f.customerTitle).toString();
            f.city = changes.value(QStringLiteral("city"), f.city).toString();
            f.contactName = changes.value(QStringLiteral("contactName"), f.contactName).toString();
            f.contactPhone = changes.value(QStringLiteral("contactPhone"), f.contactPhone).toString();
        }));
    }

    // The listed offers as QVariant<Offer> entries, for a suggestions model.
    Q_INVOKABLE QVariantList listedOffers() const
    {
        QVariantList list;
        for (const Offer &offer : m_fakes->collaborators->listed)
            list.append(QVariant::fromValue(offer));
        return list;
    }
    Q_INVOKABLE void failSaves(bool fail) { m_fakes->collaborators->repository.failSaves = fail; }
    Q_INVOKABLE QStringList journal() const { return m_fakes->collaborators->journal; }
    // The four customer fields of the offer last written, empty without one.
    Q_INVOKABLE QVariantMap savedCustomer() const
    {
        const auto &offers = m_fakes->collaborators->repository.offers;
        if (offers.empty())
            return {};
        const Offer &saved = offers.front();
        return {{QStringLiteral("customerTitle"), saved.customerTitle()},
                {QStringLiteral("city"), saved.city()},
                {QStringLiteral("contactName"), saved.contactName()},
                {QStringLiteral("contactPhone"), saved.contactPhone()}};
    }
    Q_INVOKABLE QVariantMap snackBar() const
    {
        QObject *view = AppSnackBar::instance().currentView();
        if (!view)
            return {};
        return {{QStringLiteral("message"), view->property("message")}, {QStringLiteral("type"), view->property("snackType")}};
    }
    // Opens the page through its route over the context's navigator; routeDone() turns true
    // when the route answers, routeResultTitle() is the saved offer's title ("" for none).
    Q_INVOKABLE void pushThroughRoute(QQuickItem *context, const QVariantMap &changes, bool requireContactDetails)
    {
        m_routeDone = false;
        m_routeResult.reset();
        DetachedTask::start(runRoute(QPointer<EditOfferCustomerTestDriver>(this), context, offer(changes).value<Offer>(),
                                     requireContactDetails));
    }
    Q_INVOKABLE bool routeDone() const { return m_routeDone; }
    Q_INVOKABLE bool routeHasResult() const { return m_routeResult.has_value(); }
    Q_INVOKABLE QString routeResultTitle() const { return m_routeResult ? m_routeResult->customerTitle() : QString(); }

    Q_INVOKABLE QString offerId(const QVariant &offer) const { return offer.value<Offer>().id(); }
    Q_INVOKABLE QString customerTitleOf(const QVariant &offer) const { return offer.value<Offer>().customerTitle(); }

private:
    static Offer customer(const QString &id, const QDate &day, const QString &title, const QString &city, const QString &contact,
                          const QString &phone)
    {
        return editableOfferWith(
            [&](Offer::Fields &f) {
                f.date = QDateTime(day, QTime(10, 0));
                f.customerTitle = title;
                f.city = city;
                f.contactName = contact;
                f.contactPhone = phone;
            },
            id);
    }

    static QCoro::Task<void> runRoute(QPointer<EditOfferCustomerTestDriver> self, QQuickItem *context, Offer offer,
                                      bool requireContactDetails)
    {
        auto pushing = EditOfferCustomerPageRoute::push(context, offer, requireContactDetails);
        const std::optional<Offer> saved = co_await pushing;
        if (!self)
            co_return;
        self->m_routeResult = saved;
        self->m_routeDone = true;
    }

    std::unique_ptr<OfferEditFakesInstalled> m_fakes;
    bool m_routeDone = false;
    std::optional<Offer> m_routeResult;
};

} // namespace quorvalin::test
