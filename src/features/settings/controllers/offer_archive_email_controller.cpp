#include "features/settings/controllers/offer_archive_email_controller.h"

#include "core/firebase/firebase_connectivity_guard.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "core/utils/text_parsing_helpers.h"
#include "features/settings/controllers/installed_page_service.h"
#include "features/settings/utils/offer_archive_email_config_equals.h"
#include "features/settings/utils/offer_archive_email_form_validators.h"
#include "platform/clock/time_limit.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"
#include "platform/errors/timeout_error.h"

#include <QPointer>

#include <utility>

namespace quorvalin {

namespace {

QCoro::Task<void> writeArchiveEmailConfig(std::function<QCoro::Task<void>(OfferArchiveEmailConfig)> save, OfferArchiveEmailConfig config)
{
    return writePageDocument(std::move(save), std::move(config), QStringLiteral("The archive e-mail settings cannot be written here."));
}

// The alert of a failed load: the server out of reach (blocked, or no answer in time) or
// anything else.
QString archiveEmailLoadFailureKey(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FirebaseConnectivityBlockedException &) {
        return QStringLiteral("connectivity_database_unreachable_message");
    } catch (const TimeoutError &) {
        return QStringLiteral("connectivity_database_unreachable_message");
    } catch (...) {
        // Every other failure has the one general message.
        return QStringLiteral("login_error_firestore_unavailable");
    }
}

QVariant validationResult(const std::optional<QString> &key)
{
    return key ? QVariant(*key) : QVariant::fromValue(nullptr);
}

} // namespace

void OfferArchiveEmailController::setServiceFactory(std::function<Service()> factory)
{
    InstalledPageService<Service>::install(std::move(factory));
}

OfferArchiveEmailController::OfferArchiveEmailController(QObject *parent) : OfferArchiveEmailController(Dependencies(), parent) {}

OfferArchiveEmailController::OfferArchiveEmailController(Dependencies dependencies, QObject *parent)
    : SettingsDocumentPageController(std::move(dependencies.effects), parent),
      m_service(InstalledPageService<Service>::take(std::move(dependencies.service)))
{
}

void OfferArchiveEmailController::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setSmtpHost(const QString &text)
{
    if (!setText(m_smtpHost, text))
        return;
    Q_EMIT smtpHostChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setSmtpPort(const QString &text)
{
    if (!setText(m_smtpPort, text))
        return;
    Q_EMIT smtpPortChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setSmtpUsername(const QString &text)
{
    if (!setText(m_smtpUsername, text))
        return;
    Q_EMIT smtpUsernameChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setSmtpPassword(const QString &text)
{
    if (!setText(m_smtpPassword, text))
        return;
    Q_EMIT smtpPasswordChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setFromEmail(const QString &text)
{
    if (!setText(m_fromEmail, text))
        return;
    Q_EMIT fromEmailChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::updateUseSsl(bool useSsl)
{
    const bool flagChanged = m_useSsl != useSsl;
    m_useSsl = useSsl;
    const std::optional<std::int64_t> port = OfferArchiveEmailFormValidators::parsePort(m_smtpPort);
    std::optional<std::int64_t> newPort;
    if (!port)
        newPort = useSsl ? kSslPort : kStartTlsPort;
    else if (useSsl && *port == kStartTlsPort)
        newPort = kSslPort;
    else if (!useSsl && *port == kSslPort)
        newPort = kStartTlsPort;
    if (flagChanged)
        Q_EMIT useSslChanged();
    if (newPort)
        setSmtpPort(QString::number(*newPort));
    if (flagChanged)
        Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setIgnoreBadCertificate(bool ignore)
{
    if (m_ignoreBadCertificate == ignore)
        return;
    m_ignoreBadCertificate = ignore;
    Q_EMIT ignoreBadCertificateChanged();
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setRecipients(const QStringList &recipients)
{
    if (m_recipients == recipients)
        return;
    m_recipients = recipients;
    Q_EMIT recipientsChanged();
    Q_EMIT draftStateChanged();
}

bool OfferArchiveEmailController::hasChanges() const
{
    if (!isLoaded() || !m_baseline)
        return false;
    return !offerArchiveEmailConfigEquals(buildDraftConfig(), *m_baseline);
}

OfferArchiveEmailConfig OfferArchiveEmailController::buildDraftConfig() const
{
    OfferArchiveEmailConfig::Fields fields;
    fields.enabled = m_enabled;
    fields.smtpHost = m_smtpHost.trimmed();
    fields.smtpPort = OfferArchiveEmailFormValidators::parsePort(m_smtpPort).value_or(OfferArchiveEmailConfig::kDefaultSmtpPort);
    fields.smtpUsername = m_smtpUsername.trimmed();
    // Blanks may belong to a password.
    fields.smtpPassword = m_smtpPassword;
    fields.fromEmail = m_fromEmail.trimmed();
    fields.useSsl = m_useSsl;
    fields.ignoreBadCertificate = m_ignoreBadCertificate;
    fields.recipientEmails = m_recipients;
    return OfferArchiveEmailConfig(std::move(fields));
}

void OfferArchiveEmailController::applyConfig(const OfferArchiveEmailConfig &config)
{
    setEnabled(config.enabled());
    // The flag alone: the stored port is taken as it is.
    if (m_useSsl != config.useSsl()) {
        m_useSsl = config.useSsl();
        Q_EMIT useSslChanged();
    }
    setIgnoreBadCertificate(config.ignoreBadCertificate());
    setRecipients(config.recipientEmails());
    setSmtpHost(config.smtpHost());
    setSmtpPort(QString::number(config.smtpPort()));
    setSmtpUsername(config.smtpUsername());
    setSmtpPassword(config.smtpPassword());
    setFromEmail(config.fromEmail());
    Q_EMIT draftStateChanged();
}

void OfferArchiveEmailController::setBaseline(const OfferArchiveEmailConfig &config)
{
    m_baseline = config;
    Q_EMIT draftStateChanged();
}

bool OfferArchiveEmailController::addRecipient(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (!canConfirmRecipient(trimmed) || m_recipients.contains(trimmed) || m_recipients.size() >= kMaxRecipients)
        return false;
    QStringList recipients = m_recipients;
    recipients.append(trimmed);
    setRecipients(recipients);
    return true;
}

bool OfferArchiveEmailController::updateRecipientAt(int index, const QString &address)
{
    const QString trimmed = address.trimmed();
    if (!canConfirmRecipient(trimmed) || index < 0 || index >= m_recipients.size())
        return false;
    for (int other = 0; other < m_recipients.size(); ++other) {
        if (other != index && m_recipients.at(other) == trimmed)
            return false;
    }
    QStringList recipients = m_recipients;
    recipients[index] = trimmed;
    setRecipients(recipients);
    return true;
}

void OfferArchiveEmailController::removeRecipientAt(int index)
{
    if (index < 0 || index >= m_recipients.size())
        return;
    QStringList recipients = m_recipients;
    recipients.removeAt(index);
    setRecipients(recipients);
}

bool OfferArchiveEmailController::submitRecipient(QQuickItem *sheet, int index, const QString &address)
{
    const bool accepted = index < 0 ? addRecipient(address) : updateRecipientAt(index, address);
    if (!accepted)
        showSnackBar(sheet, QStringLiteral("invalid_email"), AppSnackBarType::Alert);
    return accepted;
}

bool OfferArchiveEmailController::canConfirmRecipient(const QString &address)
{
    const QString trimmed = address.trimmed();
    return !trimmed.isEmpty() && TextParsingHelpers::isValidEmail(trimmed);
}

QString OfferArchiveEmailController::removeRecipientQuestion(int index) const
{
    if (index < 0 || index >= m_recipients.size())
        return QString();
    return translate(QStringLiteral("offer_archive_email_delete_recipient_confirm")).replace(QStringLiteral("{email}"), m_recipients.at(index));
}

QVariant OfferArchiveEmailController::validateRequired(const QString &text) const
{
    return validationResult(OfferArchiveEmailFormValidators::requiredWhenEnabled(m_enabled, text));
}

QVariant OfferArchiveEmailController::validatePort(const QString &text) const
{
    return validationResult(OfferArchiveEmailFormValidators::validatePort(m_enabled, text));
}

QVariant OfferArchiveEmailController::validateEmail(const QString &text) const
{
    return validationResult(OfferArchiveEmailFormValidators::validateEmail(m_enabled, text));
}

bool OfferArchiveEmailController::isFormValid() const
{
    namespace Validators = OfferArchiveEmailFormValidators;
    return !Validators::requiredWhenEnabled(m_enabled, m_smtpHost) && !Validators::validatePort(m_enabled, m_smtpPort)
        && !Validators::requiredWhenEnabled(m_enabled, m_smtpUsername) && !Validators::requiredWhenEnabled(m_enabled, m_smtpPassword)
        && !Validators::validateEmail(m_enabled, m_fromEmail);
}

void OfferArchiveEmailController::showSnackBar(QQuickItem *context, const QString &key, AppSnackBarType type) const
{
    m_saveFlow->effects().showSnackBar(context, translate(key), type);
}

QCoro::Task<void> OfferArchiveEmailController::load()
{
    const QPointer<OfferArchiveEmailController> self(this);
    const auto fetch = m_service.fetch;
    if (!fetch)
        throw StateError(QStringLiteral("The archive e-mail settings cannot be read here."));
    // The limit covers the connectivity check too; a late answer is dropped with it.
    auto fetching = withTimeLimit(fetch(), kLoadTimeLimit);
    const std::optional<std::optional<OfferArchiveEmailConfig>> answer = co_await fetching;
    if (!answer)
        throw TimeoutError(QStringLiteral("Archive e-mail settings load"));
    if (!self)
        co_return;
    const OfferArchiveEmailConfig config = answer->value_or(OfferArchiveEmailConfig());
    setBaseline(config);
    applyConfig(config);
    markLoaded();
}

QCoro::Task<void> OfferArchiveEmailController::save()
{
    const QPointer<OfferArchiveEmailController> self(this);
    const OfferArchiveEmailConfig draft = buildDraftConfig();
    auto writing = writeArchiveEmailConfig(m_service.save, draft);
    co_await writing;
    if (self)
        setBaseline(draft);
}

QCoro::Task<bool> OfferArchiveEmailController::loadSettings()
{
    // Copied now: the controller may be gone when the failure is handled.
    const SettingsSaveFlow::Effects effects = m_saveFlow->effects();
    const std::function<void()> retryBlockedState = m_service.retryBlockedState;
    auto loading = loadFlagged(load());
    const std::optional<std::exception_ptr> failure = co_await loading;
    if (!failure)
        co_return false;
    if (!*failure)
        co_return true;
    if (!m_presence.isShown())
        co_return false;
    QQuickItem *context = m_presence.view();
    effects.showSnackBar(context, translate(archiveEmailLoadFailureKey(*failure)), AppSnackBarType::Alert);
    effects.leave(context);
    if (retryBlockedState)
        retryBlockedState();
    co_return false;
}

QCoro::Task<bool> OfferArchiveEmailController::savePage()
{
    if (!mayStartSave())
        co_return false;
    if (m_enabled && m_recipients.isEmpty()) {
        showSnackBar(m_presence.view(), QStringLiteral("offer_archive_email_recipients_required"), AppSnackBarType::Alert);
        co_return false;
    }
    const OfferArchiveEmailConfig draft = buildDraftConfig();
    auto saving = m_saveFlow->run(saveRequest([save = m_service.save, draft] { return writeArchiveEmailConfig(save, draft); },
                                              [this, draft] { setBaseline(draft); }, QStringLiteral("offer_archive_email_saved")));
    const bool saved = co_await saving;
    co_return saved;
}

} // namespace quorvalin
