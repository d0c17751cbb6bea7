#pragma once

#include "common/app_input/text_field_controller.h"
#include "features/settings/models/volume_aware_thickness.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace quorvalin {

// The three fields of one ladder rule in the ladder editor.
class BaseVolumeRuleControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the ladder editor")
    Q_PROPERTY(TextFieldController *threshold READ threshold CONSTANT)
    Q_PROPERTY(TextFieldController *belowOrEqual READ belowOrEqual CONSTANT)
    Q_PROPERTY(TextFieldController *above READ above CONSTANT)

public:
    BaseVolumeRuleControllers(const BaseVolumeThresholdRule &rule, const QString &lang, QObject *parent);

    TextFieldController *threshold() const { return m_threshold; }
    TextFieldController *belowOrEqual() const { return m_belowOrEqual; }
    TextFieldController *above() const { return m_above; }

private:
    TextFieldController *m_threshold;
    TextFieldController *m_belowOrEqual;
    TextFieldController *m_above;
};

// The working state of the ladder editor of one recipe slot: a fixed thickness or a volume
// ladder, each kept while the other is shown. It opens on the value in threshold order and
// returns a ladder sorted and linked, so what a cell shows is what is priced.
class VolumeThicknessEditorSheetState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the thickness page")
    Q_PROPERTY(QString lang READ lang CONSTANT)
    Q_PROPERTY(QVariantList inventoryMm READ inventoryMmValues CONSTANT)
    Q_PROPERTY(bool byVolume READ byVolume WRITE setByVolume NOTIFY byVolumeChanged)
    Q_PROPERTY(TextFieldController *fixedMm READ fixedMm CONSTANT)
    Q_PROPERTY(int ruleCount READ ruleCount NOTIFY rulesChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY contentChanged)
    // Counts the changes, for bindings that call into the sheet.
    Q_PROPERTY(int revision READ revision NOTIFY contentChanged)

public:
    VolumeThicknessEditorSheetState(QString lang, std::vector<double> inventoryMm, const VolumeAwareThickness &initial,
                                    QObject *parent = nullptr);

    const QString &lang() const { return m_lang; }
    const std::vector<double> &inventoryMm() const { return m_inventoryMm; }
    QVariantList inventoryMmValues() const;
    const VolumeAwareThickness &initial() const { return m_initial; }
    bool byVolume() const { return m_byVolume; }
    void setByVolume(bool byVolume);
    TextFieldController *fixedMm() const { return m_fixedMm; }
    int ruleCount() const { return int(m_rules.size()); }
    Q_INVOKABLE quorvalin::BaseVolumeRuleControllers *rule(int index) const;
    // Band i's thickness field: the lower one of rule 0, else the upper one of rule i-1.
    Q_INVOKABLE quorvalin::TextFieldController *bandController(int band) const;
    // "Above {v} m³" of a middle band, "{v}+ m³" of the top band; "…" for a threshold that does
    // not parse.
    // `revision` only makes a binding follow the texts.
    Q_INVOKABLE QString bandRangeText(int band, int revision = 0) const;
    int revision() const { return m_revision; }

    // The rules as typed, in list order, each lower thickness linked to the upper one before it.
    std::vector<BaseVolumeThresholdRule> buildRules() const;
    bool hasChanges() const;
    bool canSave() const;
    // What Save returns; nothing while the sheet cannot save.
    std::optional<VolumeAwareThickness> result() const;

    Q_INVOKABLE void setFixedMmValue(double mm);
    Q_INVOKABLE void setBandMm(int band, double mm);
    Q_INVOKABLE void addMiddleTier();
    Q_INVOKABLE void removeTier(int band);

    // Texts for the sheet's fields and chips.
    Q_INVOKABLE QString mmLabel(double mm) const;
    Q_INVOKABLE bool mmEquals(double a, double b) const;
    // The index of the inventory thickness equal to the text, or -1: the selected chip.
    Q_INVOKABLE int inventoryIndexOf(const QString &text) const;
    // The translation key of a threshold field's error, or empty.
    Q_INVOKABLE QString thresholdError(const QString &text) const;

    // The sheet that shows this state keeps it: it lives as long as the sheet, which may close
    // after its page has gone.
    Q_INVOKABLE void keepWith(QObject *sheet) { setParent(sheet); }

Q_SIGNALS:
    void byVolumeChanged();
    void rulesChanged();
    // Any text, the mode or the ladder changed.
    void contentChanged();

private:
    void appendRule(const BaseVolumeThresholdRule &rule);
    void syncLinks();
    QString formatted(double value) const;
    std::optional<double> parsed(const QString &text) const;

    QString m_lang;
    std::vector<double> m_inventoryMm;
    VolumeAwareThickness m_initial;
    bool m_byVolume = false;
    TextFieldController *m_fixedMm;
    std::vector<BaseVolumeRuleControllers *> m_rules;
    int m_revision = 0;
};

} // namespace quorvalin
