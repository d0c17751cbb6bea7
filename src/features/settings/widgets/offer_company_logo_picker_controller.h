#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <stop_token>

class QQuickItem;

namespace quorvalin {

// The steps of OfferCompanyLogoPicker after a file is chosen: read it off the UI thread, crop it
// to the logo frame in ImageCropEditorPage and hand the JPEG on (logoCropped) while the picker is
// still shown. busy lasts from the chosen file until the picker's owner has taken the logo
// (finishChoice) or nothing came of it; a file that cannot be read or an editor that cannot open
// gives the alert "offer_company_profile_logo_upload_error".
class OfferCompanyLogoPickerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Writable for previews of the busy picker.
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)
    // For the file dialog: one filter of every image format this build can decode.
    Q_PROPERTY(QStringList imageNameFilters READ imageNameFilters CONSTANT)

public:
    explicit OfferCompanyLogoPickerController(QObject *parent = nullptr);
    ~OfferCompanyLogoPickerController() override;

    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    static QStringList imageNameFilters();

    // An image address for the logo's bytes (the cropped or stored JPEG, an ArrayBuffer in QML);
    // empty without bytes or for anything else. QML cannot ask an empty ArrayBuffer its length:
    // it throws.
    Q_INVOKABLE static QString previewSource(const QVariant &bytes);

    // Starts the steps for the chosen file over context (the picker). Does nothing while busy.
    Q_INVOKABLE void cropChosenFile(const QUrl &file, QQuickItem *context, bool isDark);
    // The cropped logo has been taken (or refused): the picker may choose again.
    Q_INVOKABLE void finishChoice() { setBusy(false); }

Q_SIGNALS:
    void busyChanged();
    // Stays busy until finishChoice().
    void logoCropped(const QByteArray &bytes);

private:
    bool m_busy = false;
    std::stop_source m_stop;
};

} // namespace quorvalin
