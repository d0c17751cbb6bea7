#pragma once

#include "features/offers/models/offer_archive_email_config.h"
#include "features/settings/controllers/settings_document_page_controller.h"
#include "features/settings/controllers/settings_save_flow.h"

#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvalin {

// The archive e-mail settings page's state: the draft of the company's archive e-mail
// configuration as the fields hold it, the configuration last loaded or saved (the baseline),
// the recipient list and its rules, the loading and saving flags, and the page's load and save
// flows with their messages. The SMTP password is held for its field only: it never goes into a
// log line or a message. Load and save reach the stored document through Service, which the
// composition root fills (this feature does not include the offers services).
class OfferArchiveEmailController : public SettingsDocumentPageController {
    Q_OBJECT
    QML_ELEMENT

    // The page item: the context of snack bars and of leaving.
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString smtpHost READ smtpHost WRITE setSmtpHost NOTIFY smtpHostChanged)
    // The port as typed; the draft reads it as a whole number.
    Q_PROPERTY(QString smtpPort READ smtpPort WRITE setSmtpPort NOTIFY smtpPortChanged)
    Q_PROPERTY(QString smtpUsername READ smtpUsername WRITE setSmtpUsername NOTIFY smtpUsernameChanged)
    Q_PROPERTY(QString smtpPassword READ smtpPassword WRITE setSmtpPassword NOTIFY smtpPasswordChanged)
    Q_PROPERTY(QString fromEmail READ fromEmail WRITE setFromEmail NOTIFY fromEmailChanged)
    // Writing it applies the port rule (updateUseSsl).
    Q_PROPERTY(bool useSsl READ useSsl WRITE updateUseSsl NOTIFY useSslChanged)
    Q_PROPERTY(bool ignoreBadCertificate READ ignoreBadCertificate WRITE setIgnoreBadCertificate NOTIFY ignoreBadCertificateChanged)
    Q_PROPERTY(QStringList recipients READ recipients NOTIFY recipientsChanged)
    Q_PROPERTY(bool canAddRecipient READ canAddRecipient NOTIFY recipientsChanged)
    Q_PROPERTY(int maxRecipients READ maxRecipients CONSTANT)
    // For the unsaved-changes guard: changes, and no save running.

public:
    static constexpr std::chrono::milliseconds kLoadTimeLimit{15000};
    static constexpr int kMaxRecipients = 10;
    static constexpr std::int64_t kSslPort = 465;
    static constexpr std::int64_t kStartTlsPort = OfferArchiveEmailConfig::kDefaultSmtpPort;

    // The stored document and the network's blocked state.
    struct Service {
        Service() {}
        // Nothing for a company without the document.
        std::function<QCoro::Task<std::optional<OfferArchiveEmailConfig>>()> fetch;
        std::function<QCoro::Task<void>(OfferArchiveEmailConfig config)> save;
        // Asks the network controller to check its blocked state again.
        std::function<void()> retryBlockedState;
    };
    struct Dependencies {
        Dependencies() {}
        // Unset: the service the composition root installed (setServiceFactory).
        std::optional<Service> service;
        SettingsSaveFlow::Effects effects;
    };

    // The service of every controller made without one; filled as the library loads.
    static void setServiceFactory(std::function<Service()> factory);

    explicit OfferArchiveEmailController(QObject *parent = nullptr);
    explicit OfferArchiveEmailController(Dependencies dependencies, QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString smtpHost() const { return m_smtpHost; }
    void setSmtpHost(const QString &text);
    QString smtpPort() const { return m_smtpPort; }
    void setSmtpPort(const QString &text);
    QString smtpUsername() const { return m_smtpUsername; }
    void setSmtpUsername(const QString &text);
    QString smtpPassword() const { return m_smtpPassword; }
    void setSmtpPassword(const QString &text);
    QString fromEmail() const { return m_fromEmail; }
    void setFromEmail(const QString &text);
    bool useSsl() const { return m_useSsl; }
    // Sets the flag, then the port: a port that does not parse becomes 465 (on) or 587 (off);
    // 587 becomes 465 when switched on, 465 becomes 587 when switched off; others stay.
    Q_INVOKABLE void updateUseSsl(bool useSsl);
    bool ignoreBadCertificate() const { return m_ignoreBadCertificate; }
    void setIgnoreBadCertificate(bool ignore);
    QStringList recipients() const { return m_recipients; }
    bool canAddRecipient() const { return m_recipients.size() < kMaxRecipients; }
    static int maxRecipients() { return kMaxRecipients; }

    const std::optional<OfferArchiveEmailConfig> &baseline() const { return m_baseline; }
    bool hasChanges() const override;

    // The configuration the fields describe: texts trimmed except the password, the port read
    // as a whole number (587 when it does not read), a copy of the recipients.
    OfferArchiveEmailConfig buildDraftConfig() const;

    // Recipients: each operation replaces the whole list. The address is trimmed; refused (false)
    // when empty, not an address, already in the list (exactly: other letter case is another
    // entry) or, when adding, when the list is full. Replacing an entry by itself is accepted.
    Q_INVOKABLE bool addRecipient(const QString &address);
    Q_INVOKABLE bool updateRecipientAt(int index, const QString &address);
    // An index outside the list changes nothing.
    Q_INVOKABLE void removeRecipientAt(int index);
    // The editor sheet's confirm: adds (index -1) or replaces; a refused address shows the alert
    // "invalid_email" from the sheet, which then stays open.
    Q_INVOKABLE bool submitRecipient(QQuickItem *sheet, int index, const QString &address);
    // The editor's confirm button: a trimmed, valid address.
    Q_INVOKABLE static bool canConfirmRecipient(const QString &address);
    // The removal question for the entry, or "" for an index outside the list.
    Q_INVOKABLE QString removeRecipientQuestion(int index) const;

    // The field validators with the present enabled flag: JS null when valid, else the text key.
    Q_INVOKABLE QVariant validateRequired(const QString &text) const;
    Q_INVOKABLE QVariant validatePort(const QString &text) const;
    Q_INVOKABLE QVariant validateEmail(const QString &text) const;
    // Every field passes its validator.
    bool isFormValid() const override;

    // Fetches the configuration within kLoadTimeLimit (the default one for a company without
    // it), makes it the baseline and the fields' values. An answer after the limit is dropped;
    // failures (TimeoutError for the limit) reach the caller.
    QCoro::Task<void> load();
    // Writes the draft; once written it is the baseline. Failures reach the caller and change
    // nothing.
    QCoro::Task<void> save();

    // The page's load: the loading flag while it runs; a failure shows its alert, leaves the page
    // and asks the network to retry its blocked state (nothing of that once the page has gone).
    // True when loaded.
    QCoro::Task<bool> loadSettings() override;
    // The page's save: nothing while saving or not loaded; invalid fields emit validationFailed;
    // switched on without recipients shows "offer_archive_email_recipients_required"; otherwise
    // SettingsSaveFlow. True when written while the page was shown.
    QCoro::Task<bool> savePage() override;

Q_SIGNALS:
    void enabledChanged();
    void smtpHostChanged();
    void smtpPortChanged();
    void smtpUsernameChanged();
    void smtpPasswordChanged();
    void fromEmailChanged();
    void useSslChanged();
    void ignoreBadCertificateChanged();
    void recipientsChanged();

private:
    void applyConfig(const OfferArchiveEmailConfig &config);
    void setBaseline(const OfferArchiveEmailConfig &config);
    void setRecipients(const QStringList &recipients);
    void showSnackBar(QQuickItem *context, const QString &key, AppSnackBarType type) const;

    Service m_service;
    bool m_enabled = false;
    QString m_smtpHost;
    QString m_smtpPort;
    QString m_smtpUsername;
    QString m_smtpPassword;
    QString m_fromEmail;
    bool m_useSsl = false;
    bool m_ignoreBadCertificate = false;
    QStringList m_recipients;
    std::optional<OfferArchiveEmailConfig> m_baseline;
    // The page shows its skeleton from the start.
};

} // namespace quorvalin
