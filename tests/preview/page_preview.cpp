// Renders one QML page (usually a small wrapper that fills the page with fixture data) to a PNG.
//   quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT [NAME=VALUE ...]]
// Each NAME=VALUE sets a property of the page's root before it is built ("true"/"false" give a
// bool, numbers a number, anything else a string), so one page can show several states.
#include "features/auth/controllers/auth_controller.h"
#include "core/stores/app_settings.h"
#include "core/firebase/firebase_bootstrap.h"
#include "core/utils/detached_task.h"
#include "features/record_access/controllers/record_access_sheet_session.h"
#include "features/record_access/widgets/record_access_sheet.h"
#include "features/calculator/controllers/configurator_template_controller.h"
#include "features/auth/repositories/global_user_repository.h"
#include "features/settings/controllers/users_controller.h"
#include "features/settings/pages/settings_hub/settings_own_pages.h"
#include "features/settings/services/settings_pane_registry.h"
#include "support/live_list_fakes.h"
#include "features/calculator/widgets/templates/configurator_templates_flow.h"
#include "preview/preview_page.h"
#include "support/assembly_plan_forms_test_driver.h"
#include "support/configurator_template_fakes.h"
#include "support/assembly_plan_page_test_driver.h"
#include "support/reporting_page_test_driver.h"
#include "support/offers_list_test_driver.h"
#include "support/orders_list_test_driver.h"
#include "support/record_access_fakes.h"
#include "support/two_page_pdf.h"
#include "support/company_profile_test_driver.h"
#include "support/notification_preferences_test_driver.h"
#include "support/parameters_lists_test_driver.h"
#include "support/discount_request_sheet_fixture.h"
#include "support/edit_offer_customer_test_driver.h"
#include "support/create_offer_page_test_driver.h"
#include "support/create_order_page_test_driver.h"
#include "support/order_revision_detail_test_driver.h"
#include "support/order_revision_sales_setup_test_driver.h"
#include "support/offer_detail_test_driver.h"
#include "support/order_detail_test_driver.h"
#include "support/order_documents_test_driver.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QVariantMap>

#include <cstdio>

namespace {

// Access flags of the members for the users list: the uids given are switched off.
class PreviewGlobalUsers final : public quorvalin::GlobalUserRepository {
public:
    QStringList inactive;

    QCoro::Task<std::optional<quorvalin::GlobalUser>> getByAuthUid(QString) override { co_return std::nullopt; }
    QCoro::Task<void> save(quorvalin::GlobalUser) override { co_return; }
    QCoro::Task<void> updateIsActive(QString, bool) override { co_return; }
    QCoro::Task<QHash<QString, bool>> getActiveStatusByAuthUids(QStringList uids) override
    {
        QHash<QString, bool> states;
        for (const QString &uid : uids)
            states.insert(uid, !inactive.contains(uid));
        co_return states;
    }
};

// Files the gallery pages show, made for this run: QuorvalinPreview.PreviewFixtures.
class PreviewFixtures : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QString twoPagePdfPath() { return m_files.twoPagePdfPath(); }
    Q_INVOKABLE QString missingPdfPath() const { return m_files.missingPdfPath(); }
    // The record access sheet over members given as maps { id, name, isManager, createQuotes,
    // createOrders }; config as RecordAccessSheet.show takes it. holdLoads keeps it loading.
    Q_INVOKABLE QObject *showRecordAccessSheet(QQuickItem *context, const QVariantMap &config, const QVariantList &members,
                                               bool holdLoads)
    {
        m_members.members.clear();
        for (const QVariant &entry : members) {
            const QVariantMap member = entry.toMap();
            const auto flag = [&member](const char *name) { return std::optional<bool>(member.value(QLatin1String(name)).toBool()); };
            const QString id = member.value(QStringLiteral("id")).toString();
            const QString email = member.value(QStringLiteral("email")).toString();
            m_members.members.push_back(quorvalin::AppUser(id, member.value(QStringLiteral("name")).toString(), email)
                                            .copyWith({.isManager = flag("isManager"),
                                                       .createQuotes = flag("createQuotes"),
                                                       .createOrders = flag("createOrders")}));
        }
        if (holdLoads)
            m_members.gate.close();
        auto *session = new quorvalin::RecordAccessSheetSession(quorvalin::RecordAccessSheetConfig::fromVariantMap(config), &m_members,
                                                                &m_records.service);
        return quorvalin::RecordAccessSheet::present(session, context);
    }

    // The template chooser over templates given as maps { description, aFull, aHalf, bFull,
    // bHalf, hFull, hHalf }; state "error" fails the list, "loading" never delivers it.
    Q_INVOKABLE QObject *showConfiguratorTemplates(QQuickItem *context, const QVariantList &templates, const QString &state, bool manager)
    {
        installTemplates(manager);
        quorvalin::ConfiguratorTemplateController::instance().startWatching();
        if (state == QLatin1String("error"))
            m_templates.service->fail(QStringLiteral("unavailable"));
        else if (state != QLatin1String("loading"))
            m_templates.deliver(templates);
        return quorvalin::ConfiguratorTemplatesFlow::presentChooser(context);
    }
    // The company's templates as the live list delivers them (maps as for showConfiguratorTemplates).
    Q_INVOKABLE void deliverConfiguratorTemplates(const QVariantList &templates)
    {
        installTemplates(true);
        quorvalin::ConfiguratorTemplateController::instance().startWatching();
        m_templates.deliver(templates);
    }
    // The editor for the configurator's layout; creates fail with failure ("duplicate", ...).
    Q_INVOKABLE QObject *showConfiguratorTemplateEditor(QQuickItem *context, const QString &failure)
    {
        installTemplates(true);
        m_templates.setCreateFailure(failure);
        return quorvalin::ConfiguratorTemplatesFlow::presentCreateEditor(context);
    }

    // Makes a member from flags { isRoot, isManager, viewFinancialRecords } the signed-in user;
    // null signs out.
    Q_INVOKABLE void signInMember(const QVariant &flags)
    {
        if (flags.isNull() || !flags.isValid()) {
            quorvalin::AuthController::instance().bindableCurrentUser().setValue(nullptr);
            return;
        }
        const QVariantMap map = flags.toMap();
        const auto flag = [&map](const char *name) { return std::optional<bool>(map.value(QLatin1String(name)).toBool()); };
        const quorvalin::AppUser member = quorvalin::AppUser(QStringLiteral("preview"), QStringLiteral("Preview Member"),
                                                             QStringLiteral("preview@firma.test"))
                                              .copyWith({.isRoot = flag("isRoot"),
                                                         .isManager = flag("isManager"),
                                                         .viewFinancialRecords = flag("viewFinancialRecords")});
        quorvalin::AuthController::instance().bindableCurrentUser().setValue(std::make_shared<const quorvalin::AppUser>(member));
    }

    // The users list over members given as maps { id, name, email, isRoot, isManager, createQuotes,
    // createOrders, viewAllRecords, inactive }; the first one is signed in.
    Q_INVOKABLE void showUsers(const QVariantList &members)
    {
        m_companyUsers.users.clear();
        m_globalUsers.inactive.clear();
        for (const QVariant &entry : members) {
            const QVariantMap member = entry.toMap();
            if (member.value(QStringLiteral("inactive")).toBool())
                m_globalUsers.inactive.append(member.value(QStringLiteral("id")).toString());
            const auto flag = [&member](const char *name) { return std::optional<bool>(member.value(QLatin1String(name)).toBool()); };
            m_companyUsers.users.push_back(
                quorvalin::AppUser(member.value(QStringLiteral("id")).toString(), member.value(QStringLiteral("name")).toString(),
                                   member.value(QStringLiteral("email")).toString())
                    .copyWith({.isRoot = flag("isRoot"),
                               .isManager = flag("isManager"),
                               .viewAllRecords = flag("viewAllRecords"),
                               .createQuotes = flag("createQuotes"),
                               .createOrders = flag("createOrders")}));
        }
        std::optional<quorvalin::AppUser> signedIn;
        if (!m_companyUsers.users.empty())
            signedIn = m_companyUsers.users.front();
        quorvalin::UsersController::Dependencies dependencies;
        dependencies.userRepository = [this] { return &m_companyUsers; };
        dependencies.globalUserRepository = [this] { return &m_globalUsers; };
        dependencies.currentUser = [signedIn] { return signedIn; };
        dependencies.companyId = [] { return std::optional<QString>(QStringLiteral("preview")); };
        quorvalin::UsersController::replaceInstanceForTests(std::make_unique<quorvalin::UsersController>(std::move(dependencies)));
        quorvalin::AuthController::instance().bindableCurrentUser().setValue(
            signedIn ? std::make_shared<const quorvalin::AppUser>(*signedIn) : nullptr);
    }

    // The cloud counts as started (nothing is reached through it here): the forms show what they
    // offer with a cloud, such as a new member's temporary password.
    Q_INVOKABLE void markCloudAvailable()
    {
        quorvalin::DetachedTask::start(quorvalin::FirebaseBootstrap::initialize([]() -> QCoro::Task<bool> { co_return true; }));
    }

    // Every settings pane gets the placeholder page, so that the menu shows all its rows.
    Q_INVOKABLE void registerSettingsPages(const QUrl &placeholder)
    {
        for (int pane = 0; pane < quorvalin::kSettingsPaneCount; ++pane)
            quorvalin::SettingsPaneRegistry::instance().add(quorvalin::SettingsPane(pane),
                                                             quorvalin::SettingsPaneRegistration::page(placeholder.toString()));
    }

    // The settings menu's own pages for the panes they serve, the placeholder for the rest.
    Q_INVOKABLE void registerOwnSettingsPages(const QUrl &placeholder)
    {
        registerSettingsPages(placeholder);
        quorvalin::SettingsOwnPages::registerIn(quorvalin::SettingsPaneRegistry::instance());
    }

    // The settings' manager flag, which the configurator's manager-only actions follow.
    Q_INVOKABLE void setManager(bool manager) { quorvalin::DetachedTask::start(quorvalin::AppSettings::instance().setIsManager(manager)); }

private:
    void installTemplates(bool manager)
    {
        if (!m_templatesInstalled) {
            m_templates.install();
            m_templatesInstalled = true;
        }
        m_templates.setManager(manager);
    }

    quorvalin::test::ConfiguratorTemplateFixture m_templates;
    bool m_templatesInstalled = false;
    TwoPagePdfFolder m_files;
    quorvalin::test::RecordAccessFakeMembers m_members;
    quorvalin::test::FakeCompanyUsers m_companyUsers;
    PreviewGlobalUsers m_globalUsers;
    quorvalin::test::RecordAccessFakeRecords m_records;

public:
    // The discount request create sheet over members given as maps { id, name, email, isRoot,
    // isManager, createQuotes }, for the requester with that id; holdLoads keeps it loading.
    Q_INVOKABLE QObject *showDiscountRequestCreate(QQuickItem *context, const QVariantList &members, const QString &requesterId,
                                                   bool holdLoads)
    {
        m_discountRequests.setMembers(members);
        if (holdLoads)
            m_discountRequests.members.gate.close();
        return m_discountRequests.showCreate(context, requesterId);
    }
    // A request value for the banner and the history: status "pending", "completed" or
    // "rejected", requested on that day of March 2024.
    Q_INVOKABLE QVariant discountRequest(const QString &status, int day, const QString &reason, const QString &rejectionReason) const
    {
        quorvalin::DiscountRequest::Fields fields;
        fields.id = QStringLiteral("r") + QString::number(day);
        fields.requestedByUserId = QStringLiteral("u1");
        fields.assignedManagerUserId = QStringLiteral("boss");
        fields.reason = reason;
        fields.status = quorvalin::DiscountRequestStatusStorage::fromStorageValue(status);
        fields.requestedAt = QDateTime(QDate(2024, 3, day), QTime(9, 7));
        if (fields.status == quorvalin::DiscountRequestStatus::completed) {
            fields.completedAt = fields.requestedAt.addDays(1);
            fields.completedByUserId = QStringLiteral("boss");
        }
        if (fields.status == quorvalin::DiscountRequestStatus::rejected) {
            fields.rejectedAt = fields.requestedAt.addDays(1).addSecs(3600);
            fields.rejectedByUserId = QStringLiteral("boss");
            fields.rejectionReason = rejectionReason;
        }
        return QVariant::fromValue(quorvalin::DiscountRequest(fields));
    }

private:
    quorvalin::test::DiscountRequestSheetFixture m_discountRequests;
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3 && args.size() < 5) {
        std::fprintf(stderr, "usage: quorvalin_page_preview PAGE.qml OUT.png [WIDTH HEIGHT [NAME=VALUE ...]]\n");
        return 2;
    }
    const QString page = args.at(1);
    const QString out = args.at(2);
    const QSize size = args.size() >= 5 ? QSize(args.at(3).toInt(), args.at(4).toInt()) : QSize(1280, 820);
    QVariantMap properties;
    for (qsizetype i = 5; i < args.size(); ++i) {
        const qsizetype equals = args.at(i).indexOf(u'=');
        if (equals <= 0) {
            std::fprintf(stderr, "not a NAME=VALUE property: %s\n", qPrintable(args.at(i)));
            return 2;
        }
        const QString value = args.at(i).mid(equals + 1);
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        if (value == u"true" || value == u"false")
            properties.insert(args.at(i).left(equals), value == u"true");
        else if (isNumber)
            properties.insert(args.at(i).left(equals), number);
        else
            properties.insert(args.at(i).left(equals), value);
    }

    PreviewFixtures fixtures;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "PreviewFixtures", &fixtures);
    quorvalin::test::EditOfferCustomerTestDriver editOfferCustomer;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "EditOfferCustomerPreview", &editOfferCustomer);
    quorvalin::test::CreateOfferPageTestDriver createOfferPage;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "CreateOfferPagePreview", &createOfferPage);
    // The create order page over fake stores.
    quorvalin::test::CreateOrderPageTestDriver createOrderPage;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "CreateOrderPagePreview", &createOrderPage);
    // The revision sales setup page over fake numbering.
    quorvalin::test::OrderRevisionSalesSetupTestDriver salesSetup;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OrderRevisionSalesSetupPreview", &salesSetup);
    // The revision detail page over the fake workflow store.
    quorvalin::test::OrderRevisionDetailTestDriver revisionDetail;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OrderRevisionDetailPreview", &revisionDetail);
    quorvalin::test::OfferDetailTestDriver offerDetailFixtures;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OfferDetailTestDriver", &offerDetailFixtures);
    quorvalin::test::OrderDetailTestDriver orderDetailFixtures;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OrderDetailTestDriver", &orderDetailFixtures);
    // The work order and accounting pages over recorded stand-ins.
    quorvalin::test::OrderDocumentsTestDriver orderDocuments;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OrderDocumentsTestDriver", &orderDocuments);
    // The offers list over fake stores.
    // The assembly plan page over fixture months and weeks.
    quorvalin::test::AssemblyPlanPageTestDriver assemblyPlanPage;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "AssemblyPlanPagePreview", &assemblyPlanPage);
    // The report page over fixture periods.
    quorvalin::test::ReportingPageTestDriver reportingPage;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "ReportingPagePreview", &reportingPage);
    quorvalin::test::OffersListTestDriver offersList;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OffersListPreviewFixtures", &offersList);
    // The orders list over fake stores.
    quorvalin::test::OrdersListTestDriver ordersList;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "OrdersListPreviewFixtures", &ordersList);
    // The company profile page over a fake document.
    quorvalin::test::CompanyProfileTestDriver companyProfile;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "CompanyProfilePreviewFixtures", &companyProfile);
    quorvalin::test::NotificationPreferencesTestDriver notificationPreferences;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "NotificationPreferencesPreviewFixtures", &notificationPreferences);
    // The stored lists of the parameter list pages.
    quorvalin::test::ParametersListsTestDriver parametersLists;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "ParametersListsPreviewFixtures", &parametersLists);
    // The assembly plan's dialogs, form and sheets over sample orders.
    quorvalin::test::AssemblyPlanFormsTestDriver assemblyPlanForms;
    qmlRegisterSingletonInstance("QuorvalinPreview", 1, 0, "AssemblyPlanFormsPreview", &assemblyPlanForms);
    QQuickView view;
    view.setInitialProperties(properties);
    view.setColor(Qt::white);
    if (!loadPreviewPage(view, page))
        return 1;
    view.resize(size);
    view.show();

    int status = 0;
    // Give animations and image loads a moment, then take the picture.
    QTimer::singleShot(1500, &view, [&] {
        if (!view.grabWindow().save(out)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
            status = 1;
        }
        application.quit();
    });
    application.exec();
    return status;
}

#include "page_preview.moc"
// The assembly plan page's fixtures.
#include "support/moc_assembly_plan_page_test_driver.cpp"
// The report page's fixtures.
#include "support/moc_reporting_page_test_driver.cpp"
#include "support/moc_edit_offer_customer_test_driver.cpp"
#include "support/moc_assembly_plan_forms_test_driver.cpp"
// The offer detail's fixture is a header of its own.
#include "support/moc_offer_detail_test_driver.cpp"
#include "support/moc_order_detail_test_driver.cpp"
#include "support/moc_order_documents_test_driver.cpp"
// The offers list's fixtures.
#include "support/moc_offers_list_test_driver.cpp"
// The orders list's fixtures.
#include "support/moc_orders_list_test_driver.cpp"
// The create offer page's fixtures.
#include "support/moc_create_offer_page_test_driver.cpp"
// The create order page's fixtures.
#include "support/moc_create_order_page_test_driver.cpp"
#include "support/moc_order_revision_sales_setup_test_driver.cpp"
#include "support/moc_order_revision_detail_test_driver.cpp"
// The company profile page's fixtures.
#include "support/moc_company_profile_test_driver.cpp"
#include "support/moc_notification_preferences_test_driver.cpp"
// The parameter list pages' driver too.
#include "support/moc_parameters_lists_test_driver.cpp"
