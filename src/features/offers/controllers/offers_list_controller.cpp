#include "features/offers/controllers/offers_list_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "core/app/app_repository_registry.h"
#include "core/firebase/firebase_connectivity_guard.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/services/company_context.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offer_order_lookup.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "features/offers/utils/discount_request_query_scope.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_delete_policy.h"
#include "features/offers/utils/offer_list_filter.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "platform/clock/clock.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"
#include "platform/errors/state_error.h"

#include <QCoroFuture>
#include <QDebug>
#include <QFuture>
#include <QJSEngine>
#include <QPromise>
#include <QQuickItem>
#include <QUrl>

#include <algorithm>
#include <chrono>

namespace quorvalin {

namespace {

constexpr std::chrono::milliseconds kOffersListMinimumRefresh{400};

std::unique_ptr<OffersListController> &sharedOffersListController()
{
    static std::unique_ptr<OffersListController> controller;
    return controller;
}

std::optional<QString> offersListCompanyId()
{
    CompanyContext &context = CompanyContext::instance();
    if (!context.isResolved())
        return std::nullopt;
    return context.companyId();
}

bool isOffersListConnectivityBlock(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return true;
    } catch (...) {
        return false; // any other failure
    }
}

void logOffersListFailure(const QString &prefix, const std::exception_ptr &failure)
{
    qDebug().noquote() << prefix + failureText(failure);
    // C++ failures carry no stack trace: its line stays empty.
    qDebug().noquote() << QString();
}

QCoro::Task<void> resetOffersListStep()
{
    auto resetting = OffersListController::instance().reset();
    co_await resetting;
}

QCoro::Task<void> startOffersListWatch()
{
    auto starting = OffersListController::instance().startWatching();
    co_await starting;
}

QCoro::Task<void> openOffersListDetail(QQuickItem *context, Offer offer)
{
    auto showing = OfferDetailPageRoute::push(context, std::move(offer), true);
    co_await showing;
}

} // namespace

// Completed once; waiters await its future.
struct OffersListController::Completion {
    Completion()
    {
        future = promise.future();
        promise.start();
    }
    void complete()
    {
        if (done)
            return;
        done = true;
        promise.finish();
    }

    QPromise<void> promise;
    QFuture<void> future;
    bool done = false;
};

struct OffersListController::RefreshFlight {
    Completion finished;
    std::exception_ptr failure;
};

OffersListController &OffersListController::instance()
{
    std::unique_ptr<OffersListController> &controller = sharedOffersListController();
    if (!controller)
        controller = std::make_unique<OffersListController>(Dependencies());
    return *controller;
}

OffersListController *OffersListController::create(QQmlEngine *, QJSEngine *)
{
    OffersListController *controller = &instance();
    QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
    return controller;
}

void OffersListController::replaceInstanceForTests(std::unique_ptr<OffersListController> controller)
{
    sharedOffersListController() = std::move(controller);
}

void OffersListController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetOffersList = &resetOffersListStep;
    ConnectivityRefreshCoordinator::setOffersListWatchStart(&startOffersListWatch);
    AppShellController::instance().setOffersListWatch([] { DetachedTask::start(startOffersListWatch()); });
    MosaroCompositionBack::instance().setOffersPaneBack([] { return OffersListController::instance().popCompositionPane(); });
}

OffersListController::OffersListController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    if (!m_dependencies.offerRepository)
        m_dependencies.offerRepository = &AppRepositoryRegistry::offerRepository;
    if (!m_dependencies.discountRequestRepository)
        m_dependencies.discountRequestRepository = &AppRepositoryRegistry::discountRequestRepository;
    if (!m_dependencies.userRepository)
        m_dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    if (!m_dependencies.companyId)
        m_dependencies.companyId = &offersListCompanyId;
    if (!m_dependencies.now)
        m_dependencies.now = [] { return Clock::instance().nowUtc().toLocalTime(); };
    if (!m_dependencies.openDetail)
        m_dependencies.openDetail = &openOffersListDetail;
    if (!m_dependencies.currentUser) {
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
        // Prepared-by names are shown while a member is signed in.
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OffersListController::rebuildRows);
    }
    QJSEngine::setObjectOwnership(&m_rows, QJSEngine::CppOwnership);
    AppSettings &settings = m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
    m_rows.setNumberLanguage(settings.numberLangCode());
    connect(&settings, &AppSettings::numberLangCodeChanged, this, &OffersListController::rebuildRows);
    connect(&settings, &AppSettings::localeChanged, &m_rows, &OffersListRowModel::refreshTexts);

    // Every input of the rows rebuilds them.
    for (auto changed : {&OffersListController::offersChanged, &OffersListController::usersChanged,
                         &OffersListController::searchQueryChanged, &OffersListController::periodFilterChanged,
                         &OffersListController::activeOrderOfferIdsChanged, &OffersListController::discountRequestBadgesChanged,
                         &OffersListController::selectedOfferIdChanged})
        connect(this, changed, this, &OffersListController::rebuildRows);
    connect(&m_rows, &OffersListRowModel::countChanged, this, &OffersListController::filteredCountChanged);
}

OffersListController::~OffersListController()
{
    m_stop.request_stop();
}

OfferRepository *OffersListController::offerRepository() const
{
    return m_dependencies.offerRepository();
}

DiscountRequestRepository *OffersListController::discountRequestRepository() const
{
    return m_dependencies.discountRequestRepository();
}

UserRepository *OffersListController::userRepository() const
{
    return m_dependencies.userRepository();
}

std::optional<AppUser> OffersListController::currentUser() const
{
    return m_dependencies.currentUser();
}

std::optional<QString> OffersListController::scopeKeyOf(const std::optional<AppUser> &user) const
{
    if (!user)
        return std::nullopt;
    const std::optional<QString> companyId = m_dependencies.companyId();
    if (!companyId || companyId->isEmpty())
        return std::nullopt;
    return *companyId + u':' + user->id();
}

QDateTime OffersListController::now() const
{
    return m_dependencies.now();
}

OffersListPreferencesService &OffersListController::preferences() const
{
    return m_dependencies.preferences ? *m_dependencies.preferences : OffersListPreferencesService::instance();
}

// Values -----------------------------------------------------------------------------------

void OffersListController::setSearchQuery(const QString &query)
{
    m_searchQuery = query;
}

void OffersListController::clearSearchQuery()
{
    m_searchQuery = QString();
}

void OffersListController::setPeriodFilter(OfferListPeriodFilter filter)
{
    if (filter == m_periodFilter.value())
        return;
    m_periodFilter = filter;
    DetachedTask::start(preferences().savePeriodFilter(filter), [](std::exception_ptr failure) {
        // The filter stays chosen in memory.
        logOffersListFailure(QStringLiteral("Offers list filter save error: "), failure);
    });
}

void OffersListController::setPeriodFilterValue(int filter)
{
    const auto &filters = OffersListRules::periodFilters();
    if (filter < 0 || filter >= int(filters.size()))
        return;
    setPeriodFilter(filters[std::size_t(filter)]);
}

void OffersListController::applyPeriodFilter(OfferListPeriodFilter filter)
{
    m_periodFilter = filter;
}

void OffersListController::setActiveOrderOfferIds(QSet<QString> ids)
{
    m_activeOrderOfferIds = std::move(ids);
}

std::optional<DiscountRequestListBadgeStatus> OffersListController::badgeFor(const QString &offerId) const
{
    const BadgeMap badges = m_badges.value();
    const auto found = badges.constFind(offerId);
    if (found == badges.constEnd())
        return std::nullopt;
    return *found;
}

void OffersListController::setOffers(std::vector<Offer> offers)
{
    // Entries of records that did not change are kept: their texts are prepared once.
    QHash<QString, std::shared_ptr<RecordEntry>> previous;
    previous.reserve(qsizetype(m_entries.size()));
    for (const std::shared_ptr<RecordEntry> &entry : m_entries)
        previous.insert(entry->offer->id(), entry);
    std::vector<std::shared_ptr<RecordEntry>> entries;
    entries.reserve(offers.size());
    for (const Offer &offer : offers) {
        const auto found = previous.constFind(offer.id());
        if (found != previous.constEnd() && *(*found)->offer == offer) {
            entries.push_back(*found);
            continue;
        }
        auto entry = std::make_shared<RecordEntry>();
        entry->offer = std::make_shared<const Offer>(offer);
        entry->dateKey = OffersListRules::dateOrderKeyOf(offer);
        entries.push_back(std::move(entry));
    }
    m_entries = std::move(entries);
    m_offers = std::make_shared<const std::vector<Offer>>(std::move(offers));
}

void OffersListController::setUsers(QList<AppUser> users)
{
    m_preparedByNames.clear();
    m_users = std::make_shared<const QList<AppUser>>(std::move(users));
}

void OffersListController::setBadges(BadgeMap badges)
{
    m_badges = std::move(badges);
}

void OffersListController::setLinkedOrder(std::optional<Order> order)
{
    m_linkedOrder = std::move(order);
}

// Rows -------------------------------------------------------------------------------------

const QString &OffersListController::preparedByNameFor(const Offer &offer) const
{
    const QString creator = offer.createdByUserId().value_or(QString());
    auto found = m_preparedByNames.find(creator);
    if (found == m_preparedByNames.end())
        found = m_preparedByNames.insert(creator, resolveOfferPreparedByName(offer, *m_users.value()));
    return *found;
}

const OfferSearchFilter::Prepared &OffersListController::searchFieldsOf(RecordEntry &entry, bool includePreparedBy) const
{
    if (!includePreparedBy) {
        if (!entry.search)
            entry.search = OfferSearchFilter::prepare(*entry.offer, std::nullopt);
        return *entry.search;
    }
    // Made again only when the members give the creator another name.
    const QString &name = preparedByNameFor(*entry.offer);
    if (!entry.searchWithName || entry.searchName != name) {
        entry.searchWithName = OfferSearchFilter::prepare(*entry.offer, name);
        entry.searchName = name;
    }
    return *entry.searchWithName;
}

std::vector<std::size_t> OffersListController::filteredIndices(bool includePreparedBy) const
{
    const std::vector<Offer> &offers = *m_offers.value();
    const OfferSearchFilter::Query query = OfferSearchFilter::prepareQuery(m_searchQuery.value());
    const OfferListFilter::Prepared period = OfferListFilter::prepare(m_periodFilter.value(), now());
    const QSet<QString> activeIds = m_activeOrderOfferIds.value();
    std::vector<std::size_t> kept;
    kept.reserve(offers.size());
    for (std::size_t i = 0; i < offers.size(); ++i) {
        if (!OfferListFilter::matches(period, offers[i], activeIds))
            continue;
        if (!query.matchesEverything() && !OfferSearchFilter::matches(searchFieldsOf(*m_entries[i], includePreparedBy), query))
            continue;
        kept.push_back(i);
    }
    return kept;
}

std::vector<Offer> OffersListController::filteredOffers(bool includePreparedBy) const
{
    const std::vector<Offer> &offers = *m_offers.value();
    std::vector<Offer> filtered;
    for (std::size_t index : filteredIndices(includePreparedBy))
        filtered.push_back(offers[index]);
    return filtered;
}

void OffersListController::rebuildRows()
{
    AppSettings &settings = m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
    const QString language = settings.numberLangCode();
    const bool showNames = currentUser().has_value();
    std::vector<std::size_t> shown = filteredIndices(showNames);
    // The date groups, newest first; offers that compare equal keep the list's order.
    std::stable_sort(shown.begin(), shown.end(), [this](std::size_t a, std::size_t b) {
        return OffersListRules::compareByDateDesc(m_entries[a]->dateKey, m_entries[b]->dateKey) < 0;
    });
    const std::vector<Offer> &offers = *m_offers.value();
    const QSet<QString> activeIds = m_activeOrderOfferIds.value();
    const BadgeMap badges = m_badges.value();
    const std::optional<QString> selectedId = m_selectedOfferId.value();
    std::vector<OffersListRowModel::Row> rows;
    rows.reserve(shown.size());
    const QString *previousLabel = nullptr;
    for (std::size_t index : shown) {
        RecordEntry &entry = *m_entries[index];
        const Offer &offer = offers[index];
        if (entry.groupLabelLanguage != language || entry.groupLabel.isNull()) {
            entry.groupLabel = formatOfferDate(offer.date(), language);
            entry.groupLabelLanguage = language;
        }
        OffersListRowModel::Row row;
        row.offer = entry.offer;
        row.groupLabel = entry.groupLabel;
        row.showsGroupLabel = !previousLabel || *previousLabel != entry.groupLabel;
        if (showNames)
            row.preparedByName = preparedByNameFor(offer);
        row.hasActiveOrder = activeIds.contains(offer.id());
        const auto badge = badges.constFind(offer.id());
        if (badge != badges.constEnd())
            row.badge = *badge;
        row.isSelected = selectedId && *selectedId == offer.id();
        previousLabel = &entry.groupLabel;
        rows.push_back(std::move(row));
    }
    m_rows.setNumberLanguage(language);
    m_rows.setRows(std::move(rows));
    updateSelectedOffer();
}

void OffersListController::updateSelectedOffer()
{
    std::optional<Offer> resolved;
    if (const std::optional<QString> id = m_selectedOfferId.value()) {
        for (const OffersListRowModel::Row &row : m_rows.rows()) {
            if (row.offer->id() == *id) {
                resolved = *row.offer;
                break;
            }
        }
        if (!resolved) {
            for (const Offer &offer : *m_offers.value()) {
                if (offer.id() == *id) {
                    resolved = offer;
                    break;
                }
            }
        }
    }
    if (resolved == m_resolvedSelectedOffer)
        return;
    m_resolvedSelectedOffer = std::move(resolved);
    Q_EMIT selectedOfferChanged();
}

QVariant OffersListController::selectedOfferValue() const
{
    return m_resolvedSelectedOffer ? QVariant::fromValue(*m_resolvedSelectedOffer) : QVariant();
}

QString OffersListController::linkedOrderId() const
{
    const std::optional<Order> order = m_linkedOrder.value();
    return order ? order->id() : QString();
}

QVariant OffersListController::linkedOrderValue() const
{
    const std::optional<Order> order = m_linkedOrder.value();
    return order ? QVariant::fromValue(*order) : QVariant();
}

void OffersListController::replaceLinkedOrder(const QVariant &order)
{
    if (order.metaType() != QMetaType::fromType<Order>())
        return;
    const Order value = *static_cast<const Order *>(order.constData());
    const std::optional<Order> current = m_linkedOrder.value();
    // A copy of another order than the one shown changes nothing here.
    if (current && current->id() == value.id())
        setLinkedOrder(value);
}

QVariantList OffersListController::compositionLinkedPaneValues() const
{
    QVariantList values;
    for (OffersCompositionLinkedPane pane : m_linkedPanes.value())
        values.append(int(pane));
    return values;
}

QVariant OffersListController::linkedSourceOfferValue() const
{
    const std::optional<Offer> offer = m_linkedSourceOffer.value();
    return offer ? QVariant::fromValue(*offer) : QVariant();
}

QVariantList OffersListController::periodFilterChoices() const
{
    QVariantList choices;
    for (OfferListPeriodFilter filter : OffersListRules::periodFilters())
        choices.append(int(filter));
    return choices;
}

QString OffersListController::periodFilterLabelKey(int filter) const
{
    const auto &filters = OffersListRules::periodFilters();
    if (filter < 0 || filter >= int(filters.size()))
        return QString();
    return OffersListRules::periodFilterLabelKey(filters[std::size_t(filter)]);
}

// Watch and refresh ------------------------------------------------------------------------

QCoro::Task<void> OffersListController::ensurePeriodFilterPrefsLoaded()
{
    if (m_periodFilterPrefsLoaded)
        co_return;
    // Set before the read, so that overlapping callers read once.
    m_periodFilterPrefsLoaded = true;
    auto loading = attempt(preferences().loadPeriodFilter());
    const Attempt<std::optional<OfferListPeriodFilter>> loaded = co_await loading;
    if (loaded.failure) {
        logOffersListFailure(QStringLiteral("Offers list filter load error: "), loaded.failure);
        co_return;
    }
    if (loaded.value && *loaded.value)
        applyPeriodFilter(**loaded.value);
}

QCoro::Task<void> OffersListController::startWatching()
{
    auto loadingFilter = ensurePeriodFilterPrefsLoaded();
    co_await loadingFilter;
    const std::optional<AppUser> user = currentUser();
    const std::optional<QString> scopeKey = scopeKeyOf(user);
    if (!scopeKey) {
        auto resetting = reset();
        co_await resetting;
        co_return;
    }
    if (scopeKey == m_watchScopeKey && m_offersSubscription.isActive() && !m_offersWatchFailed) {
        // The running watch serves this scope: only wait for its first list.
        if (const std::shared_ptr<Completion> first = m_firstSnapshot) {
            QFuture<void> arrived = first->future;
            co_await arrived;
        }
        co_return;
    }

    m_offersSubscription.remove();
    m_watchScopeKey = scopeKey;
    const auto first = std::make_shared<Completion>();
    m_firstSnapshot = first;
    m_offersWatchFailed = false;
    const quint64 generation = ++m_watchGeneration;
    // A list already on screen stays while the new watch starts.
    if (m_offers.value()->empty())
        m_isLoading = true;

    OfferRepository *repository = offerRepository();
    if (!repository) {
        qDebug() << "Offers list: no offer repository to watch";
        m_isLoading = false;
        first->complete();
    } else {
        try {
            m_offersSubscription = repository->watchOffers(
                user,
                [this, generation, first](const std::vector<Offer> &offers) { onOffersDelivered(generation, first, offers); },
                [this, generation, first](std::exception_ptr failure) {
                    onOffersWatchFailed(generation, failure);
                    first->complete();
                });
        } catch (const FirebaseConnectivityBlockedException &) {
            // The blocking overlay is up; connectivity's return starts the watch again.
            m_offersWatchFailed = true;
            m_isLoading = m_offers.value()->empty();
            first->complete();
        } catch (...) {
            m_offersWatchFailed = true;
            first->complete();
            throw;
        }
    }

    startAuxiliaryWatchers(user);
    QFuture<void> arrived = first->future;
    co_await arrived;
}

void OffersListController::onOffersDelivered(quint64 generation, const std::shared_ptr<Completion> &first,
                                             const std::vector<Offer> &offers)
{
    if (generation != m_watchGeneration)
        return;
    // A pull refresh owns the list until it ends; the wait for a first list ends all the same.
    if (!m_isRefreshing) {
        setOffers(offers);
        m_isLoading = false;
    }
    first->complete();
}

void OffersListController::onOffersWatchFailed(quint64 generation, std::exception_ptr failure)
{
    if (generation != m_watchGeneration)
        return;
    qDebug().noquote() << QStringLiteral("Offers list watch error: ") + failureText(failure);
    m_offersWatchFailed = true;
    // The overlay's loading state stays while the cloud cannot be reached and nothing is shown.
    m_isLoading = isOffersListConnectivityBlock(failure) && m_offers.value()->empty();
}

void OffersListController::startAuxiliaryWatchers(const std::optional<AppUser> &user)
{
    const quint64 generation = m_watchGeneration;
    m_badgesSubscription.remove();
    if (DiscountRequestRepository *requests = discountRequestRepository()) {
        try {
            m_badgesSubscription = requests->watchDiscountRequestListBadgeByOfferId(
                DiscountRequestQueryScope::requesterFilterUserId(user),
                [this, generation](const BadgeMap &badges) {
                    if (generation == m_watchGeneration && !m_isRefreshing)
                        setBadges(badges);
                },
                [](std::exception_ptr) {
                    // The last delivered badges stay.
                });
        } catch (...) {
            // A badge watch that cannot start leaves the badges as they are, like its errors.
        }
    }
    m_usersSubscription.remove();
    UserRepository *users = userRepository();
    if (!user || !users) {
        setUsers({});
        return;
    }
    try {
        m_usersSubscription = users->watchUsers(
            [this, generation](const std::vector<AppUser> &delivered) {
                if (generation == m_watchGeneration && !m_isRefreshing)
                    setUsers(QList<AppUser>(delivered.begin(), delivered.end()));
            },
            [](const CloudException &) {
                // The last delivered members stay.
            });
    } catch (...) {
        // A members watch that cannot start leaves the members as they are, like its errors.
    }
}

QCoro::Task<void> OffersListController::refreshOffers()
{
    std::shared_ptr<RefreshFlight> flight = m_refreshInFlight;
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        m_refreshInFlight = flight;
        DetachedTask::start(runRefresh(flight));
    }
    QFuture<void> finished = flight->finished.future;
    co_await finished;
    if (flight->failure)
        std::rethrow_exception(flight->failure);
}

QCoro::Task<void> OffersListController::runRefresh(std::shared_ptr<RefreshFlight> flight)
{
    const std::stop_token stop = m_stop.get_token();
    m_isRefreshing = true;
    prepareForPullRefresh();
    auto loadingFilter = ensurePeriodFilterPrefsLoaded();
    co_await loadingFilter;
    const quint64 resetGeneration = m_resetGeneration;
    // Side by side: the refresh never ends sooner than the pause after the reload began.
    auto pausing = Clock::instance().sleep(kOffersListMinimumRefresh, stop);
    auto reloading = attempt(reloadOffersFromStorage(currentUser(), resetGeneration));
    const Attempt<void> reloaded = co_await reloading;
    const bool paused = co_await pausing;
    if (!paused) {
        // The controller is going away.
        flight->finished.complete();
        co_return;
    }
    if (resetGeneration == m_resetGeneration) {
        m_isRefreshing = false;
        if (!reloaded.failure) {
            m_isLoading = false;
        } else if (!isOffersListConnectivityBlock(reloaded.failure)) {
            m_isLoading = false;
            flight->failure = reloaded.failure;
        }
        // Unreachable cloud: the emptied list keeps its loading placeholder, and nothing is said.
    }
    if (m_refreshInFlight == flight)
        m_refreshInFlight.reset();
    flight->finished.complete();
}

QCoro::Task<void> OffersListController::reloadOffersFromStorage(std::optional<AppUser> user, quint64 resetGeneration)
{
    std::vector<Offer> offers;
    if (OfferRepository *repository = offerRepository()) {
        auto reading = repository->getOffers(user);
        offers = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setOffers(std::move(offers));

    BadgeMap badges;
    if (DiscountRequestRepository *requests = discountRequestRepository()) {
        auto reading = requests->getDiscountRequestListBadgeByOfferId(DiscountRequestQueryScope::requesterFilterUserId(user));
        badges = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setBadges(std::move(badges));

    std::vector<AppUser> users;
    if (UserRepository *repository = userRepository(); repository && user) {
        auto reading = repository->getUsers();
        users = co_await reading;
    }
    if (resetGeneration != m_resetGeneration)
        co_return;
    setUsers(QList<AppUser>(users.begin(), users.end()));
}

void OffersListController::prepareForPullRefresh()
{
    m_isLoading = true;
    setOffers({});
    setUsers({});
    setBadges({});
}

QCoro::Task<void> OffersListController::refreshDiscountRequestListBadges()
{
    DiscountRequestRepository *requests = discountRequestRepository();
    if (!requests) {
        setBadges({});
        co_return;
    }
    auto reading = attempt(requests->getDiscountRequestListBadgeByOfferId(DiscountRequestQueryScope::requesterFilterUserId(currentUser())));
    const Attempt<BadgeMap> read = co_await reading;
    setBadges(read.value ? *read.value : BadgeMap());
}

QCoro::Task<void> OffersListController::syncDiscountRequestsFromNotification(std::optional<QString> offerId)
{
    auto refreshing = refreshDiscountRequestListBadges();
    co_await refreshing;
    if (offerId && !offerId->isEmpty()) {
        if (DiscountRequestRepository *requests = discountRequestRepository()) {
            // Refreshes the local copy of that offer's requests; the answer itself is not used,
            // and a failure leaves the copy as it was.
            auto reading = attempt(requests->getRequestsByOfferId(*offerId));
            const Attempt<std::vector<DiscountRequest>> read = co_await reading;
            Q_UNUSED(read);
        }
    }
    m_discountSyncOfferId = offerId;
}

QCoro::Task<void> OffersListController::reset()
{
    ++m_watchGeneration;
    ++m_resetGeneration;
    m_offersSubscription.remove();
    m_usersSubscription.remove();
    m_badgesSubscription.remove();
    m_watchScopeKey.reset();
    // Nobody waits for a first list of a watch that no longer runs.
    if (const std::shared_ptr<Completion> first = std::exchange(m_firstSnapshot, nullptr))
        first->complete();
    m_offersWatchFailed = false;
    // A refresh that runs on publishes nothing now; later watch deliveries are taken again.
    m_isRefreshing = false;
    m_isLoading = false;
    setOffers({});
    setUsers({});
    m_activeOrderOfferIds = QSet<QString>();
    setBadges({});
    m_selectedOfferId = std::nullopt;
    co_return;
}

// Records ----------------------------------------------------------------------------------

void OffersListController::replaceOffer(const Offer &offer)
{
    std::vector<Offer> offers = *m_offers.value();
    const auto found = std::find_if(offers.begin(), offers.end(), [&](const Offer &held) { return held.id() == offer.id(); });
    if (found != offers.end())
        *found = offer;
    else
        offers.insert(offers.begin(), offer);
    setOffers(std::move(offers));
}

QCoro::Task<bool> OffersListController::deleteOffer(Offer offer)
{
    if (m_isDeleting.value())
        co_return false;
    auto asking = OfferOrderLookup::instance().hasLinkedOrderForOffer(offer.id());
    const bool hasLinkedOrder = co_await asking;
    if (!OfferDeletePolicy::canDeleteOffer(hasLinkedOrder, currentUser()))
        co_return false;
    // Another deletion may have begun while the orders were asked.
    if (m_isDeleting.value())
        co_return false;
    OfferRepository *repository = offerRepository();
    if (!repository)
        throw StateError(QStringLiteral("There is no offer repository to delete from."));
    m_isDeleting = true;
    auto deleting = attempt(repository->deleteOffer(offer.id()));
    const Attempt<void> deleted = co_await deleting;
    if (deleted.failure) {
        m_isDeleting = false;
        std::rethrow_exception(deleted.failure);
    }
    std::vector<Offer> offers = *m_offers.value();
    std::erase_if(offers, [&](const Offer &held) { return held.id() == offer.id(); });
    setOffers(std::move(offers));
    m_isDeleting = false;
    co_return true;
}

// Composition ------------------------------------------------------------------------------

void OffersListController::selectOfferForComposition(const QString &offerId)
{
    if (m_selectedOfferId.value() != offerId) {
        setLinkedOrder(std::nullopt);
        clearCompositionLinkedPanes();
    }
    m_selectedOfferId = offerId;
}

void OffersListController::showLinkedOrder(const Order &order)
{
    const std::optional<Order> current = m_linkedOrder.value();
    if (!current || current->id() != order.id())
        clearCompositionLinkedPanes();
    setLinkedOrder(order);
}

void OffersListController::setLinkedWorkOrderSheet(QVariant sheet)
{
    m_linkedWorkOrderSheet = std::move(sheet);
}

void OffersListController::setLinkedFinancialRecord(QVariant record)
{
    m_linkedFinancialRecord = std::move(record);
}

void OffersListController::setLinkedSourceOffer(std::optional<Offer> offer)
{
    m_linkedSourceOffer = std::move(offer);
}

void OffersListController::pushLinkedPane(OffersCompositionLinkedPane pane)
{
    QList<OffersCompositionLinkedPane> panes = m_linkedPanes.value();
    panes.removeAll(pane);
    panes.append(pane);
    m_linkedPanes = panes;
}

bool OffersListController::popCompositionPane()
{
    QList<OffersCompositionLinkedPane> panes = m_linkedPanes.value();
    if (!panes.isEmpty()) {
        const OffersCompositionLinkedPane top = panes.takeLast();
        m_linkedPanes = panes;
        switch (top) {
        case OffersCompositionLinkedPane::WorkOrder:
            m_linkedWorkOrderSheet = QVariant();
            break;
        case OffersCompositionLinkedPane::Accounting:
            m_linkedFinancialRecord = QVariant();
            break;
        case OffersCompositionLinkedPane::SourceOffer:
            m_linkedSourceOffer = std::nullopt;
            break;
        }
        return true;
    }
    if (m_linkedOrder.value()) {
        setLinkedOrder(std::nullopt);
        clearCompositionLinkedPanes();
        return true;
    }
    if (m_selectedOfferId.value()) {
        m_selectedOfferId = std::nullopt;
        return true;
    }
    return false;
}

void OffersListController::clearCompositionLinkedPanes()
{
    // Qt 6.4 compares two empty lists with memcmp on null data: set only a list that holds panes.
    if (!m_linkedPanes.value().isEmpty())
        m_linkedPanes = QList<OffersCompositionLinkedPane>();
    m_linkedWorkOrderSheet = QVariant();
    m_linkedFinancialRecord = QVariant();
    m_linkedSourceOffer = std::nullopt;
}

QCoro::Task<void> OffersListController::openOfferDetail(QQuickItem *context, Offer offer)
{
    auto opening = m_dependencies.openDetail(context, std::move(offer));
    co_await opening;
}

void OffersListController::openOfferDetailFrom(QQuickItem *context, const QString &offerId)
{
    for (const OffersListRowModel::Row &row : m_rows.rows()) {
        if (row.offer->id() == offerId) {
            DetachedTask::start(openOfferDetail(context, *row.offer));
            return;
        }
    }
}

QVariantMap OffersListController::offerSummaryOf(const QVariant &offer) const
{
    if (offer.metaType() != QMetaType::fromType<Offer>())
        return {};
    const Offer value = offer.value<Offer>();
    return {{QStringLiteral("id"), value.id()},
            {QStringLiteral("offerNumber"), value.offerNumber()},
            {QStringLiteral("customerTitle"), value.customerTitle()}};
}

void OffersListController::startRefresh()
{
    DetachedTask::start(refreshForView());
}

QCoro::Task<void> OffersListController::refreshForView()
{
    auto refreshing = attempt(refreshOffers());
    const Attempt<void> refreshed = co_await refreshing;
    Q_EMIT refreshEnded();
    if (refreshed.failure)
        std::rethrow_exception(refreshed.failure);
}

} // namespace quorvalin
