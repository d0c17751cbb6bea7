#pragma once

#include "features/calculator/models/configurator_template.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

namespace quorvalin {

// The state of one editor sheet: the template it starts from (its layout is shown, not edited),
// the description being typed, the candidate it would store and the busy flag of a submit.
class ConfiguratorTemplateEditorSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each opening of the template editor makes its own session.")

    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString submitLabel READ submitLabel CONSTANT)
    Q_PROPERTY(int aFull READ aFull CONSTANT)
    Q_PROPERTY(bool aHalf READ aHalf CONSTANT)
    Q_PROPERTY(int bFull READ bFull CONSTANT)
    Q_PROPERTY(bool bHalf READ bHalf CONSTANT)
    Q_PROPERTY(int hFull READ hFull CONSTANT)
    Q_PROPERTY(bool hHalf READ hHalf CONSTANT)
    Q_PROPERTY(int maxDescriptionLength READ maxDescriptionLength CONSTANT)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool hasDraft READ hasDraft NOTIFY descriptionChanged)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY descriptionChanged)
    // The candidate's volume; 0 without a candidate.
    Q_PROPERTY(double volumeM3 READ volumeM3 NOTIFY descriptionChanged)
    Q_PROPERTY(bool isSubmitting READ isSubmitting NOTIFY isSubmittingChanged)

public:
    // Stores the candidate; may fail with ConfiguratorTemplateException.
    using Submit = std::function<QCoro::Task<void>(ConfiguratorTemplate)>;
    using VolumeOf = std::function<double(const ConfiguratorTemplate &)>;

    ConfiguratorTemplateEditorSession(ConfiguratorTemplate base, QString title, QString submitLabel, Submit onSubmit, VolumeOf volumeOf,
                                      QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString submitLabel() const { return m_submitLabel; }
    int aFull() const { return m_base.aFull(); }
    bool aHalf() const { return m_base.aHalf(); }
    int bFull() const { return m_base.bFull(); }
    bool bHalf() const { return m_base.bHalf(); }
    int hFull() const { return m_base.hFull(); }
    bool hHalf() const { return m_base.hHalf(); }
    int maxDescriptionLength() const;
    QString description() const { return m_description; }
    void setDescription(const QString &value);
    std::optional<ConfiguratorTemplate> draft() const;
    bool hasDraft() const { return draft().has_value(); }
    bool hasChanges() const;
    double volumeM3() const;
    bool isSubmitting() const { return m_isSubmitting; }

    // Stores the candidate from the sheet that holds `sheet`: nothing without a candidate or
    // changes, or while a submit runs. A template failure is explained in a dialog and the sheet
    // stays; success closes the sheet with true. Other failures reach the error handler.
    Q_INVOKABLE void submit(QQuickItem *sheet);
    static QCoro::Task<void> submitFrom(QPointer<ConfiguratorTemplateEditorSession> session, QPointer<QQuickItem> sheet);

Q_SIGNALS:
    void descriptionChanged();
    void isSubmittingChanged();

private:
    void setSubmitting(bool value);

    ConfiguratorTemplate m_base;
    QString m_title;
    QString m_submitLabel;
    Submit m_onSubmit;
    VolumeOf m_volumeOf;
    QString m_description;
    bool m_isSubmitting = false;
};

} // namespace quorvalin
