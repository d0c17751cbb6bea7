#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace quorvalin {

// Opens the legal pages behind LegalDocumentLinks (terms of use, privacy policy, support) through
// ExternalUrlLauncherService. A page that cannot be opened gives one alert snack bar
// ("legal_link_open_failed") per press, and none when the pressed link has left the window
// before the opener answered.
// QML: LegalDocumentLinkOpener.open(item, LegalDocumentLinkOpener.PrivacyPolicy).
class LegalDocumentLinkOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // In the order the links are shown.
    enum class Document { TermsOfUse, PrivacyPolicy, Support };
    Q_ENUM(Document)

    // Whether the page was opened.
    using Opener = std::function<QCoro::Task<bool>(Document)>;
    // Tells the user, over context, that the page could not be opened.
    using FailureNotice = std::function<void(QQuickItem *context)>;

    static LegalDocumentLinkOpener &instance();
    static LegalDocumentLinkOpener *create(QQmlEngine *, QJSEngine *);

    static const QList<Document> &documents();
    // "legal_terms_of_use", "legal_privacy_policy", "legal_support".
    Q_INVOKABLE static QString labelKey(quorvalin::LegalDocumentLinkOpener::Document document);
    // The documents for a QML repeater, in order (a QVariantList: Qt 6.4 hands a QList<int> to a
    // repeater as a number).
    Q_INVOKABLE static QVariantList documentOrder();

    Q_INVOKABLE void open(QQuickItem *context, quorvalin::LegalDocumentLinkOpener::Document document);
    // Completes when the opener has answered (and the notice, if any, is shown).
    QCoro::Task<void> openLink(QQuickItem *context, Document document);

    // nullptr puts the defaults back: ExternalUrlLauncherService and an alert snack bar.
    void setOpenerForTests(Opener opener);
    void setFailureNoticeForTests(FailureNotice notice);

private:
    LegalDocumentLinkOpener() = default;

    Opener m_opener;
    FailureNotice m_failureNotice;
};

} // namespace quorvalin
