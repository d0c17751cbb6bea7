/*
 * Builds the settings tab's menu, side panes, account data and notice for QML out of injected
 * callbacks and controllers. Most changes end in rebuild(), which takes a fresh context, resolves
 * the sections and the composition plan, and turns both into variant maps announced by one signal.
 * ensureWatches() starts the sources behind the row values and asks for the notice again. Row
 * clicks go through openPage(), which picks the pane controller or the navigator. The notice, the
 * sign-out and the version line run as detached coroutines, and those that write to the object
 * check a QPointer after waiting.
 */
#include "features/settings/pages/settings_hub/settings_page_state.h"

#include "core/firebase/firebase_bootstrap.h"
#include "core/services/navigator_page_push.h"
#include "core/utils/app_error_handler.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/ui_yield.h"
#include "core/utils/user_edit_policy.h"
#include "features/auth/controllers/auth_controller.h"
#include "features/settings/controllers/settings_pane_controller.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/services/settings_pane_registry.h"
#include "features/settings/utils/settings_composition_plan.h"
#include "features/settings/utils/settings_mosaro_nav_snapshot.h"
#include "features/settings/utils/settings_page_mosaro_nav_builder.h"
#include "platform/errors/attempt.h"

#include <QPointer>

namespace quorvalin {

namespace {

// The page kind leaves the switch for the shared return, which also gives a value outside the enum
// a usable name. The strings are what QML receives as the row's kind, so changing one means
// changing its readers too.
QString rowKindName(SettingsMenuRow::Kind kind)
{
    switch (kind) {
    case SettingsMenuRow::Kind::ThemePicker:
        return QStringLiteral("theme");
    case SettingsMenuRow::Kind::LanguagePicker:
        return QStringLiteral("language");
    case SettingsMenuRow::Kind::Page:
        break;
    }
    return QStringLiteral("page");
}

QVariantMap rowMap(const SettingsMenuRow &row)
{
    // A row without a pane is sent as -1, since 0 is a pane number. When that -1 comes back
    // through openRow(), it fails the range check in openPage() and the page is pushed instead.
    return {
        {QStringLiteral("kind"), rowKindName(row.kind)},
        {QStringLiteral("labelKey"), row.labelKey},
        {QStringLiteral("icon"), row.icon},
        {QStringLiteral("pane"), row.pane ? int(*row.pane) : -1},
        {QStringLiteral("pageSource"), row.pageSource},
        {QStringLiteral("value"), row.value.value_or(QString())},
        {QStringLiteral("selected"), row.selected},
        {QStringLiteral("readOnly"), row.readOnly},
    };
}

QString paneKindName(SettingsCompositionPane::Kind kind)
{
    switch (kind) {
    case SettingsCompositionPane::Kind::Menu:
        return QStringLiteral("menu");
    case SettingsCompositionPane::Kind::ParametersHub:
        return QStringLiteral("parametersHub");
    case SettingsCompositionPane::Kind::ParametersSubPage:
        return QStringLiteral("parametersSubPage");
    case SettingsCompositionPane::Kind::UsersList:
        return QStringLiteral("usersList");
    case SettingsCompositionPane::Kind::UserEditor:
        return QStringLiteral("userEditor");
    case SettingsCompositionPane::Kind::Page:
        break;
    }
    return QStringLiteral("page");
}

// The QML file a composition pane shows: the registered page, the user form for the editor and
// the profile, the parameters pane's sub-page.
QString pageSourceOf(const SettingsCompositionPane &pane, const SettingsPaneRegistry &registry)
{
    // The user editor shows the same form as the profile, so its page is looked up under Profile
    // whatever pane the plan gave it. A pane without a page, or one that is not registered, yields
    // an empty source.
    std::optional<SettingsPane> page = pane.pane;
    if (pane.kind == SettingsCompositionPane::Kind::UserEditor)
        page = SettingsPane::Profile;
    if (!page)
        return {};
    const SettingsPaneRegistration *registration = registry.find(*page);
    if (!registration)
        return {};
    // A sub-page pane never falls back to the hub's own page: without a sub-page function or a
    // chosen sub-page, the source stays empty.
    if (pane.kind == SettingsCompositionPane::Kind::ParametersSubPage)
        return registration->subPageSource && pane.subPage ? registration->subPageSource(*pane.subPage) : QString();
    return registration->pageSource;
}

// The member a user form pane edits: the editor's member or oneself; empty adds a member.
QString userIdOf(const SettingsCompositionPane &pane)
{
    // The editor pane's key doubles as the member's id, except for the fixed key "add-user", which
    // becomes an empty id so that the form starts a new member.
    if (pane.kind == SettingsCompositionPane::Kind::UserEditor)
        return pane.key == QLatin1String("add-user") ? QString() : pane.key;
    if (pane.kind == SettingsCompositionPane::Kind::Page && pane.pane == SettingsPane::Profile)
        return pane.key;
    return {};
}

// The callbacks read the process-wide objects at each call instead of capturing values, so every
// rebuild sees the current state. The three pointers are borrowed and not owned.
SettingsPageState::Dependencies processDependencies()
{
    SettingsPageState::Dependencies dependencies;
    dependencies.currentUser = [] { return AuthController::instance().currentUser(); };
    dependencies.cloudAvailable = [] { return FirebaseBootstrap::isCloudAvailable(); };
    dependencies.isManager = [] { return AppSettings::instance().isManager(); };
    dependencies.priceParameters = [] { return AppSettings::instance().priceParams().toList(); };
    dependencies.themeMode = [] { return AppSettings::instance().themeMode(); };
    // Keeps the part before the first underscore, so "de_AT" becomes "de"; a name without an
    // underscore is kept whole.
    dependencies.languageCode = [] { return AppSettings::instance().locale().name().section(QLatin1Char('_'), 0, 0); };
    dependencies.activeUserCount = [] {
        const UsersController &users = UsersController::instance();
        int count = 0;
        for (const AppUser &user : users.users())
            count += users.isUserActive(user) ? 1 : 0;
        return count;
    };
    dependencies.isRootUser = [](const AppUser &user) { return UserEditPolicy::isRootUser(user); };
    dependencies.panes = &SettingsPaneController::instance();
    dependencies.users = &UsersController::instance();
    dependencies.registry = &SettingsPaneRegistry::instance();
    return dependencies;
}

} // namespace

// The delegated constructor has already connected the controllers and built the menu once when
// this body runs. Only the process-wide signals and the first start of the watches are added here.
SettingsPageState::SettingsPageState(QObject *parent)
    : SettingsPageState(processDependencies(), parent)
{
    AppSettings &settings = AppSettings::instance();
    // The braced list needs one common member pointer type, so a signal with different parameters
    // has to be connected separately.
    for (const auto signal : {&AppSettings::isDarkChanged, &AppSettings::localeChanged, &AppSettings::themeModeChanged,
                              &AppSettings::isManagerChanged, &AppSettings::priceParamsChanged})
        connect(&settings, signal, this, &SettingsPageState::rebuild);
    connect(&AuthController::instance(), &AuthController::currentUserChanged, this, [this] {
        ensureWatches();
        rebuild();
    });
    ensureWatches();
}

SettingsPageState::SettingsPageState(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
    // Each of the three pointers may be null; its signals are then not followed and the other
    // parts still work.
    if (m_dependencies.panes) {
        connect(m_dependencies.panes, &SettingsPaneController::selectedPaneChanged, this, &SettingsPageState::rebuild);
        connect(m_dependencies.panes, &SettingsPaneController::parametersSubPageChanged, this, &SettingsPageState::rebuild);
    }
    if (m_dependencies.users) {
        connect(m_dependencies.users, &UsersController::usersChanged, this, &SettingsPageState::rebuild);
        connect(m_dependencies.users, &UsersController::editorChanged, this, &SettingsPageState::rebuild);
    }
    if (m_dependencies.registry) {
        // Walks the pane numbers from 0 up to the count, so the enum has to stay contiguous and
        // start at 0. Panes whose row shows a changing value call back here to have the menu
        // rebuilt.
        for (int pane = 0; pane < kSettingsPaneCount; ++pane) {
            const SettingsPaneRegistration *registration = m_dependencies.registry->find(SettingsPane(pane));
            if (registration && registration->followValue)
                registration->followValue(this, [this] { rebuild(); });
        }
    }
    rebuild();
    DetachedTask::start(loadPackageInfo());
}

// The early return keeps a repeated write of the same value from rebuilding the menu. The flag is
// stored before rebuild() because the sections depend on it.
void SettingsPageState::setMultiPane(bool multiPane)
{
    if (m_multiPane == multiPane)
        return;
    m_multiPane = multiPane;
    Q_EMIT multiPaneChanged();
    rebuild();
}

// A callback that is not set counts as no user or as false. The root check comes last and runs
// only with a user, because it dereferences the optional just filled.
SettingsMenuContext SettingsPageState::currentContext() const
{
    SettingsMenuContext context;
    context.user = m_dependencies.currentUser ? m_dependencies.currentUser() : std::nullopt;
    context.isManager = m_dependencies.isManager && m_dependencies.isManager();
    context.cloudAvailable = m_dependencies.cloudAvailable && m_dependencies.cloudAvailable();
    context.isRootUser = context.user && m_dependencies.isRootUser && m_dependencies.isRootUser(*context.user);
    return context;
}

void SettingsPageState::rebuild()
{
    const SettingsMenuContext context = currentContext();
    m_context = context;

    // An empty registry stands in for a null one, so the code below can use a reference without
    // further checks. It is static, so the reference stays valid.
    static const SettingsPaneRegistry noPages;
    const SettingsPaneRegistry &registry = m_dependencies.registry ? *m_dependencies.registry : noPages;

    SettingsMosaroNavSnapshot::Inputs inputs;
    if (m_dependencies.priceParameters)
        inputs.priceParameters = m_dependencies.priceParameters();
    inputs.activeUserCount = m_dependencies.activeUserCount ? m_dependencies.activeUserCount() : 0;
    // This value comes from the pane's own registration and is computed for the current context;
    // without one the input keeps its default.
    if (const SettingsPaneRegistration *notifications = registry.find(SettingsPane::Notifications); notifications && notifications->value)
        inputs.notifications = notifications->value(context);
    if (m_dependencies.themeMode)
        inputs.themeMode = m_dependencies.themeMode();
    if (m_dependencies.languageCode)
        inputs.languageCode = m_dependencies.languageCode();
    const SettingsMosaroNavSnapshot snapshot = SettingsMosaroNavSnapshot::resolve(inputs);

    const std::optional<SettingsPane> selectedPane = m_dependencies.panes ? m_dependencies.panes->selectedPane() : std::nullopt;
    QVariantList sections;
    // The selection reaches the menu builder only in multi-pane mode, where a pane stands beside
    // the menu. The composition plan below gets it in both modes.
    for (const SettingsMenuSection &section :
         SettingsPageMosaroNavBuilder::sections(context, snapshot, registry, m_multiPane, m_multiPane ? selectedPane : std::nullopt)) {
        QVariantList rows;
        for (const SettingsMenuRow &row : section.rows)
            rows.push_back(rowMap(row));
        sections.push_back(QVariantMap{{QStringLiteral("labelKey"), section.labelKey}, {QStringLiteral("rows"), rows}});
    }

    SettingsCompositionPlan::Inputs planInputs;
    planInputs.selectedPane = selectedPane;
    planInputs.parametersSubPage = m_dependencies.panes ? m_dependencies.panes->parametersSubPage() : std::nullopt;
    // A pane can stay selected after the user or their rights change, so the plan is told whether
    // the menu still offers it.
    planInputs.selectedPaneOffered = selectedPane && SettingsPageMosaroNavBuilder::offersPane(*selectedPane, context, registry);
    if (m_dependencies.users) {
        // The editor's id and whether it still resolves to a listed user are passed separately, so
        // the plan can tell an id whose member is not in the list from no id at all.
        planInputs.addUserEditorOpen = m_dependencies.users->isAddUserEditorOpen();
        planInputs.editorUserId = m_dependencies.users->selectedEditorUserId();
        planInputs.editorUserListed = m_dependencies.users->selectedEditorUser().has_value();
    }
    planInputs.signedInUserId = context.user ? context.user->id() : QString();
    const SettingsCompositionPlan plan = SettingsCompositionPlan::of(planInputs);
    QVariantList panes;
    for (const SettingsCompositionPane &pane : plan.panes) {
        // As in the menu rows, -1 marks a missing pane or sub-page. The user id and read-only flag
        // are set here because a page opened beside the menu does not get the properties passed to
        // openPage().
        panes.push_back(QVariantMap{
            {QStringLiteral("kind"), paneKindName(pane.kind)},
            {QStringLiteral("pane"), pane.pane ? int(*pane.pane) : -1},
            {QStringLiteral("subPage"), pane.subPage ? int(*pane.subPage) : -1},
            {QStringLiteral("key"), pane.key},
            {QStringLiteral("pageSource"), pageSourceOf(pane, registry)},
            {QStringLiteral("readOnly"), pane.pane == SettingsPane::Users && !context.isManager},
            {QStringLiteral("isUserForm"), pane.kind == SettingsCompositionPane::Kind::UserEditor || pane.pane == SettingsPane::Profile},
            {QStringLiteral("userId"), userIdOf(pane)},
            // The users list is one pane here already: it builds no composition of its own.
            {QStringLiteral("embeddedInComposition"), pane.pane == SettingsPane::Users && pane.kind != SettingsCompositionPane::Kind::UserEditor},
        });
    }

    // Both lists are complete before they are stored, and one signal covers them together with the
    // account properties, which read the context saved at the top.
    m_sections = sections;
    m_compositionPanes = panes;
    m_threeColumnsOnlyInDesktopSidebar = plan.threeColumnsOnlyInDesktopSidebar;
    Q_EMIT menuChanged();
}

void SettingsPageState::ensureWatches()
{
    if (m_dependencies.users)
        DetachedTask::start(m_dependencies.users->startWatching());
    refreshBanner();
    if (!m_dependencies.registry)
        return;
    // Computed afresh instead of taken from m_context: when the user changes, this runs before
    // rebuild(), while m_context still holds the previous user.
    const SettingsMenuContext context = currentContext();
    for (int pane = 0; pane < kSettingsPaneCount; ++pane) {
        const SettingsPaneRegistration *registration = m_dependencies.registry->find(SettingsPane(pane));
        if (registration && registration->ensureWatches)
            registration->ensureWatches(context);
    }
}

void SettingsPageState::openRow(QQuickItem *context, int pane, const QString &pageSource, bool readOnly)
{
    // The flag is added only when true, so an editable page is pushed without that property.
    QVariantMap properties;
    if (readOnly)
        properties.insert(QStringLiteral("readOnly"), true);
    openPage(context, pane, pageSource, properties);
}

void SettingsPageState::openPage(QQuickItem *context, int pane, const QString &pageSource, const QVariantMap &properties)
{
    // The number arrives from QML as a plain int, so it is checked before the cast to the enum.
    // Here the properties are dropped: the pane gets its own from rebuild(). If a check fails, the
    // page is pushed.
    if (m_multiPane && pane >= 0 && pane < kSettingsPaneCount && m_dependencies.panes) {
        m_dependencies.panes->open(SettingsPane(pane));
        return;
    }
    if (pageSource.isEmpty())
        return;
    // Failures while pushing end here and go to the error handler, so no exception travels back
    // into the QML call.
    try {
        NavigatorPagePush::push(context, QUrl(pageSource), properties);
    } catch (...) {
        AppErrorHandler::instance().reportUncaught(std::current_exception());
    }
}

void SettingsPageState::openProfile(QQuickItem *context)
{
    // Uses the user from the last rebuild, the same one the account card shows, and does nothing
    // when nobody is signed in.
    if (!m_context.user)
        return;
    openPage(context, int(SettingsPane::Profile), profilePageSource(), {{QStringLiteral("userId"), m_context.user->id()}});
}

// Returns the first banner in pane order that has a state function; later ones are ignored. The
// pointer leads into the registry, so callers copy what they need before they wait.
const SettingsMenuBanner *SettingsPageState::registeredBanner() const
{
    if (!m_dependencies.registry)
        return nullptr;
    for (int pane = 0; pane < kSettingsPaneCount; ++pane) {
        const SettingsPaneRegistration *registration = m_dependencies.registry->find(SettingsPane(pane));
        if (registration && registration->banner && registration->banner->state)
            return &*registration->banner;
    }
    return nullptr;
}

void SettingsPageState::refreshBanner()
{
    DetachedTask::start(askBanner());
}

QCoro::Task<void> SettingsPageState::askBanner()
{
    const QPointer<SettingsPageState> self(this);
    const SettingsMenuContext context = currentContext();
    const SettingsMenuBanner *registered = registeredBanner();
    // First is whether the notice is shown, second whether its action opens the settings. Without
    // a registered notice or a signed-in user these stay false and the source empty, which hides a
    // notice shown before.
    std::pair<bool, bool> wanted{false, false};
    QString source;
    if (registered && context.user) {
        // Copies: the registry may change while the question is out.
        source = registered->source;
        const auto ask = registered->state;
        auto asking = ask(context);
        wanted = co_await asking;
    }
    // The object may have been destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    if (m_bannerShown == wanted.first && m_bannerOpensSettings == wanted.second && m_bannerSource == source)
        co_return;
    m_bannerShown = wanted.first;
    m_bannerOpensSettings = wanted.second;
    m_bannerSource = source;
    Q_EMIT bannerChanged();
}

void SettingsPageState::runBannerAction()
{
    // QCoro tasks run at once up to their first wait, so the busy flag is already set when the
    // start below returns, and a second tap stops here.
    if (m_bannerBusy)
        return;
    DetachedTask::start(performBannerAction());
}

QCoro::Task<void> SettingsPageState::performBannerAction()
{
    const SettingsMenuBanner *registered = registeredBanner();
    if (!registered || !registered->action)
        co_return;
    const QPointer<SettingsPageState> self(this);
    // Copied so that the function outlives the wait even if the registration changes meanwhile.
    const auto act = registered->action;
    m_bannerBusy = true;
    Q_EMIT bannerBusyChanged();
    // A failure comes back as a value instead of an exception, so the busy flag is cleared after
    // an error as well.
    auto acting = attempt(act());
    const Attempt<void> acted = co_await acting;
    if (self) {
        m_bannerBusy = false;
        Q_EMIT bannerBusyChanged();
        refreshBanner();
    }
    // Outside the check on self, so a failed action is reported even when the page has closed in
    // the meantime.
    if (acted.failure)
        AppErrorHandler::instance().reportUncaught(acted.failure);
}

void SettingsPageState::signOut()
{
    DetachedTask::start(signOutAfterFrame());
}

// Static and free of members, so the sign-out carries on if this object goes away during either
// wait.
QCoro::Task<void> SettingsPageState::signOutAfterFrame()
{
    auto yielding = yieldToUi();
    co_await yielding;
    auto signingOut = AuthController::instance().signOut();
    co_await signingOut;
}

// This and the accessors below read the context saved by the last rebuild, not the live session,
// so they change together with menuChanged. Signed out, they return empty values.
QString SettingsPageState::userId() const
{
    return m_context.user ? m_context.user->id() : QString();
}

QString SettingsPageState::userName() const
{
    return m_context.user ? m_context.user->name() : QString();
}

QString SettingsPageState::userPhotoUrl() const
{
    return m_context.user ? m_context.user->profilePhotoUrl().value_or(QString()) : QString();
}

QString SettingsPageState::userPhotoBase64() const
{
    return m_context.user ? m_context.user->profilePhotoBase64().value_or(QString()) : QString();
}

QVariantMap SettingsPageState::member() const
{
    return m_context.user ? m_context.user->toJson().toVariantMap() : QVariantMap();
}

// Looked up in the registry at each call. While the user form is not registered the result is
// empty, and openPage() then has nothing to push.
QString SettingsPageState::profilePageSource() const
{
    const SettingsPaneRegistry *registry = m_dependencies.registry;
    const SettingsPaneRegistration *registration = registry ? registry->find(SettingsPane::Profile) : nullptr;
    return registration ? registration->pageSource : QString();
}

// The three texts are filled in by a single arg() call, so a "%2" inside the product name would
// not be replaced by the version.
QString SettingsPageState::versionLabelOf(const QString &appName, const std::optional<AppPackageInfo> &info)
{
    if (!info || info->version.isEmpty())
        return appName;
    return QStringLiteral("%1 %2 (%3)").arg(appName, info->version, info->buildNumber);
}

QString SettingsPageState::versionLabel() const
{
    return versionLabelOf(LabelTranslation::translate(QStringLiteral("app_name")), m_packageInfo);
}

QCoro::Task<void> SettingsPageState::loadPackageInfo()
{
    // Loading can outlast the page. Until it ends m_packageInfo stays unset and the label is the
    // product name alone; the signal then makes QML read it again.
    QPointer<SettingsPageState> self(this);
    auto loading = AppVersionService::load();
    const AppPackageInfo info = co_await loading;
    if (!self)
        co_return;
    m_packageInfo = info;
    Q_EMIT versionLabelChanged();
}

} // namespace quorvalin
