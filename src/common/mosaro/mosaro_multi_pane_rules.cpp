/*
 * Adapts the pane rules to QML: it turns variant maps and items into the typed values the rule
 * namespaces take, and turns their answers back into values a script can read. Window maps become
 * an AppShellMediaQuery, row maps become a RowShape, and scope questions are answered from the
 * context item. The methods are const and keep no state, so the caller holds whatever must last
 * between calls, such as the last visible width or the chrome flag.
 */
#include "common/mosaro/mosaro_multi_pane_rules.h"

#include "common/mosaro/mosaro_composition_pane_scope.h"
#include "common/mosaro/mosaro_multi_pane_layout.h"
#include "common/mosaro/mosaro_pane_chrome_rule.h"
#include "common/mosaro/mosaro_pane_motion.h"
#include "common/mosaro/mosaro_pane_row_layout.h"
#include "common/mosaro/mosaro_shell_tab_host.h"
#include "common/mosaro/mosaro_single_pane_scope.h"
#include "common/shell_layout/app_shell_layout.h"

#include <cmath>

namespace quorvalin {

namespace {

AppShellMediaQuery paneRulesQuery(const QVariantMap &metrics)
{
    return AppShellMediaQuery::fromVariantMap(metrics);
}

MosaroPaneMotion::RowShape paneRulesShape(const QVariantMap &map)
{
    MosaroPaneMotion::RowShape shape;
    shape.paneCount = map.value(QStringLiteral("paneCount")).toInt();
    // A map without a capacity counts as one column, which leaves the row without a trailing pane
    // and so without motion.
    shape.capacity = map.value(QStringLiteral("capacity"), 1).toInt();
    // An empty list keeps lastPane unset, as RowShape expects.
    if (shape.paneCount > 0) {
        MosaroPaneMotion::PaneIdentity last;
        const QVariant key = map.value(QStringLiteral("lastKey"));
        // An undefined or null key must stay unset rather than become text, because isSamePane
        // compares the types only when both keys are unset.
        if (key.isValid() && !key.isNull())
            last.key = key.toString();
        last.type = map.value(QStringLiteral("lastType")).toString();
        shape.lastPane = last;
    }
    return shape;
}

} // namespace

bool MosaroMultiPaneRules::shouldUse(QQuickItem *context, const QVariantMap &metrics) const
{
    return MosaroMultiPaneLayout::shouldUse(MosaroSinglePaneScope::contains(context), paneRulesQuery(metrics));
}

bool MosaroMultiPaneRules::windowShouldUse(const QVariantMap &metrics) const
{
    return MosaroMultiPaneLayout::windowShouldUse(paneRulesQuery(metrics));
}

bool MosaroMultiPaneRules::insideCompositionPane(QQuickItem *context) const
{
    return MosaroCompositionPaneScope::contains(context);
}

QQuickItem *MosaroMultiPaneRules::paneFrameOf(QQuickItem *context) const
{
    return MosaroCompositionPaneScope::enclosing(context);
}

bool MosaroMultiPaneRules::insideSinglePaneScope(QQuickItem *context) const
{
    return MosaroSinglePaneScope::contains(context);
}

int MosaroMultiPaneRules::columnCapacity(int paneCount, bool allowThreePanes, double rowWidth) const
{
    return MosaroPaneRowLayout::columnCapacity(paneCount, allowThreePanes, rowWidth);
}

int MosaroMultiPaneRules::firstVisiblePane(int paneCount, int capacity) const
{
    return MosaroPaneRowLayout::firstVisiblePane(paneCount, capacity);
}

QVariant MosaroMultiPaneRules::columnSplit(const QVariantMap &metrics, int capacity, double rowWidth) const
{
    const std::optional<AppShellHingePaneSplit> split = MosaroPaneRowLayout::columnSplit(paneRulesQuery(metrics), capacity, rowWidth);
    // A missing split is sent as a null pointer value, so a script can test the result against
    // null.
    return split ? QVariant::fromValue(*split) : QVariant::fromValue(nullptr);
}

double MosaroMultiPaneRules::hiddenPaneWidth(const QVariant &lastVisibleWidth) const
{
    bool ok = false;
    const double width = lastVisibleWidth.toDouble(&ok);
    // Undefined, null and text that is no number all count as never shown and give the minimum of
    // 160. A NaN passes this test but is caught by the row layout's own finite check.
    return MosaroPaneRowLayout::hiddenPaneWidth(ok && lastVisibleWidth.isValid() && !lastVisibleWidth.isNull()
                                                    ? std::optional<double>(width)
                                                    : std::nullopt);
}

bool MosaroMultiPaneRules::isRememberedWidth(double width) const
{
    return MosaroPaneRowLayout::isRememberedWidth(width);
}

double MosaroMultiPaneRules::trailingColumnWidth(int paneCount, int capacity, double rowWidth, const QVariantMap &metrics) const
{
    // The split is worked out from the same inputs as in columnSplit, so the width given to a
    // closing column agrees with the split the row was laid out with.
    const std::optional<AppShellHingePaneSplit> split = MosaroPaneRowLayout::columnSplit(paneRulesQuery(metrics), capacity, rowWidth);
    return MosaroPaneRowLayout::trailingColumnWidth(paneCount, capacity, rowWidth, split);
}

QString MosaroMultiPaneRules::paneMotion(const QVariantMap &before, const QVariantMap &after) const
{
    // The returned words are what QML compares against, so changing one means changing its readers
    // too.
    switch (MosaroPaneMotion::motionFor(paneRulesShape(before), paneRulesShape(after))) {
    case MosaroPaneMotion::Kind::Opening:
        return QStringLiteral("opening");
    case MosaroPaneMotion::Kind::Closing:
        return QStringLiteral("closing");
    case MosaroPaneMotion::Kind::None:
        break;
    }
    return QStringLiteral("none");
}

bool MosaroMultiPaneRules::paneChromeVisibleAfter(const QVariantMap &notification, double coveredExtent, bool settingOn,
                                                  bool hidingSupported, bool visible) const
{
    return MosaroPaneChromeRule::visibleAfter(AppShellScrollNotification::fromVariantMap(notification), coveredExtent,
                                              settingOn, hidingSupported, visible);
}

QString MosaroMultiPaneRules::tabRootView(int tabId, QQuickItem *context, const QVariantMap &metrics) const
{
    const AppShellMediaQuery query = paneRulesQuery(metrics);
    // The pane decision and the navigation mode come from one query, so the chosen root view
    // cannot mix two window states.
    const bool multiPane = MosaroMultiPaneLayout::shouldUse(MosaroSinglePaneScope::contains(context), query);
    return MosaroShellTabHost::rootViewOf(tabId, multiPane, AppShellLayout::navigationModeOf(query));
}

} // namespace quorvalin
