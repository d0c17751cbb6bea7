#include "features/settings/controllers/offer_company_profile_controller.h"

#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"
#include "features/offers/models/offer_company_logo_too_large_exception.h"
#include "features/settings/controllers/installed_page_service.h"
#include "platform/errors/attempt.h"
#include "platform/errors/state_error.h"

#include <QPointer>

#include <utility>

namespace quorvalin {

namespace {

QCoro::Task<void> writeCompanyProfile(std::function<QCoro::Task<void>(OfferCompanyProfile)> save, OfferCompanyProfile profile)
{
    return writePageDocument(std::move(save), std::move(profile), QStringLiteral("The company profile cannot be written here."));
}

QCoro::Task<QString> encodeCompanyLogo(std::function<QCoro::Task<QString>(QByteArray)> encode, QByteArray pictureBytes)
{
    if (!encode)
        throw StateError(QStringLiteral("Logos cannot be encoded here."));
    auto encoding = encode(std::move(pictureBytes));
    const QString base64 = co_await encoding;
    co_return base64;
}

bool isLogoTooLarge(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const OfferCompanyLogoTooLargeException &) {
        return true;
    } catch (...) {
        // Every other failure has the one upload message.
        return false;
    }
}

QCoro::Task<void> runCompanyLogoChoice(QPointer<OfferCompanyProfileController> controller, OfferCompanyProfileController::LogoSide side,
                                       QByteArray croppedBytes, QPointer<QQuickItem> picker)
{
    if (!controller)
        co_return;
    auto choosing = controller->chooseLogo(side, std::move(croppedBytes), picker);
    const bool accepted = co_await choosing;
    if (controller)
        Q_EMIT controller->logoChoiceFinished(side, accepted);
}

bool isBlankText(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

void OfferCompanyProfileController::setServiceFactory(std::function<Service()> factory)
{
    InstalledPageService<Service>::install(std::move(factory));
}

OfferCompanyProfileController::OfferCompanyProfileController(QObject *parent) : OfferCompanyProfileController(Dependencies(), parent) {}

OfferCompanyProfileController::OfferCompanyProfileController(Dependencies dependencies, QObject *parent)
    : SettingsDocumentPageController(std::move(dependencies.effects), parent),
      m_service(InstalledPageService<Service>::take(std::move(dependencies.service)))
{
}

void OfferCompanyProfileController::setCompanyName(const QString &text)
{
    if (!setText(m_companyName, text))
        return;
    Q_EMIT companyNameChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setAddress(const QString &text)
{
    if (!setText(m_address, text))
        return;
    Q_EMIT addressChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setPhone(const QString &text)
{
    if (!setText(m_phone, text))
        return;
    Q_EMIT phoneChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setContactLine(const QString &text)
{
    if (!setText(m_contactLine, text))
        return;
    Q_EMIT contactLineChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setTaxOfficeInfo(const QString &text)
{
    if (!setText(m_taxOfficeInfo, text))
        return;
    Q_EMIT taxOfficeInfoChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setJurisdictionCity(const QString &text)
{
    if (!setText(m_jurisdictionCity, text))
        return;
    Q_EMIT jurisdictionCityChanged();
    Q_EMIT draftStateChanged();
}

bool OfferCompanyProfileController::hasChanges() const
{
    if (!isLoaded() || !m_baseline)
        return false;
    return !offerCompanyProfileEquals(buildDraftProfile(), *m_baseline);
}

OfferCompanyProfile OfferCompanyProfileController::buildDraftProfile() const
{
    const OfferCompanyProfile base = m_baseline.value_or(OfferCompanyProfile());
    const auto draftLogo = [](const LogoState &state, const std::optional<QString> &baseLogo) -> std::optional<QString> {
        if (state.removed)
            return std::nullopt;
        return state.base64 ? state.base64 : baseLogo;
    };
    OfferCompanyProfile::Fields fields;
    fields.companyName = m_companyName.trimmed();
    fields.address = m_address.trimmed();
    fields.phone = m_phone.trimmed();
    fields.contactLine = m_contactLine.trimmed();
    fields.taxOfficeInfo = m_taxOfficeInfo.trimmed();
    fields.jurisdictionCity = m_jurisdictionCity.trimmed();
    fields.leftLogoBase64 = draftLogo(m_left, base.leftLogoBase64());
    fields.rightLogoBase64 = draftLogo(m_right, base.rightLogoBase64());
    return OfferCompanyProfile(std::move(fields));
}

std::optional<QByteArray> OfferCompanyProfileController::decodePreview(const std::optional<QString> &base64)
{
    if (!base64 || base64->isEmpty())
        return std::nullopt;
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(base64->toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok || decoded.decoded.isEmpty())
        return std::nullopt;
    return decoded.decoded;
}

void OfferCompanyProfileController::applyProfile(const OfferCompanyProfile &profile)
{
    setCompanyName(profile.companyName());
    setAddress(profile.address());
    setPhone(profile.phone());
    setContactLine(profile.contactLine());
    setTaxOfficeInfo(profile.taxOfficeInfo());
    setJurisdictionCity(profile.jurisdictionCity());
    m_left = LogoState{decodePreview(profile.leftLogoBase64()), profile.leftLogoBase64(), false};
    m_right = LogoState{decodePreview(profile.rightLogoBase64()), profile.rightLogoBase64(), false};
    Q_EMIT logosChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setBaseline(const OfferCompanyProfile &profile)
{
    m_baseline = profile;
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setLogoPreview(LogoSide side, const QString &base64, const QByteArray &previewBytes)
{
    LogoState &state = logo(side);
    state.base64 = base64;
    state.preview = previewBytes;
    state.removed = false;
    Q_EMIT logosChanged();
    Q_EMIT draftStateChanged();
}

void OfferCompanyProfileController::setLeftLogoPreview(const QString &base64, const QByteArray &previewBytes)
{
    setLogoPreview(LogoSide::Left, base64, previewBytes);
}

void OfferCompanyProfileController::setRightLogoPreview(const QString &base64, const QByteArray &previewBytes)
{
    setLogoPreview(LogoSide::Right, base64, previewBytes);
}

void OfferCompanyProfileController::clearLogo(LogoSide side)
{
    LogoState &state = logo(side);
    state.preview.reset();
    state.base64.reset();
    state.removed = true;
    Q_EMIT logosChanged();
    Q_EMIT draftStateChanged();
}

QVariant OfferCompanyProfileController::requiredField(const QString &text)
{
    return isBlankText(text) ? QVariant(QStringLiteral("please_enter_value")) : QVariant::fromValue(nullptr);
}

bool OfferCompanyProfileController::isFormValid() const
{
    for (const QString *text : {&m_companyName, &m_address, &m_phone, &m_contactLine, &m_taxOfficeInfo, &m_jurisdictionCity}) {
        if (isBlankText(*text))
            return false;
    }
    return true;
}

QCoro::Task<void> OfferCompanyProfileController::load()
{
    const QPointer<OfferCompanyProfileController> self(this);
    const auto fetch = m_service.fetch;
    if (!fetch)
        throw StateError(QStringLiteral("The company profile cannot be read here."));
    auto fetching = fetch();
    const std::optional<OfferCompanyProfile> fetched = co_await fetching;
    if (!self)
        co_return;
    const OfferCompanyProfile profile = fetched.value_or(OfferCompanyProfile());
    setBaseline(profile);
    applyProfile(profile);
    markLoaded();
}

QCoro::Task<void> OfferCompanyProfileController::save()
{
    const QPointer<OfferCompanyProfileController> self(this);
    const OfferCompanyProfile draft = buildDraftProfile();
    auto writing = writeCompanyProfile(m_service.save, draft);
    co_await writing;
    if (!self)
        co_return;
    m_left.removed = false;
    m_right.removed = false;
    setBaseline(draft);
}

QCoro::Task<bool> OfferCompanyProfileController::loadSettings()
{
    const SettingsSaveFlow::Effects effects = m_saveFlow->effects();
    auto loading = loadFlagged(load());
    const std::optional<std::exception_ptr> failure = co_await loading;
    if (!failure)
        co_return false;
    if (!*failure)
        co_return true;
    if (m_presence.isShown())
        effects.reportFailure(*failure);
    co_return false;
}

QCoro::Task<bool> OfferCompanyProfileController::savePage()
{
    if (!mayStartSave())
        co_return false;
    const OfferCompanyProfile draft = buildDraftProfile();
    const auto commit = [this, draft] {
        m_left.removed = false;
        m_right.removed = false;
        setBaseline(draft);
    };
    auto saving = m_saveFlow->run(saveRequest([save = m_service.save, draft] { return writeCompanyProfile(save, draft); }, commit,
                                              QStringLiteral("offer_company_profile_saved")));
    const bool saved = co_await saving;
    co_return saved;
}

QCoro::Task<bool> OfferCompanyProfileController::chooseLogo(LogoSide side, QByteArray croppedBytes, QQuickItem *picker)
{
    const QPointer<OfferCompanyProfileController> self(this);
    // QObject: the picker may be in its base destructor when the encoding ends.
    const QPointer<QObject> pickerAlive(picker);
    const bool hadPicker = picker != nullptr;
    const SettingsSaveFlow::Effects effects = m_saveFlow->effects();
    auto encoding = attempt(encodeCompanyLogo(m_service.encodeLogo, croppedBytes));
    const Attempt<QString> encoded = co_await encoding;
    if (!self || (hadPicker && !pickerAlive) || !m_presence.isShown())
        co_return false;
    if (encoded.failure) {
        const QString key = isLogoTooLarge(encoded.failure) ? QStringLiteral("offer_company_profile_logo_too_large")
                                                            : QStringLiteral("offer_company_profile_logo_upload_error");
        effects.showSnackBar(qobject_cast<QQuickItem *>(pickerAlive.data()), translate(key), AppSnackBarType::Alert);
        co_return false;
    }
    setLogoPreview(side, *encoded.value, croppedBytes);
    co_return true;
}

void OfferCompanyProfileController::startChoosingLogo(LogoSide side, const QByteArray &croppedBytes, QQuickItem *picker)
{
    DetachedTask::start(runCompanyLogoChoice(this, side, croppedBytes, picker));
}

} // namespace quorvalin
