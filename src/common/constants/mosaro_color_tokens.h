/*
 * Stores the colours of an appearance as packed integers and turns them into QColor on each read.
 * The words enter through the constructor and have no setters, so a set changes only when a whole
 * other one is assigned to it. C++ takes a reference from resolve, light or dark and calls the
 * accessors, while the properties read through the same accessors for QML. A new role needs a
 * field in Values, an entry in both sets, an accessor and, for QML, a property.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvalin {

// The colours of one appearance, picked by role. Exactly two sets exist, the light and the dark
// one (resolve); QML reads them as a value: MosaroColorTokens.resolve(isDark).accent.
class MosaroColorTokens {
    // The macro declares the static meta-object that Q_PROPERTY needs without making this a
    // QObject, so the class stays copyable. CONSTANT means there is no change signal to bind to:
    // another appearance means another value, not a changed one.
    Q_GADGET
    QML_VALUE_TYPE(mosaroColorTokens)
    Q_PROPERTY(QColor scaffold READ scaffold CONSTANT)
    Q_PROPERTY(QColor card READ card CONSTANT)
    Q_PROPERTY(QColor surfaceMuted READ surfaceMuted CONSTANT)
    Q_PROPERTY(QColor surfaceSubtle READ surfaceSubtle CONSTANT)
    Q_PROPERTY(QColor border READ border CONSTANT)
    Q_PROPERTY(QColor borderStrong READ borderStrong CONSTANT)
    Q_PROPERTY(QColor textPrimary READ textPrimary CONSTANT)
    Q_PROPERTY(QColor textSecondary READ textSecondary CONSTANT)
    Q_PROPERTY(QColor textMuted READ textMuted CONSTANT)
    Q_PROPERTY(QColor textHint READ textHint CONSTANT)
    Q_PROPERTY(QColor accent READ accent CONSTANT)
    Q_PROPERTY(QColor accentSoft READ accentSoft CONSTANT)
    Q_PROPERTY(QColor success READ success CONSTANT)
    Q_PROPERTY(QColor switchTrackOn READ switchTrackOn CONSTANT)
    Q_PROPERTY(QColor successText READ successText CONSTANT)
    Q_PROPERTY(QColor successSoft READ successSoft CONSTANT)
    Q_PROPERTY(QColor warning READ warning CONSTANT)
    Q_PROPERTY(QColor warningText READ warningText CONSTANT)
    Q_PROPERTY(QColor warningSoft READ warningSoft CONSTANT)
    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor violetSoft READ violetSoft CONSTANT)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor dangerSoft READ dangerSoft CONSTANT)
    Q_PROPERTY(QColor dangerStrong READ dangerStrong CONSTANT)
    Q_PROPERTY(QColor scrim READ scrim CONSTANT)
    Q_PROPERTY(QColor railSurface READ railSurface CONSTANT)
    Q_PROPERTY(QColor sheetSurface READ sheetSurface CONSTANT)
    Q_PROPERTY(QColor dialogSurface READ dialogSurface CONSTANT)
    Q_PROPERTY(QColor outline READ outline CONSTANT)
    Q_PROPERTY(QColor divider READ divider CONSTANT)
    Q_PROPERTY(QColor onAccent READ onAccent CONSTANT)
    Q_PROPERTY(QColor weekendFill READ weekendFill CONSTANT)
    Q_PROPERTY(QColor todayFill READ todayFill CONSTANT)
    Q_PROPERTY(QColor todayText READ todayText CONSTANT)
    Q_PROPERTY(QColor closedDayFill READ closedDayFill CONSTANT)
    Q_PROPERTY(QColor closedDay READ closedDay CONSTANT)
    Q_PROPERTY(QColor hatch READ hatch CONSTANT)

public:
    // The colours as ARGB words, so that both sets are compile-time constants.
    struct Values {
        // Field order matters: the designated initialisers of both sets follow it, and moving a
        // field without moving its entries fails to compile.
        QRgb scaffold;
        QRgb card;
        QRgb surfaceMuted;
        // Equals surfaceMuted in the dark set; only the light set tells the two apart.
        QRgb surfaceSubtle;
        QRgb border;
        // Stands out more than border: darker in the light set, lighter in the dark one.
        QRgb borderStrong;
        QRgb textPrimary;
        QRgb textSecondary;
        QRgb textMuted;
        QRgb textHint;
        QRgb accent;
        QRgb accentSoft;
        QRgb success;
        // Kept apart from success because the light set differs; in dark both are 0xFF1F9D55.
        QRgb switchTrackOn;
        // Darker than success in light and lighter in dark; warningText relates to warning in the
        // same way.
        QRgb successText;
        QRgb successSoft;
        QRgb warning;
        QRgb warningText;
        QRgb warningSoft;
        QRgb violet;
        QRgb violetSoft;
        QRgb danger;
        QRgb dangerSoft;
        // Darker than danger in the light set, but paler in the dark one.
        QRgb dangerStrong;
        // The four words from here to dialogSurface have an alpha below 0xFF in both sets, so what
        // lies beneath shows through unless a caller raises it, as AppSurfaceColors does for
        // sheets and dialogs.
        QRgb scrim;
        QRgb railSurface;
        QRgb sheetSurface;
        QRgb dialogSurface;
        // Holds the same word as border in both sets, so a change to one may be wanted in the
        // other.
        QRgb outline;
        // Opaque in light; in dark it is the textPrimary colour at alpha 0x14.
        QRgb divider;
        // Text and marks on an accent fill.
        QRgb onAccent;
        // The calendar's days: weekend and today fills, today's text, closed days (fill and
        // mark) and the hatch of the current week.
        QRgb weekendFill;
        QRgb todayFill;
        QRgb todayText;
        // Same word as dangerSoft in both sets.
        QRgb closedDayFill;
        // Matches danger in the dark set only.
        QRgb closedDay;
        // Matches accent in the light set; the dark set uses a lighter blue than its accent.
        QRgb hatch;
    };

    // An all-transparent set: only for QML's value-type storage; code uses resolve().
    constexpr MosaroColorTokens() : m_values{} {}
    // explicit keeps a bare Values from turning into a set unasked; the words are copied, so the
    // argument may be a temporary.
    constexpr explicit MosaroColorTokens(const Values &values) : m_values(values) {}

    static const MosaroColorTokens &light();
    static const MosaroColorTokens &dark();
    // The dark set when isDark is true, else the light set; always one of the two instances.
    static const MosaroColorTokens &resolve(bool isDark);

    // fromRgba keeps the alpha byte, here and in the accessors below. QColor's constructor from a
    // QRgb ignores it and would make the translucent roles opaque.
    QColor scaffold() const { return QColor::fromRgba(m_values.scaffold); }
    QColor card() const { return QColor::fromRgba(m_values.card); }
    QColor surfaceMuted() const { return QColor::fromRgba(m_values.surfaceMuted); }
    QColor surfaceSubtle() const { return QColor::fromRgba(m_values.surfaceSubtle); }
    QColor border() const { return QColor::fromRgba(m_values.border); }
    QColor borderStrong() const { return QColor::fromRgba(m_values.borderStrong); }
    QColor textPrimary() const { return QColor::fromRgba(m_values.textPrimary); }
    QColor textSecondary() const { return QColor::fromRgba(m_values.textSecondary); }
    QColor textMuted() const { return QColor::fromRgba(m_values.textMuted); }
    QColor textHint() const { return QColor::fromRgba(m_values.textHint); }
    QColor accent() const { return QColor::fromRgba(m_values.accent); }
    QColor accentSoft() const { return QColor::fromRgba(m_values.accentSoft); }
    QColor success() const { return QColor::fromRgba(m_values.success); }
    QColor switchTrackOn() const { return QColor::fromRgba(m_values.switchTrackOn); }
    QColor successText() const { return QColor::fromRgba(m_values.successText); }
    QColor successSoft() const { return QColor::fromRgba(m_values.successSoft); }
    QColor warning() const { return QColor::fromRgba(m_values.warning); }
    QColor warningText() const { return QColor::fromRgba(m_values.warningText); }
    QColor warningSoft() const { return QColor::fromRgba(m_values.warningSoft); }
    QColor violet() const { return QColor::fromRgba(m_values.violet); }
    QColor violetSoft() const { return QColor::fromRgba(m_values.violetSoft); }
    QColor danger() const { return QColor::fromRgba(m_values.danger); }
    QColor dangerSoft() const { return QColor::fromRgba(m_values.dangerSoft); }
    QColor dangerStrong() const { return QColor::fromRgba(m_values.dangerStrong); }
    // The light word 0x6B0F172A comes out as red 15, green 23, blue 42 and alpha 107.
    QColor scrim() const { return QColor::fromRgba(m_values.scrim); }
    QColor railSurface() const { return QColor::fromRgba(m_values.railSurface); }
    QColor sheetSurface() const { return QColor::fromRgba(m_values.sheetSurface); }
    QColor dialogSurface() const { return QColor::fromRgba(m_values.dialogSurface); }
    QColor outline() const { return QColor::fromRgba(m_values.outline); }
    QColor divider() const { return QColor::fromRgba(m_values.divider); }
    QColor onAccent() const { return QColor::fromRgba(m_values.onAccent); }
    QColor weekendFill() const { return QColor::fromRgba(m_values.weekendFill); }
    QColor todayFill() const { return QColor::fromRgba(m_values.todayFill); }
    QColor todayText() const { return QColor::fromRgba(m_values.todayText); }
    QColor closedDayFill() const { return QColor::fromRgba(m_values.closedDayFill); }
    QColor closedDay() const { return QColor::fromRgba(m_values.closedDay); }
    QColor hatch() const { return QColor::fromRgba(m_values.hatch); }

    // Refers into this object, so the reference must not outlive a temporary set.
    const Values &values() const { return m_values; }

private:
    Values m_values;
};

} // namespace quorvalin
