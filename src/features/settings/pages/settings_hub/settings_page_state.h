#pragma once

#include "core/services/app_version_service.h"
#include "core/stores/app_settings.h"
#include "features/auth/models/app_user.h"
#include "features/calculator/models/bom_price_parameter.h"
#include "features/settings/models/settings_menu_context.h"
#include "features/settings/models/settings_pane.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <vector>

class QQuickItem;

namespace quorvalin {

class SettingsPaneController;
class SettingsPaneRegistry;
struct SettingsMenuBanner;
class UsersController;

// What the settings tab's page draws: the menu's sections and rows, the panes beside the menu,
// the account card and the version line. Made anew whenever anything they depend on changes.
class SettingsPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Written by the page: the window uses the multi-pane composition.
    Q_PROPERTY(bool multiPane READ multiPane WRITE setMultiPane NOTIFY multiPaneChanged)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY menuChanged)
    Q_PROPERTY(QVariantList compositionPanes READ compositionPanes NOTIFY menuChanged)
    Q_PROPERTY(bool threeColumnsOnlyInDesktopSidebar READ threeColumnsOnlyInDesktopSidebar NOTIFY menuChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY menuChanged)
    // The signed-in user's id ("" without one): another user's menu starts at the top.
    Q_PROPERTY(QString userId READ userId NOTIFY menuChanged)
    Q_PROPERTY(QString userName READ userName NOTIFY menuChanged)
    Q_PROPERTY(QString userPhotoUrl READ userPhotoUrl NOTIFY menuChanged)
    Q_PROPERTY(QString userPhotoBase64 READ userPhotoBase64 NOTIFY menuChanged)
    // The signed-in member's record as stored, for the account deletion tile.
    Q_PROPERTY(QVariantMap member READ member NOTIFY menuChanged)
    // Sign-out and account deletion: with the cloud and somebody signed in.
    Q_PROPERTY(bool showsAccountActions READ showsAccountActions NOTIFY menuChanged)
    // The page the account card opens ("" until the user form is registered).
    Q_PROPERTY(QString profilePageSource READ profilePageSource NOTIFY menuChanged)
    Q_PROPERTY(QString versionLabel READ versionLabel NOTIFY versionLabelChanged)
    // The QML file of the notice below the sections; empty while none is shown.
    Q_PROPERTY(QString bannerSource READ bannerSource NOTIFY bannerChanged)
    Q_PROPERTY(bool bannerOpensSettings READ bannerOpensSettings NOTIFY bannerChanged)
    Q_PROPERTY(bool bannerBusy READ bannerBusy NOTIFY bannerBusyChanged)

public:
    struct Dependencies {
        Dependencies() {}
        std::function<std::optional<AppUser>()> currentUser;
        std::function<bool()> cloudAvailable;
        std::function<bool()> isManager;
        std::function<std::vector<BomPriceParameter>()> priceParameters;
        std::function<AppSettings::ThemeMode()> themeMode;
        std::function<QString()> languageCode;
        std::function<int()> activeUserCount;
        std::function<bool(const AppUser &)> isRootUser;
        SettingsPaneController *panes = nullptr;
        UsersController *users = nullptr;
        const SettingsPaneRegistry *registry = nullptr;
    };

    // Wired to the process-wide settings, session, users and panes, and follows their changes.
    explicit SettingsPageState(QObject *parent = nullptr);
    SettingsPageState(Dependencies dependencies, QObject *parent = nullptr);

    bool multiPane() const { return m_multiPane; }
    void setMultiPane(bool multiPane);
    QVariantList sections() const { return m_sections; }
    QVariantList compositionPanes() const { return m_compositionPanes; }
    bool threeColumnsOnlyInDesktopSidebar() const { return m_threeColumnsOnlyInDesktopSidebar; }
    bool signedIn() const { return m_context.signedIn(); }
    QString userId() const;
    QString userName() const;
    QString userPhotoUrl() const;
    QString userPhotoBase64() const;
    QVariantMap member() const;
    bool showsAccountActions() const { return m_context.cloudAvailable && m_context.signedIn(); }
    QString profilePageSource() const;
    QString versionLabel() const;
    QString bannerSource() const { return m_bannerShown ? m_bannerSource : QString(); }
    bool bannerOpensSettings() const { return m_bannerOpensSettings; }
    bool bannerBusy() const { return m_bannerBusy; }

    // Makes the menu and the panes again; the page calls it when the settings tab is shown.
    Q_INVOKABLE void rebuild();
    // Starts the users watch for the signed-in user (its counts fill the users row) and the
    // watches that registered panes need for their rows' values.
    Q_INVOKABLE void ensureWatches();
    // A page row: beside the menu in a multi-pane window when the row has a pane, else pushed
    // on the context's navigator.
    Q_INVOKABLE void openRow(QQuickItem *context, int pane, const QString &pageSource, bool readOnly);
    // The account card: the signed-in user's own form.
    Q_INVOKABLE void openProfile(QQuickItem *context);
    // The pane beside the menu in a multi-pane window, else the page pushed with those properties.
    void openPage(QQuickItem *context, int pane, const QString &pageSource, const QVariantMap &properties);
    // Asks the registered notice whether it is wanted for the signed-in user (runs with
    // ensureWatches); each answer is kept only when it differs, so the last to end wins.
    Q_INVOKABLE void refreshBanner();
    // The notice's action: nothing while one runs; the notice is asked again afterwards.
    Q_INVOKABLE void runBannerAction();
    // After one frame, so that the tile shows its spinner first.
    Q_INVOKABLE void signOut();

    // "Quorvalin 1.4.0 (523)"; the product name alone until the package information is known.
    static QString versionLabelOf(const QString &appName, const std::optional<AppPackageInfo> &info);

Q_SIGNALS:
    void multiPaneChanged();
    void menuChanged();
    void versionLabelChanged();
    void bannerChanged();
    void bannerBusyChanged();

private:
    void followSources();
    SettingsMenuContext currentContext() const;
    QCoro::Task<void> loadPackageInfo();
    const SettingsMenuBanner *registeredBanner() const;
    QCoro::Task<void> askBanner();
    QCoro::Task<void> performBannerAction();
    static QCoro::Task<void> signOutAfterFrame();

    Dependencies m_dependencies;
    bool m_multiPane = false;
    SettingsMenuContext m_context;
    QVariantList m_sections;
    QVariantList m_compositionPanes;
    bool m_threeColumnsOnlyInDesktopSidebar = false;
    std::optional<AppPackageInfo> m_packageInfo;
    QString m_bannerSource;
    bool m_bannerShown = false;
    bool m_bannerOpensSettings = false;
    bool m_bannerBusy = false;
};

} // namespace quorvalin
