#pragma once

#include "common/lists/idle_steps.h"
#include "common/lists/list_controller_instance.h"
#include "common/lists/live_list_watch.h"
#include "common/lists/live_selection.h"
#include "common/lists/record_snapshot.h"
#include "features/auth/models/app_user.h"
#include "features/offers/controllers/offers_composition_linked_pane.h"
#include "features/offers/controllers/offers_list_row_model.h"
#include "features/offers/controllers/offers_list_rules.h"
#include "features/offers/models/discount_request_status.h"
#include "features/offers/models/offer.h"
#include "features/offers/models/offer_list_period_filter.h"
#include "features/offers/utils/offer_search_filter.h"
#include "features/orders/models/order.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QProperty>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

namespace quorvalin {

class AppSettings;
class AuthSessionHooks;
class DiscountRequestRepository;
class OfferRepository;
class OffersListPreferencesService;
class UserRepository;

// The offers tab's process-wide state: the offers the signed-in member may see (live from the
// offer repository), the company's members for the prepared-by names, the discount-request
// badge of each offer, the offers with an active order, the search text and period filter, and
// what the multi-pane composition shows (the selected offer, its linked order and the panes
// after it). The rows the list shows are kept in `rows`, rebuilt whenever one of their inputs
// changes.
//
// The offers watch runs on a LiveListWatch: one per scope (company and member), the badge and
// member watches following it; a pull refresh reloads everything once, lasts at least 400 ms,
// and drops watch deliveries while it runs.
class OffersListController : public QObject, public ListControllerInstance<OffersListController> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(OffersListRowModel *rows READ rows CONSTANT)
    Q_PROPERTY(int offerCount READ offerCount NOTIFY offersChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY filteredCountChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(bool isDeleting READ isDeleting NOTIFY isDeletingChanged BINDABLE bindableIsDeleting)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged BINDABLE bindableSearchQuery)
    // An OfferListPeriodFilter.
    Q_PROPERTY(int periodFilter READ periodFilterValue WRITE setPeriodFilterValue NOTIFY periodFilterChanged)
    // Empty: none.
    Q_PROPERTY(QString selectedOfferId READ selectedOfferIdText NOTIFY selectedOfferIdChanged)
    // The offer of the detail pane (an Offer), or null: the selected id among the shown rows,
    // else among all offers, so that a search hiding its row keeps it.
    Q_PROPERTY(QVariant selectedOffer READ selectedOfferValue NOTIFY selectedOfferChanged)
    Q_PROPERTY(bool hasLinkedOrder READ hasLinkedOrder NOTIFY linkedOrderChanged)
    Q_PROPERTY(QString linkedOrderId READ linkedOrderId NOTIFY linkedOrderChanged)
    // The order of the linked-order pane (an Order), or null.
    Q_PROPERTY(QVariant linkedOrder READ linkedOrderValue NOTIFY linkedOrderChanged)
    // OffersCompositionLinkedPane values, the top one last.
    Q_PROPERTY(QVariantList compositionLinkedPanes READ compositionLinkedPaneValues NOTIFY compositionLinkedPanesChanged)
    Q_PROPERTY(QVariant linkedWorkOrderSheet READ linkedWorkOrderSheet NOTIFY linkedWorkOrderSheetChanged)
    Q_PROPERTY(QVariant linkedFinancialRecord READ linkedFinancialRecord NOTIFY linkedFinancialRecordChanged)
    // An Offer, or null.
    Q_PROPERTY(QVariant linkedSourceOffer READ linkedSourceOfferValue NOTIFY linkedSourceOfferChanged)
    // Empty: none.
    Q_PROPERTY(QString discountSyncOfferId READ discountSyncOfferIdText NOTIFY discountSyncOfferIdChanged)

public:
    using OfferList = std::shared_ptr<const std::vector<Offer>>;
    using UserList = std::shared_ptr<const QList<AppUser>>;
    using BadgeMap = QHash<QString, DiscountRequestListBadgeStatus>;

    // What the controller works with; empty members take the process-wide ones.
    struct Dependencies {
        Dependencies() {}
        std::function<OfferRepository *()> offerRepository;
        std::function<DiscountRequestRepository *()> discountRequestRepository;
        std::function<UserRepository *()> userRepository;
        std::function<std::optional<AppUser>()> currentUser;
        // The resolved company id; none while no company is resolved.
        std::function<std::optional<QString>()> companyId;
        // Local time.
        std::function<QDateTime()> now;
        OffersListPreferencesService *preferences = nullptr;
        AppSettings *settings = nullptr;
        // Pushes the offer's detail page and completes when it closes.
        std::function<QCoro::Task<void>(QQuickItem *, Offer)> openDetail;
    };

    // Sign-out resets the list; the shell's offers tab and the return of connectivity start its
    // watch; back in the composition closes its panes.
    static void registerHooks(AuthSessionHooks &hooks);

    // No default constructor: QML would make its own list with it instead of calling create().
    explicit OffersListController(Dependencies dependencies, QObject *parent = nullptr);
    ~OffersListController() override;

    // Values.
    std::vector<Offer> offers() const { return *m_offers.value(); }
    OfferList offerList() const { return m_offers.value(); }
    QList<AppUser> users() const { return *m_users.value(); }
    bool isLoading() const { return m_isLoading.value(); }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    bool isDeleting() const { return m_isDeleting.value(); }
    QBindable<bool> bindableIsDeleting() { return &m_isDeleting; }
    QString searchQuery() const { return m_searchQuery.value(); }
    QBindable<QString> bindableSearchQuery() { return &m_searchQuery; }
    void setSearchQuery(const QString &query);
    Q_INVOKABLE void clearSearchQuery();
    OfferListPeriodFilter periodFilter() const { return m_periodFilter.value(); }
    // A different filter is set and saved without waiting for the save.
    void setPeriodFilter(OfferListPeriodFilter filter);
    QSet<QString> activeOrderOfferIds() const { return m_activeOrderOfferIds.value(); }
    // The orders list's ids of offers with an order that is not cancelled.
    void setActiveOrderOfferIds(QSet<QString> ids);
    BadgeMap discountRequestBadges() const { return m_badges.value(); }
    std::optional<DiscountRequestListBadgeStatus> badgeFor(const QString &offerId) const;
    std::optional<QString> selectedOfferId() const { return m_selectedOfferId.value(); }
    std::optional<Order> linkedOrder() const { return m_linkedOrder.value(); }
    QList<OffersCompositionLinkedPane> compositionLinkedPanes() const { return m_linkedPanes.value(); }
    std::optional<Offer> linkedSourceOffer() const { return m_linkedSourceOffer.value(); }
    std::optional<QString> discountSyncOfferId() const { return m_discountSyncOfferId.value(); }
    // The composition's detail offer (see selectedOffer).
    std::optional<Offer> resolvedSelectedOffer() const { return m_selection.record(); }

    // The offers that pass the period filter and, with a search text, the search, in the order
    // of offers. The prepared-by name takes part in the search when asked for.
    std::vector<Offer> filteredOffers(bool includePreparedBy) const;

    // Watch and refresh.
    // Completes when the offers watch has delivered its first list or failed.
    QCoro::Task<void> startWatching();
    // Overlapping calls share one refresh.
    QCoro::Task<void> refreshOffers();
    QCoro::Task<void> refreshDiscountRequestListBadges();
    QCoro::Task<void> syncDiscountRequestsFromNotification(std::optional<QString> offerId);
    // Completes when the three watches are cancelled.
    QCoro::Task<void> reset();
    void prepareForPullRefresh();

    // Records.
    void replaceOffer(const Offer &offer);
    // True when deleted; false when another deletion runs or the rules refuse.
    QCoro::Task<bool> deleteOffer(Offer offer);

    // Composition.
    Q_INVOKABLE void selectOfferForComposition(const QString &offerId);
    void showLinkedOrder(const Order &order);
    void setLinkedWorkOrderSheet(QVariant sheet);
    void setLinkedFinancialRecord(QVariant record);
    void setLinkedSourceOffer(std::optional<Offer> offer);
    void pushLinkedPane(OffersCompositionLinkedPane pane);
    Q_INVOKABLE bool popCompositionPane();
    void clearCompositionLinkedPanes();

    QCoro::Task<void> openOfferDetail(QQuickItem *context, Offer offer);

    // For QML.
    OffersListRowModel *rows() { return &m_rows; }
    int offerCount() const { return int(m_offers.value()->size()); }
    int filteredCount() const { return m_rows.count(); }
    int periodFilterValue() const { return int(periodFilter()); }
    void setPeriodFilterValue(int filter);
    QString selectedOfferIdText() const { return m_selectedOfferId.value().value_or(QString()); }
    QVariant selectedOfferValue() const { return m_selection.value(); }
    bool hasLinkedOrder() const { return m_linkedOrder.value().has_value(); }
    QString linkedOrderId() const;
    QVariant linkedOrderValue() const;
    // A saved copy of the linked order (an Order value) from its pane.
    Q_INVOKABLE void replaceLinkedOrder(const QVariant &order);
    QVariantList compositionLinkedPaneValues() const;
    QVariant linkedWorkOrderSheet() const { return m_linkedWorkOrderSheet.value(); }
    QVariant linkedFinancialRecord() const { return m_linkedFinancialRecord.value(); }
    QVariant linkedSourceOfferValue() const;
    QString discountSyncOfferIdText() const { return m_discountSyncOfferId.value().value_or(QString()); }
    // The label key of each filter, in the order the sheet lists them.
    Q_INVOKABLE QVariantList periodFilterChoices() const;
    Q_INVOKABLE QString periodFilterLabelKey(int filter) const;
    // Starts a pull refresh; refreshEnded follows when it ends (its failure goes to the error
    // handler).
    Q_INVOKABLE void startRefresh();
    // A tap on a row outside the composition.
    Q_INVOKABLE void openOfferDetailFrom(QQuickItem *context, const QString &offerId);
    // {id, offerNumber, customerTitle} of an Offer value; empty for anything else.
    Q_INVOKABLE QVariantMap offerSummaryOf(const QVariant &offer) const;

    // The signed-in member or the languages changed: the rows again.
    void rebuildRows();

Q_SIGNALS:
    void offersChanged();
    void usersChanged();
    void isLoadingChanged();
    void isDeletingChanged();
    void searchQueryChanged();
    void periodFilterChanged();
    void activeOrderOfferIdsChanged();
    void discountRequestBadgesChanged();
    void selectedOfferIdChanged();
    void selectedOfferChanged();
    void linkedOrderChanged();
    void compositionLinkedPanesChanged();
    void linkedWorkOrderSheetChanged();
    void linkedFinancialRecordChanged();
    void linkedSourceOfferChanged();
    void discountSyncOfferIdChanged();
    void filteredCountChanged();
    void refreshEnded();

private:
    // What the list keeps of one offer between rebuilds: its date key, its searched texts
    // (prepared at the first search that needs them) and its group label.
    struct Kept {
        explicit Kept(const Offer &offer) : dateKey(OffersListRules::dateOrderKeyOf(offer)) {}
        OffersListRules::DateOrderKey dateKey;
        std::optional<OfferSearchFilter::Prepared> search;
        std::optional<OfferSearchFilter::Prepared> searchWithName;
        QString searchName;
        QString groupLabel;
        QString groupLabelLanguage;
    };
    using Snapshot = RecordSnapshot<Offer, Kept>;

    std::optional<AppUser> currentUser() const;
    QDateTime now() const;
    OffersListPreferencesService &preferences() const;

    LiveListWatch::Source watchSource();
    QCoro::Task<void> loadPeriodFilterPreference();
    void applyPeriodFilter(OfferListPeriodFilter filter);
    CloudListenerRegistration watchBadges(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard);
    CloudListenerRegistration watchUsers(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard);
    QCoro::Task<void> reloadOffersFromStorage(std::optional<AppUser> user, LiveListWatch::Guard guard);
    void clearHeld();

    void setOffers(std::vector<Offer> offers);
    void setUsers(QList<AppUser> users);
    void setBadges(BadgeMap badges);
    void setLinkedOrder(std::optional<Order> order);

    // Indices into offers of the records that pass the filter and the search.
    std::vector<std::size_t> filteredIndices(bool includePreparedBy) const;
    const QString &preparedByNameFor(const Offer &offer) const;
    const OfferSearchFilter::Prepared &searchFieldsOf(Snapshot::Entry &entry, bool includePreparedBy) const;
    void updateSelectedOffer();

    Dependencies m_dependencies;
    OffersListRowModel m_rows;
    Snapshot m_snapshot;
    IdleSteps m_searchPreparation;
    LiveListWatch m_watch;
    LiveSelection<Offer> m_selection;
    // Prepared-by names by creator id, for the members now held.
    mutable QHash<QString, QString> m_preparedByNames;

    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OffersListController, OfferList, m_offers, std::make_shared<const std::vector<Offer>>(),
                                         &OffersListController::offersChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OffersListController, UserList, m_users, std::make_shared<const QList<AppUser>>(),
                                         &OffersListController::usersChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OffersListController, bool, m_isLoading, false, &OffersListController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OffersListController, bool, m_isDeleting, false, &OffersListController::isDeletingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, QString, m_searchQuery, &OffersListController::searchQueryChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OffersListController, OfferListPeriodFilter, m_periodFilter, OfferListPeriodFilter::All,
                                         &OffersListController::periodFilterChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, QSet<QString>, m_activeOrderOfferIds, &OffersListController::activeOrderOfferIdsChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, BadgeMap, m_badges, &OffersListController::discountRequestBadgesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, std::optional<QString>, m_selectedOfferId, &OffersListController::selectedOfferIdChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, std::optional<Order>, m_linkedOrder, &OffersListController::linkedOrderChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, QList<OffersCompositionLinkedPane>, m_linkedPanes,
                               &OffersListController::compositionLinkedPanesChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, QVariant, m_linkedWorkOrderSheet, &OffersListController::linkedWorkOrderSheetChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, QVariant, m_linkedFinancialRecord, &OffersListController::linkedFinancialRecordChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, std::optional<Offer>, m_linkedSourceOffer, &OffersListController::linkedSourceOfferChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OffersListController, std::optional<QString>, m_discountSyncOfferId,
                               &OffersListController::discountSyncOfferIdChanged)
};

} // namespace quorvalin
