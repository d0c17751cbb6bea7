/*
 * Opens a legal page through a replaceable asynchronous opener and shows a notice when that opener
 * reports failure. open() only starts openLink() as a detached task; openLink() picks the opener,
 * awaits it and then picks the notice. C++ and QML share one instance, so a replaced opener or
 * notice applies to both.
 */
#include "common/widgets/legal_document_link_opener.h"

#include "core/app/external_url_launcher_service.h"
#include "core/utils/app_snack_bar.h"
#include "core/utils/detached_task.h"
#include "core/utils/label_translation.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace quorvalin {

namespace {

QCoro::Task<bool> openLegalPageWithLauncher(LegalDocumentLinkOpener::Document document)
{
    const ExternalUrlLauncherService &launcher = ExternalUrlLauncherService::instance();
    switch (document) {
    case LegalDocumentLinkOpener::Document::TermsOfUse:
        co_return launcher.openTermsOfUse();
    case LegalDocumentLinkOpener::Document::PrivacyPolicy:
        co_return launcher.openPrivacyPolicy();
    case LegalDocumentLinkOpener::Document::Support:
        co_return launcher.openSupport();
    }
    // Reached only by a value outside the enum, which counts as a page that was not opened.
    co_return false;
}

void showLegalLinkAlert(QQuickItem *context)
{
    AppSnackBar::instance().show(context, translate(QStringLiteral("legal_link_open_failed")), AppSnackBarType::Alert);
}

} // namespace

LegalDocumentLinkOpener &LegalDocumentLinkOpener::instance()
{
    static LegalDocumentLinkOpener opener;
    return opener;
}

LegalDocumentLinkOpener *LegalDocumentLinkOpener::create(QQmlEngine *, QJSEngine *)
{
    LegalDocumentLinkOpener *opener = &instance();
    // The instance is a local static, so the QML engine must not delete it.
    QQmlEngine::setObjectOwnership(opener, QQmlEngine::CppOwnership);
    return opener;
}

const QList<LegalDocumentLinkOpener::Document> &LegalDocumentLinkOpener::documents()
{
    static const QList<Document> order{Document::TermsOfUse, Document::PrivacyPolicy, Document::Support};
    return order;
}

QString LegalDocumentLinkOpener::labelKey(Document document)
{
    switch (document) {
    case Document::TermsOfUse:
        return QStringLiteral("legal_terms_of_use");
    case Document::PrivacyPolicy:
        return QStringLiteral("legal_privacy_policy");
    case Document::Support:
        return QStringLiteral("legal_support");
    }
    return QString();
}

QVariantList LegalDocumentLinkOpener::documentOrder()
{
    // Built from documents(), so C++ and QML share one order. Each entry is the enum's integer
    // value.
    QVariantList order;
    for (const Document document : documents())
        order.append(int(document));
    return order;
}

void LegalDocumentLinkOpener::open(QQuickItem *context, Document document)
{
    DetachedTask::start(openLink(context, document));
}

QCoro::Task<void> LegalDocumentLinkOpener::openLink(QQuickItem *context, Document document)
{
    // The link may be destroyed while the opener works; QObject, since it may be mid-destruction.
    const QPointer<QObject> link(context);
    // This copy lives in the coroutine frame. Replacing m_opener during the wait therefore cannot
    // destroy the function, or its captures, while its task is still running.
    const Opener opener = m_opener ? m_opener : Opener(openLegalPageWithLauncher);
    auto opening = opener(document);
    const bool opened = co_await opening;
    if (opened)
        co_return;
    // Checked only after the wait, because the link can go away during it. The cast gives null for
    // a destroyed link, and an item without a window has no place to show a notice.
    auto *item = qobject_cast<QQuickItem *>(link.data());
    if (!item || !item->window())
        co_return;
    // Read after the wait, unlike the opener, so a notice set in the meantime is the one used.
    if (m_failureNotice)
        m_failureNotice(item);
    else
        showLegalLinkAlert(item);
}

void LegalDocumentLinkOpener::setOpenerForTests(Opener opener)
{
    m_opener = std::move(opener);
}

void LegalDocumentLinkOpener::setFailureNoticeForTests(FailureNotice notice)
{
    m_failureNotice = std::move(notice);
}

} // namespace quorvalin
