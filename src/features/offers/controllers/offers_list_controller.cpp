/*
 * Feeds the offers list: offers, discount-request badges and users are watched, then combined with
 * the search, the period filter and the selection into the shown rows. LiveListWatch drives
 * loading and refreshing and calls back through the source built in watchSource. Deliveries end in
 * the setters, whose change signals lead to rebuildRows, which filters the snapshot, sorts it by
 * date, fills the row model and updates the selected offer. Search fields, date labels and
 * prepared-by names are kept between rebuilds and made again when their inputs change.
 */
#include "features/offers/controllers/offers_list_controller.h"

#include "common/mosaro/mosaro_composition_back.h"
#include "core/app/app_repository_registry.h"
#include "core/hooks/auth_session_hooks.h"
#include "core/stores/app_settings.h"
#include "core/utils/detached_task.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/auth/repositories/user_repository.h"
#include "features/network/services/connectivity_refresh_coordinator.h"
#include "features/offers/pages/offer_detail/offer_detail_page_route.h"
#include "features/offers/repositories/discount_request_repository.h"
#include "features/offers/repositories/offer_repository.h"
#include "features/offers/services/offers_list_preferences_service.h"
#include "features/offers/utils/discount_request_query_scope.h"
#include "features/offers/utils/format_offer_date.h"
#include "features/offers/utils/offer_list_filter.h"
#include "features/offers/utils/resolve_offer_prepared_by_name.h"
#include "features/shell/controllers/app_shell_controller.h"
#include "platform/clock/clock.h"
#include "platform/cloud/cloud_exception.h"
#include "platform/errors/attempt.h"
#include "platform/errors/failure_text.h"

#include <QDebug>
#include <QJSEngine>

namespace quorvalin {

namespace {

void logOffersListFailure(const QString &prefix, const std::exception_ptr &failure)
{
    qDebug().noquote() << prefix + failureText(failure);
    // C++ failures carry no stack trace: its line stays empty.
    qDebug().noquote() << QString();
}

QCoro::Task<void> openOffersListDetail(QQuickItem *context, Offer offer)
{
    auto showing = OfferDetailPageRoute::push(context, std::move(offer), true);
    co_await showing;
}

} // namespace

void OffersListController::registerHooks(AuthSessionHooks &hooks)
{
    hooks.resetOffersList = &OffersListController::resetInstance;
    // The coordinator gets the function itself, and with it the task to follow; the shell's
    // callback below starts the same watch detached and returns at once.
    ConnectivityRefreshCoordinator::setOffersListWatchStart(&OffersListController::startInstanceWatching);
    AppShellController::instance().setOffersListWatch([] { DetachedTask::start(startInstanceWatching()); });
    // The instance is looked up at each back step, so the callback keeps no pointer to a
    // controller.
    MosaroCompositionBack::instance().setOffersPaneBack([] { return OffersListController::instance().popCompositionPane(); });
}

// watchSource runs before the body below fills in the defaults. Its lambdas read m_dependencies
// only when called and so see the defaults, while companyId is copied as it was passed in.
OffersListController::OffersListController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies)), m_watch(watchSource())
{
    if (!m_dependencies.offerRepository)
        m_dependencies.offerRepository = &AppRepositoryRegistry::offerRepository;
    if (!m_dependencies.discountRequestRepository)
        m_dependencies.discountRequestRepository = &AppRepositoryRegistry::discountRequestRepository;
    if (!m_dependencies.userRepository)
        m_dependencies.userRepository = &AppRepositoryRegistry::userRepository;
    if (!m_dependencies.now)
        m_dependencies.now = [] { return Clock::instance().nowUtc().toLocalTime(); };
    if (!m_dependencies.openDetail)
        m_dependencies.openDetail = &openOffersListDetail;
    // The sign-in signal is connected only together with the default user source; a caller that
    // passes its own source gets no rebuild from the application's sign-in.
    if (!m_dependencies.currentUser) {
        m_dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
        // Prepared-by names are shown while a member is signed in.
        connect(&AuthController::instance(), &AuthController::currentUserChanged, this, &OffersListController::rebuildRows);
    }
    m_watch.addCompanion([this](const std::optional<AppUser> &user, const LiveListWatch::Guard &guard) { return watchBadges(user, guard); });
    m_watch.addCompanion([this](const std::optional<AppUser> &user, const LiveListWatch::Guard &guard) { return watchUsers(user, guard); });
    // A binding, so the loading state follows the watch without a signal connection or a copy to
    // keep up to date.
    m_isLoading.setBinding([this] { return m_watch.isLoadingProperty().value(); });

    // The QML engine may take ownership of a parentless object that a method call returns to it,
    // and later delete it. The model is a member of this controller, so the engine must be kept
    // from doing that.
    QJSEngine::setObjectOwnership(&m_rows, QJSEngine::CppOwnership);
    AppSettings &settings = m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
    m_rows.setNumberLanguage(settings.numberLangCode());
    // The number language goes into the date labels stored in the rows, so its change needs a full
    // rebuild; for a locale change the model only refreshes its texts.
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

OffersListController::~OffersListController() = default;

// The lambdas capture this, so the source must not outlive the controller; m_watch, which receives
// it, is a member.
LiveListWatch::Source OffersListController::watchSource()
{
    LiveListWatch::Source source;
    source.name = QStringLiteral("Offers list");
    source.currentUser = [this] { return currentUser(); };
    source.companyId = m_dependencies.companyId;
    source.loadPreferences = [this] { return loadPeriodFilterPreference(); };
    source.watch = [this](const std::optional<AppUser> &user, const LiveListWatch::Feed &feed) -> std::optional<CloudListenerRegistration> {
        // Asked for at every start, not kept from an earlier one; without a repository, nullopt
        // reports that no watch was begun.
        OfferRepository *repository = m_dependencies.offerRepository();
        if (!repository)
            return std::nullopt;
        return repository->watchOffers(user, feed.deliveries<std::vector<Offer>>([this](const std::vector<Offer> &offers) { setOffers(offers); }),
                                       feed.failures());
    };
    source.reload = [this](std::optional<AppUser> user, LiveListWatch::Guard guard) { return reloadOffersFromStorage(std::move(user), guard); };
    // clear drops the delivered offers, users and badges, while reset drops the active order ids
    // and the selection. The search text and the period filter are touched by neither.
    source.clear = [this] { clearHeld(); };
    source.reset = [this] {
        m_activeOrderOfferIds = QSet<QString>();
        m_selectedOfferId = std::nullopt;
    };
    // Asks the held offers, not the filtered rows, so a search without hits does not make the list
    // count as empty.
    source.isEmpty = [this] { return m_offers.value()->empty(); };
    // The overlay's loading state stays while the cloud cannot be reached and nothing is shown.
    source.blockedWatchKeepsLoading = true;
    return source;
}

std::optional<AppUser> OffersListController::currentUser() const
{
    return m_dependencies.currentUser();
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

// Sets the filter and stores it in the background. applyPeriodFilter only sets it, which is why
// loading the stored filter goes through that one and does not write it back.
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
    // The number is used as an index here, while periodFilterChoices hands out enum values. The
    // two agree only while periodFilters() lists the filters in enum order, starting at 0.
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
    // The snapshot must be replaced before m_offers is set: the change signal of m_offers runs
    // rebuildRows, which reads the snapshot.
    m_snapshot.replace(std::move(offers));
    m_offers = m_snapshot.list();
    // Made between events now, so that the first search of a long list need not make them all.
    m_searchPreparation.startOverIndices([this] { return m_snapshot.size(); }, [this, showNames = currentUser().has_value()](std::size_t index) {
        // showNames is fixed when the offers arrive. If the user signs in or out later,
        // searchFieldsOf makes the other kind of fields on demand.
        searchFieldsOf(m_snapshot.entry(index), showNames);
    });
}

void OffersListController::setUsers(QList<AppUser> users)
{
    // Cleared before m_users is set, because its change signal rebuilds the rows, which would
    // otherwise take names resolved from the former members.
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
    static const QString noCreator;
    // One name is kept per creator id, resolved from the first offer that asks for it. Offers
    // without a creator share the key of the null string.
    const QString &creator = offer.createdByUserId() ? *offer.createdByUserId() : noCreator;
    auto found = m_preparedByNames.find(creator);
    if (found == m_preparedByNames.end())
        found = m_preparedByNames.insert(creator, resolveOfferPreparedByName(offer, *m_users.value()));
    // The reference points into m_preparedByNames, so it has to be used or copied before the next
    // insert or clear, as both callers do.
    return *found;
}

// Each entry keeps two sets of fields, with and without the prepared-by name, so switching between
// the two modes throws neither away.
const OfferSearchFilter::Prepared &OffersListController::searchFieldsOf(Snapshot::Entry &entry, bool includePreparedBy) const
{
    Kept &kept = entry.kept;
    if (!includePreparedBy) {
        if (!kept.search)
            kept.search = OfferSearchFilter::prepare(*entry.record, std::nullopt);
        return *kept.search;
    }
    // Made again only when the members give the creator another name.
    const QString &name = preparedByNameFor(*entry.record);
    if (!kept.searchWithName || kept.searchName != name) {
        kept.searchWithName = OfferSearchFilter::prepare(*entry.record, name);
        kept.searchName = name;
    }
    return *kept.searchWithName;
}

std::vector<std::size_t> OffersListController::filteredIndices(bool includePreparedBy) const
{
    // Query and period are prepared once for the whole pass. now() is therefore read a single
    // time, and every offer is held against the same moment.
    const OfferSearchFilter::Query query = OfferSearchFilter::prepareQuery(m_searchQuery.value());
    const OfferListFilter::Prepared period = OfferListFilter::prepare(m_periodFilter.value(), now());
    const QSet<QString> activeIds = m_activeOrderOfferIds.value();
    return m_snapshot.indicesWhere([&](Snapshot::Entry &entry) {
        // The period is tested first, so an offer outside it does not have its search fields made
        // here.
        if (!OfferListFilter::matches(period, *entry.record, activeIds))
            return false;
        // A query that matches everything ends the test early, so listing without a search needs
        // no search fields either.
        return query.matchesEverything() || OfferSearchFilter::matches(searchFieldsOf(entry, includePreparedBy), query);
    });
}

// Gives the offers without the date sorting that rebuildRows applies to its rows.
std::vector<Offer> OffersListController::filteredOffers(bool includePreparedBy) const
{
    return m_snapshot.recordsAt(filteredIndices(includePreparedBy));
}

void OffersListController::rebuildRows()
{
    AppSettings &settings = m_dependencies.settings ? *m_dependencies.settings : AppSettings::instance();
    const QString language = settings.numberLangCode();
    // Decides both whether names are searched and whether they are shown, so no row is found by a
    // name it does not display.
    const bool showNames = currentUser().has_value();
    std::vector<std::size_t> shown = filteredIndices(showNames);
    // The date groups, newest first; offers that compare equal keep the list's order.
    m_snapshot.stableSortByKey(
        shown, [](const Snapshot::Entry &entry) -> const OffersListRules::DateOrderKey & { return entry.kept.dateKey; },
        [](const OffersListRules::DateOrderKey &a, const OffersListRules::DateOrderKey &b) { return OffersListRules::compareByDateDesc(a, b) < 0; });
    const QSet<QString> activeIds = m_activeOrderOfferIds.value();
    const BadgeMap badges = m_badges.value();
    const std::optional<QString> selectedId = m_selectedOfferId.value();
    std::vector<OffersListRowModel::Row> rows;
    rows.reserve(shown.size());
    const QString *previousLabel = nullptr;
    for (std::size_t index : shown) {
        Snapshot::Entry &entry = m_snapshot.entry(index);
        Kept &kept = entry.kept;
        const Offer &offer = *entry.record;
        // Formatted once for each offer and language; a null label is one that has not been made
        // yet.
        if (kept.groupLabelLanguage != language || kept.groupLabel.isNull()) {
            kept.groupLabel = formatOfferDate(offer.date(), language);
            kept.groupLabelLanguage = language;
        }
        OffersListRowModel::Row row;
        row.offer = entry.record;
        row.groupLabel = kept.groupLabel;
        // Only the first row of a run carries the label: for 5 May, 5 May and 4 May it stands on
        // the first and third rows. This relies on the sorting above, which brings equal dates
        // together.
        row.showsGroupLabel = !previousLabel || *previousLabel != kept.groupLabel;
        if (showNames)
            row.preparedByName = preparedByNameFor(offer);
        row.hasActiveOrder = activeIds.contains(offer.id());
        const auto badge = badges.constFind(offer.id());
        if (badge != badges.constEnd())
            row.badge = *badge;
        row.isSelected = selectedId && *selectedId == offer.id();
        // Points at the label kept in the snapshot entry, not at the one in the local row, which
        // is moved away on the next line.
        previousLabel = &kept.groupLabel;
        rows.push_back(std::move(row));
    }
    // Set before the rows, so the model already has the language in which their date labels were
    // formatted.
    m_rows.setNumberLanguage(language);
    m_rows.setRows(std::move(rows));
    // Comes last because the selection is looked up in the rows just set.
    updateSelectedOffer();
}

void OffersListController::updateSelectedOffer()
{
    // Rebuilds also run for changes that leave the selected offer as it was, so the signal depends
    // on what update answers.
    if (m_selection.update(m_selectedOfferId.value(), m_rows, m_snapshot))
        Q_EMIT selectedOfferChanged();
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

QCoro::Task<void> OffersListController::loadPeriodFilterPreference()
{
    // A failed read is turned into a value and logged, so it does not stop the loading that waits
    // for it; the present filter stays.
    auto loading = attempt(preferences().loadPeriodFilter());
    const Attempt<std::optional<OfferListPeriodFilter>> loaded = co_await loading;
    if (loaded.failure) {
        logOffersListFailure(QStringLiteral("Offers list filter load error: "), loaded.failure);
        co_return;
    }
    // Two levels of optional: the outer one tells that the read gave a result, the inner one
    // whether that result holds a filter.
    if (loaded.value && *loaded.value)
        applyPeriodFilter(**loaded.value);
}

QCoro::Task<void> OffersListController::startWatching()
{
    auto starting = m_watch.start();
    co_await starting;
}

CloudListenerRegistration OffersListController::watchBadges(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard)
{
    DiscountRequestRepository *requests = m_dependencies.discountRequestRepository();
    if (!requests)
        return {};
    // Uses the same requester scope as reloadOffersFromStorage, so live and reloaded badges cover
    // the same requests.
    return requests->watchDiscountRequestListBadgeByOfferId(
        DiscountRequestQueryScope::requesterFilterUserId(user),
        [this, guard](const BadgeMap &badges) {
            if (guard.accepts())
                setBadges(badges);
        },
        [](std::exception_ptr) {
            // The last delivered badges stay.
        });
}

CloudListenerRegistration OffersListController::watchUsers(const std::optional<AppUser> &user, const LiveListWatch::Guard &guard)
{
    UserRepository *users = m_dependencies.userRepository();
    if (!user || !users) {
        // Empties the members at once when nobody is signed in or no repository is open, so names
        // from an earlier session do not linger. The empty registration stands for no listener.
        setUsers({});
        return {};
    }
    return users->watchUsers(
        [this, guard](const std::vector<AppUser> &delivered) {
            if (guard.accepts())
                setUsers(QList<AppUser>(delivered.begin(), delivered.end()));
        },
        [](const CloudException &) {
            // The last delivered members stay.
        });
}

QCoro::Task<void> OffersListController::refreshOffers()
{
    auto refreshing = m_watch.refresh();
    co_await refreshing;
}

// Reads offers, badges and users one after another and applies each as soon as it is there. A
// failing read reaches the caller and skips the rest, while the parts already applied stay.
QCoro::Task<void> OffersListController::reloadOffersFromStorage(std::optional<AppUser> user, LiveListWatch::Guard guard)
{
    // Without a repository this stays empty, and the shown list is then emptied as well.
    std::vector<Offer> offers;
    if (OfferRepository *repository = m_dependencies.offerRepository()) {
        auto reading = repository->getOffers(user);
        offers = co_await reading;
    }
    // Asked again after each read, since other code can run during the wait; once the guard is no
    // longer current, the result is dropped and the remaining reads are skipped.
    if (!guard.current())
        co_return;
    setOffers(std::move(offers));

    BadgeMap badges;
    if (DiscountRequestRepository *requests = m_dependencies.discountRequestRepository()) {
        auto reading = requests->getDiscountRequestListBadgeByOfferId(DiscountRequestQueryScope::requesterFilterUserId(user));
        badges = co_await reading;
    }
    if (!guard.current())
        co_return;
    setBadges(std::move(badges));

    std::vector<AppUser> users;
    // Members are read only for a signed-in user, as in watchUsers; otherwise an empty list
    // replaces them.
    if (UserRepository *repository = m_dependencies.userRepository(); repository && user) {
        auto reading = repository->getUsers();
        users = co_await reading;
    }
    if (!guard.current())
        co_return;
    setUsers(QList<AppUser>(users.begin(), users.end()));
}

void OffersListController::clearHeld()
{
    setOffers({});
    setUsers({});
    setBadges({});
}

void OffersListController::prepareForPullRefresh()
{
    m_watch.prepareForReload();
}

// QCoro tasks start at once, so the watch is already reset when the call returns; co_return only
// makes the function a coroutine with a task to await.
QCoro::Task<void> OffersListController::reset()
{
    m_watch.reset();
    co_return;
}

// Starts the refresh without a task to wait for; refreshEnded tells the view that it is over.
void OffersListController::startRefresh()
{
    DetachedTask::start(m_watch.refreshForView([this] { Q_EMIT refreshEnded(); }));
}

} // namespace quorvalin
