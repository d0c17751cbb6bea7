#pragma once

#include "features/offers/models/offer_company_profile.h"
#include "features/settings/controllers/settings_document_page_controller.h"
#include "features/settings/controllers/settings_save_flow.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace quorvalin {

// The company profile page's state: the six header texts as the fields hold them, the two logos
// (preview, stored text, removed mark), the profile last loaded or saved (the baseline), the
// loading and saving flags, and the page's load, save and logo flows with their messages. A
// stored logo whose text does not decode has no preview and is written back unchanged until
// its side gets a new logo or is cleared. Load, save and logo encoding reach the offers services
// through Service, which the composition root fills.
class OfferCompanyProfileController : public SettingsDocumentPageController {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString companyName READ companyName WRITE setCompanyName NOTIFY companyNameChanged)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString contactLine READ contactLine WRITE setContactLine NOTIFY contactLineChanged)
    Q_PROPERTY(QString taxOfficeInfo READ taxOfficeInfo WRITE setTaxOfficeInfo NOTIFY taxOfficeInfoChanged)
    Q_PROPERTY(QString jurisdictionCity READ jurisdictionCity WRITE setJurisdictionCity NOTIFY jurisdictionCityChanged)
    // The decoded logo bytes of each side; empty without a preview.
    Q_PROPERTY(QByteArray leftLogoPreview READ leftLogoPreview NOTIFY logosChanged)
    Q_PROPERTY(QByteArray rightLogoPreview READ rightLogoPreview NOTIFY logosChanged)

public:
    enum class LogoSide { Left, Right };
    Q_ENUM(LogoSide)

    struct Service {
        Service() {}
        // Nothing for a company without the document.
        std::function<QCoro::Task<std::optional<OfferCompanyProfile>>()> fetch;
        std::function<QCoro::Task<void>(OfferCompanyProfile profile)> save;
        // The cropped picture as the stored logo text; OfferCompanyLogoTooLargeException above
        // the stored limit.
        std::function<QCoro::Task<QString>(QByteArray pictureBytes)> encodeLogo;
    };
    struct Dependencies {
        Dependencies() {}
        // Unset: the service the composition root installed (setServiceFactory).
        std::optional<Service> service;
        SettingsSaveFlow::Effects effects;
    };

    static void setServiceFactory(std::function<Service()> factory);

    explicit OfferCompanyProfileController(QObject *parent = nullptr);
    explicit OfferCompanyProfileController(Dependencies dependencies, QObject *parent = nullptr);

    QString companyName() const { return m_companyName; }
    void setCompanyName(const QString &text);
    QString address() const { return m_address; }
    void setAddress(const QString &text);
    QString phone() const { return m_phone; }
    void setPhone(const QString &text);
    QString contactLine() const { return m_contactLine; }
    void setContactLine(const QString &text);
    QString taxOfficeInfo() const { return m_taxOfficeInfo; }
    void setTaxOfficeInfo(const QString &text);
    QString jurisdictionCity() const { return m_jurisdictionCity; }
    void setJurisdictionCity(const QString &text);
    QByteArray leftLogoPreview() const { return m_left.preview.value_or(QByteArray()); }
    QByteArray rightLogoPreview() const { return m_right.preview.value_or(QByteArray()); }

    const std::optional<OfferCompanyProfile> &baseline() const { return m_baseline; }
    bool hasChanges() const override;

    // The six texts trimmed; a removed logo absent, else the side's present text or the
    // baseline's.
    OfferCompanyProfile buildDraftProfile() const;

    void setLogoPreview(LogoSide side, const QString &base64, const QByteArray &previewBytes);
    Q_INVOKABLE void setLeftLogoPreview(const QString &base64, const QByteArray &previewBytes);
    Q_INVOKABLE void setRightLogoPreview(const QString &base64, const QByteArray &previewBytes);
    void clearLogo(LogoSide side);
    Q_INVOKABLE void clearLeftLogo() { clearLogo(LogoSide::Left); }
    Q_INVOKABLE void clearRightLogo() { clearLogo(LogoSide::Right); }

    // "please_enter_value" for a missing or blank text, else JS null.
    Q_INVOKABLE static QVariant requiredField(const QString &text);
    bool isFormValid() const override;

    // The bytes of a stored logo text, or nothing for a missing or empty text or one that does
    // not decode.
    static std::optional<QByteArray> decodePreview(const std::optional<QString> &base64);

    // Fetches the profile (the empty one for a company without it) and makes it the baseline and
    // the fields' values. Failures reach the caller.
    QCoro::Task<void> load();
    // Writes the draft; once written it is the baseline and the removed marks are cleared.
    QCoro::Task<void> save();

    // The page's load: the loading flag while it runs; a failure goes to the error handler while
    // the page is shown. True when loaded.
    QCoro::Task<bool> loadSettings() override;
    // The page's save: nothing while saving or not loaded; a blank field emits validationFailed
    // and writes nothing; otherwise SettingsSaveFlow.
    QCoro::Task<bool> savePage() override;
    // A cropped logo for a side: encoded, then shown and held for the draft. A logo above the
    // size limit gives the alert "offer_company_profile_logo_too_large", any other failure
    // "offer_company_profile_logo_upload_error"; the side keeps its logo then. Nothing happens
    // on screen once the picker or the page has gone.
    QCoro::Task<bool> chooseLogo(LogoSide side, QByteArray croppedBytes, QQuickItem *picker);
    Q_INVOKABLE void startChoosingLogo(quorvalin::OfferCompanyProfileController::LogoSide side, const QByteArray &croppedBytes,
                                       QQuickItem *picker);

Q_SIGNALS:
    void companyNameChanged();
    void addressChanged();
    void phoneChanged();
    void contactLineChanged();
    void taxOfficeInfoChanged();
    void jurisdictionCityChanged();
    void logosChanged();
    void logoChoiceFinished(quorvalin::OfferCompanyProfileController::LogoSide side, bool accepted);

private:
    struct LogoState {
        std::optional<QByteArray> preview;
        std::optional<QString> base64;
        bool removed = false;
    };

    LogoState &logo(LogoSide side) { return side == LogoSide::Left ? m_left : m_right; }
    void applyProfile(const OfferCompanyProfile &profile);
    void setBaseline(const OfferCompanyProfile &profile);

    Service m_service;
    QString m_companyName;
    QString m_address;
    QString m_phone;
    QString m_contactLine;
    QString m_taxOfficeInfo;
    QString m_jurisdictionCity;
    LogoState m_left;
    LogoState m_right;
    std::optional<OfferCompanyProfile> m_baseline;
    // The page shows its skeleton from the start.
};

} // namespace quorvalin
