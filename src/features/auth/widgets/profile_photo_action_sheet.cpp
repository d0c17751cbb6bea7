#include "features/auth/widgets/profile_photo_action_sheet.h"

#include "common/widgets/app_adaptive_sheet.h"
#include "common/widgets/app_popup_presenter.h"

#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace quorvalin {

namespace {

QVariantMap profilePhotoSheetProperties(bool hasPhoto)
{
    return {{QStringLiteral("contentUrl"), QUrl(ProfilePhotoActionSheet::kBodyUrl)},
            {QStringLiteral("contentProperties"), QVariantMap{{QStringLiteral("hasPhoto"), hasPhoto}}},
            {QStringLiteral("options"), AppAdaptiveSheetOptions().toVariantMap()}};
}

} // namespace

QObject *ProfilePhotoActionSheet::show(QQuickItem *context, bool hasPhoto, const QJSValue &onFinished)
{
    return AppPopupPresenter::presentForScript(context, AppAdaptiveSheet::kViewUrl, profilePhotoSheetProperties(hasPhoto), onFinished);
}

AppPopupPresentation *ProfilePhotoActionSheet::present(QQuickItem *context, bool hasPhoto, const QJSValue &onFinished)
{
    return AppPopupPresenter::present(context, AppAdaptiveSheet::kViewUrl, profilePhotoSheetProperties(hasPhoto), onFinished);
}

std::optional<QString> ProfilePhotoActionSheet::answerOf(const QVariant &result)
{
    if (result.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString answer = result.toString();
    if (answer == kChoose || answer == kRemove)
        return answer;
    return std::nullopt;
}

QCoro::Task<std::optional<QString>> showProfilePhotoActionSheet(QQuickItem *context, bool hasPhoto)
{
    AppPopupPresentation *presentation = ProfilePhotoActionSheet::present(context, hasPhoto);
    auto waiting = AppPopupPresenter::finished(presentation);
    const QVariant result = co_await waiting;
    co_return ProfilePhotoActionSheet::answerOf(result);
}

} // namespace quorvalin
