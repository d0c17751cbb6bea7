/*
 * Defines the two colour sets and hands out references to them. Both are constexpr objects with
 * static storage, so they exist before any dynamic initialisation and the references stay valid
 * for the whole program. resolve chooses per call and remembers nothing, so a caller passes isDark
 * each time.
 */
#include "common/constants/mosaro_color_tokens.h"

namespace quorvalin {

namespace {

// Words read 0xAARRGGBB, so 0x6B0F172A is colour 0F172A at alpha 107 of 255. Designated
// initialisers must follow the declaration order in Values, and an omitted one would become 0,
// fully transparent. In this set just scrim, railSurface, sheetSurface and dialogSurface are
// translucent.
constexpr MosaroColorTokens kMosaroLightTokens(MosaroColorTokens::Values{
    .scaffold = 0xFFE6E8F2,
    .card = 0xFFFFFFFF,
    .surfaceMuted = 0xFFF3F4F9,
    .surfaceSubtle = 0xFFF1F5F9,
    .border = 0xFFE2E4EC,
    .borderStrong = 0xFFCBD5E1,
    .textPrimary = 0xFF0F172A,
    .textSecondary = 0xFF475569,
    .textMuted = 0xFF64748B,
    .textHint = 0xFF94A3B8,
    .accent = 0xFF2E4568,
    .accentSoft = 0xFFE6E9ED,
    .success = 0xFF16A34A,
    .switchTrackOn = 0xFF34C759,
    .successText = 0xFF15803D,
    .successSoft = 0xFFE7F6EE,
    .warning = 0xFFD97706,
    .warningText = 0xFFB45309,
    .warningSoft = 0xFFFEF3C7,
    .violet = 0xFF7C3AED,
    .violetSoft = 0xFFEDE9FE,
    .danger = 0xFFDC2626,
    .dangerSoft = 0xFFFDECEC,
    .dangerStrong = 0xFF7F1D1D,
    .scrim = 0x6B0F172A,
    .railSurface = 0x8CFFFFFF,
    .sheetSurface = 0xF7F8FAFC,
    .dialogSurface = 0xF5FFFFFF,
    .outline = 0xFFE2E4EC,
    .divider = 0xFFE8EAEF,
    .onAccent = 0xFFFFFFFF,
    .weekendFill = 0xFFE9ECF3,
    .todayFill = 0xFFDCE5F3,
    .todayText = 0xFF1E3A5F,
    .closedDayFill = 0xFFFDECEC,
    .closedDay = 0xFFC62828,
    .hatch = 0xFF2E4568,
});

// divider is translucent here, unlike in the light set: alpha 0x14 is 20 of 255, about 8 percent,
// so the surface beneath shapes the line's colour.
constexpr MosaroColorTokens kMosaroDarkTokens(MosaroColorTokens::Values{
    .scaffold = 0xFF0B1020,
    .card = 0xFF161B2E,
    .surfaceMuted = 0xFF1F2538,
    .surfaceSubtle = 0xFF1F2538,
    .border = 0xFF2E3550,
    .borderStrong = 0xFF3A4260,
    .textPrimary = 0xFFF1F5F9,
    .textSecondary = 0xFFCBD5E1,
    .textMuted = 0xFF94A3B8,
    .textHint = 0xFF7180A0,
    .accent = 0xFF0858E6,
    .accentSoft = 0xFF12284F,
    .success = 0xFF1F9D55,
    .switchTrackOn = 0xFF1F9D55,
    .successText = 0xFF4ADE80,
    .successSoft = 0xFF10301F,
    .warning = 0xFFF59E0B,
    .warningText = 0xFFFBBF24,
    .warningSoft = 0xFF3A2A10,
    .violet = 0xFFA78BFA,
    .violetSoft = 0xFF2A1F4A,
    .danger = 0xFFF87171,
    .dangerSoft = 0xFF3A1518,
    .dangerStrong = 0xFFFCA5A5,
    .scrim = 0x8C000000,
    .railSurface = 0x8C161B2E,
    .sheetSurface = 0xF5161B2E,
    .dialogSurface = 0xF5161B2E,
    .outline = 0xFF2E3550,
    .divider = 0x14F1F5F9,
    .onAccent = 0xFFFFFFFF,
    .weekendFill = 0xFF121728,
    .todayFill = 0xFF17305C,
    .todayText = 0xFF9DBCFF,
    .closedDayFill = 0xFF3A1518,
    .closedDay = 0xFFF87171,
    .hatch = 0xFF5B8DEF,
});

} // namespace

const MosaroColorTokens &MosaroColorTokens::light()
{
    return kMosaroLightTokens;
}

const MosaroColorTokens &MosaroColorTokens::dark()
{
    return kMosaroDarkTokens;
}

const MosaroColorTokens &MosaroColorTokens::resolve(bool isDark)
{
    // Both operands are lvalues of the same type, so this yields a reference and copies nothing.
    return isDark ? kMosaroDarkTokens : kMosaroLightTokens;
}

} // namespace quorvalin
