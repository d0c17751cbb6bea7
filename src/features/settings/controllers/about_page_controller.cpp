#include "features/settings/controllers/about_page_controller.h"

#include "core/app/deployment_settings.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "platform/errors/attempt.h"
#include "features/auth/pages/login/login_version_label_helper.h"
#include "platform/clock/clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

namespace quorvalin {

namespace {

AboutPageController::Dependencies applicationDependencies()
{
    AboutPageController::Dependencies dependencies;
    dependencies.loadPackageInfo = [] { return AppVersionService::load(); };
    dependencies.localYear = [] { return Clock::instance().nowUtc().toLocalTime().date().year(); };
    dependencies.supportContactEmail = [] { return DeploymentSettings::instance().supportContactEmail; };
    dependencies.copyToClipboard = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    dependencies.showCopied = [](QQuickItem *context) {
        AppSnackBar::instance().show(context, LabelTranslation::translate(QStringLiteral("error_dialog_copied")), AppSnackBarType::Info);
    };
    return dependencies;
}

} // namespace

AboutPageController::AboutPageController(QObject *parent)
    : AboutPageController(applicationDependencies(), parent)
{
}

AboutPageController::AboutPageController(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

QCoro::Task<void> AboutPageController::load()
{
    QPointer<AboutPageController> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    auto loading = attempt(m_dependencies.loadPackageInfo());
    const Attempt<AppPackageInfo> loaded = co_await loading;
    if (!self)
        co_return;
    m_isLoading = false;
    if (loaded.value)
        m_metadata = AboutPageMetadata{loaded.value->version, loaded.value->buildNumber, m_dependencies.localYear()};
    Q_EMIT changed();
    if (loaded.failure)
        std::rethrow_exception(loaded.failure);
}

void AboutPageController::startLoading()
{
    DetachedTask::start(load());
}

void AboutPageController::copyContactEmail(QQuickItem *context)
{
    m_dependencies.copyToClipboard(supportContactEmail());
    if (context && context->window())
        m_dependencies.showCopied(context);
}

QString AboutPageController::supportContactEmail() const
{
    return m_dependencies.supportContactEmail ? m_dependencies.supportContactEmail() : QString();
}

QString AboutPageController::versionLineOf(const AboutPageMetadata &metadata)
{
    return QStringLiteral("%1 %2 \u00B7 %3 %4")
        .arg(LabelTranslation::translate(QStringLiteral("about_version_label")), LoginVersionLabelHelper::format(metadata.version),
             LabelTranslation::translate(QStringLiteral("about_build_label")), metadata.buildNumber);
}

QString AboutPageController::versionLine() const
{
    return m_metadata ? versionLineOf(*m_metadata) : QString();
}

QString AboutPageController::copyright() const
{
    if (!m_metadata)
        return {};
    return LabelTranslation::translate(QStringLiteral("about_copyright")).replace(QLatin1String("{year}"), QString::number(m_metadata->currentYear));
}

} // namespace quorvalin
