/*
 * Gives each icon role a compile-time code point and a read-only QML text made from it. A QML read
 * goes from the property to its static getter and on to glyph, which builds the string anew on
 * each call; C++ can use the constant directly or walk over table(). Roles are kept apart from
 * glyphs: some share a code point but keep their own names, so one can get another picture without
 * touching the other. A new role needs a constant, a property, a getter and a table row under the
 * same name.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <span>

namespace quorvalin {

// The icon font's glyphs by role, the one place that names code points. QML reads them as
// texts (AppIcons.check) and draws them with AppFontIcon; C++ uses the code points.
// The glyphs lie above U+FFFF, so each text is a surrogate pair built from its code point.
class AppIcons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString check READ check CONSTANT)
    Q_PROPERTY(QString fieldError READ fieldError CONSTANT)
    Q_PROPERTY(QString alert READ alert CONSTANT)
    Q_PROPERTY(QString info READ info CONSTANT)
    Q_PROPERTY(QString warning READ warning CONSTANT)
    Q_PROPERTY(QString showPassword READ showPassword CONSTANT)
    Q_PROPERTY(QString hidePassword READ hidePassword CONSTANT)
    Q_PROPERTY(QString resizeGripTall READ resizeGripTall CONSTANT)
    Q_PROPERTY(QString resizeGripWide READ resizeGripWide CONSTANT)
    Q_PROPERTY(QString avatar READ avatar CONSTANT)
    Q_PROPERTY(QString clear READ clear CONSTANT)
    Q_PROPERTY(QString copy READ copy CONSTANT)
    Q_PROPERTY(QString chevronDown READ chevronDown CONSTANT)
    Q_PROPERTY(QString chevronLeft READ chevronLeft CONSTANT)
    Q_PROPERTY(QString chevronRight READ chevronRight CONSTANT)
    Q_PROPERTY(QString chevronUp READ chevronUp CONSTANT)
    Q_PROPERTY(QString navOrders READ navOrders CONSTANT)
    Q_PROPERTY(QString navOrdersSelected READ navOrdersSelected CONSTANT)
    Q_PROPERTY(QString navOffers READ navOffers CONSTANT)
    Q_PROPERTY(QString navOffersSelected READ navOffersSelected CONSTANT)
    Q_PROPERTY(QString navConfigurator READ navConfigurator CONSTANT)
    Q_PROPERTY(QString navConfiguratorSelected READ navConfiguratorSelected CONSTANT)
    Q_PROPERTY(QString navReports READ navReports CONSTANT)
    Q_PROPERTY(QString navReportsSelected READ navReportsSelected CONSTANT)
    Q_PROPERTY(QString navSettings READ navSettings CONSTANT)
    Q_PROPERTY(QString navSettingsSelected READ navSettingsSelected CONSTANT)
    Q_PROPERTY(QString connectionLost READ connectionLost CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString arrowUp READ arrowUp CONSTANT)
    Q_PROPERTY(QString trash READ trash CONSTANT)
    Q_PROPERTY(QString arrowLeft READ arrowLeft CONSTANT)
    Q_PROPERTY(QString search READ search CONSTANT)
    Q_PROPERTY(QString phone READ phone CONSTANT)
    Q_PROPERTY(QString pdfDocument READ pdfDocument CONSTANT)
    Q_PROPERTY(QString themeSystem READ themeSystem CONSTANT)
    Q_PROPERTY(QString themeLight READ themeLight CONSTANT)
    Q_PROPERTY(QString themeDark READ themeDark CONSTANT)
    Q_PROPERTY(QString image READ image CONSTANT)
    Q_PROPERTY(QString camera READ camera CONSTANT)
    Q_PROPERTY(QString accountPlus READ accountPlus CONSTANT)
    Q_PROPERTY(QString accountRemove READ accountRemove CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString deleteForever READ deleteForever CONSTANT)
    Q_PROPERTY(QString add READ add CONSTANT)
    Q_PROPERTY(QString remove READ remove CONSTANT)
    Q_PROPERTY(QString share READ share CONSTANT)
    Q_PROPERTY(QString tankTemplate READ tankTemplate CONSTANT)
    Q_PROPERTY(QString billOfMaterials READ billOfMaterials CONSTANT)
    Q_PROPERTY(QString lock READ lock CONSTANT)
    Q_PROPERTY(QString configurator READ configurator CONSTANT)
    Q_PROPERTY(QString ruler READ ruler CONSTANT)
    Q_PROPERTY(QString settingsParameters READ settingsParameters CONSTANT)
    Q_PROPERTY(QString settingsRawMaterials READ settingsRawMaterials CONSTANT)
    Q_PROPERTY(QString settingsServices READ settingsServices CONSTANT)
    Q_PROPERTY(QString settingsCompany READ settingsCompany CONSTANT)
    Q_PROPERTY(QString settingsArchiveEmail READ settingsArchiveEmail CONSTANT)
    Q_PROPERTY(QString settingsNotifications READ settingsNotifications CONSTANT)
    Q_PROPERTY(QString settingsUsers READ settingsUsers CONSTANT)
    Q_PROPERTY(QString settingsAnnouncements READ settingsAnnouncements CONSTANT)
    Q_PROPERTY(QString settingsLanguage READ settingsLanguage CONSTANT)
    Q_PROPERTY(QString settingsAccessibility READ settingsAccessibility CONSTANT)
    Q_PROPERTY(QString settingsAbout READ settingsAbout CONSTANT)
    Q_PROPERTY(QString signOut READ signOut CONSTANT)
    Q_PROPERTY(QString listBulleted READ listBulleted CONSTANT)
    Q_PROPERTY(QString restore READ restore CONSTANT)
    Q_PROPERTY(QString dragHandle READ dragHandle CONSTANT)
    Q_PROPERTY(QString calendar READ calendar CONSTANT)
    Q_PROPERTY(QString chartDonut READ chartDonut CONSTANT)
    Q_PROPERTY(QString send READ send CONSTANT)
    Q_PROPERTY(QString clockOutline READ clockOutline CONSTANT)

public:
    // One role of the table: its property name and its code point.
    struct Glyph {
        // The rows of table() point this at string literals, so there is nothing to release.
        // Compare the characters, not the pointers, since == on two const char pointers compares
        // addresses.
        const char *role;
        // Needs 32 bits, because the icon values lie above 0xFFFF and do not fit one QChar;
        // glyph() turns it into text.
        char32_t codePoint;
    };

    // The family of the bundled icon font (assets/fonts/MaterialDesignIcons).
    static inline const QString kFontFamily = QStringLiteral("Material Design Icons");

    // In UTF-16 this becomes 0xDB80 0xDD2C: 0xF012C - 0x10000 = 0xE012C, whose upper ten bits,
    // 0x380, are added to 0xD800 and whose lower ten bits, 0x12C, are added to 0xDC00.
    static constexpr char32_t kCheck = 0xF012C;
    // Has the same value as kAlert, but as a role of its own, so a new glyph for field errors
    // leaves the other alerts as they are.
    static constexpr char32_t kFieldError = 0xF0028;
    // Nothing ties this to kFieldError except the equal number; change both if they are to go on
    // looking alike.
    static constexpr char32_t kAlert = 0xF0028;
    static constexpr char32_t kInfo = 0xF02FC;
    // Differs from kAlert, so a warning and an alert draw different glyphs.
    static constexpr char32_t kWarning = 0xF0026;
    static constexpr char32_t kShowPassword = 0xF0208;
    static constexpr char32_t kHidePassword = 0xF0209;
    // Grips of a 10 × 20 and a 20 × 10 resize handle.
    static constexpr char32_t kResizeGripTall = 0xF01DD;
    // For the 20 × 10 handle; its value is one below that of the tall grip.
    static constexpr char32_t kResizeGripWide = 0xF01DC;
    static constexpr char32_t kAvatar = 0xF0004;
    static constexpr char32_t kClear = 0xF0156;
    static constexpr char32_t kCopy = 0xF018F;
    // The four chevrons run from 0xF0140 to 0xF0143 in the order down, left, right, up, which is
    // not a turning order, so choose them by name and do not step through directions by adding to
    // a value.
    static constexpr char32_t kChevronDown = 0xF0140;
    static constexpr char32_t kChevronLeft = 0xF0141;
    static constexpr char32_t kChevronRight = 0xF0142;
    static constexpr char32_t kChevronUp = 0xF0143;
    // Navigation entries: outline while unselected, filled when selected.
    static constexpr char32_t kNavOrders = 0xF10D5;
    // For orders, configurator and reports the selected value is one below the unselected one,
    // here 0xF10D4 and 0xF10D5. Offers and settings break that pattern, so a selected glyph cannot
    // be computed from its partner.
    static constexpr char32_t kNavOrdersSelected = 0xF10D4;
    static constexpr char32_t kNavOffers = 0xF09EE;
    // Not a neighbour of kNavOffers, 0xF09EE; the two belong together only by name.
    static constexpr char32_t kNavOffersSelected = 0xF0219;
    // Equal to kConfigurator, which is used outside the navigation; changing one does not change
    // the other.
    static constexpr char32_t kNavConfigurator = 0xF01A7;
    static constexpr char32_t kNavConfiguratorSelected = 0xF01A6;
    static constexpr char32_t kNavReports = 0xF154E;
    static constexpr char32_t kNavReportsSelected = 0xF154D;
    static constexpr char32_t kNavSettings = 0xF08BB;
    // Like the offers pair, this one has unrelated numbers, 0xF0493 and 0xF08BB. Replace both
    // together to keep the outline and the filled form matching.
    static constexpr char32_t kNavSettingsSelected = 0xF0493;
    // The connectivity overlay: a crossed-out network and the retry arrow.
    static constexpr char32_t kConnectionLost = 0xF05AA;
    // Shares 0xF0450 with kRefresh, so the retry arrow and the refresh indicator show the same
    // glyph.
    static constexpr char32_t kRetry = 0xF0450;
    // The pull-to-refresh indicator and the scroll-to-top buttons.
    static constexpr char32_t kRefresh = 0xF0450;
    static constexpr char32_t kArrowUp = 0xF005D;
    // Confirmations of a deletion.
    static constexpr char32_t kTrash = 0xF01B4;
    // The back button of sub-screen bars.
    static constexpr char32_t kArrowLeft = 0xF004D;
    // The search fields, the dial icon of phone rows and the PDF shortcut tile.
    static constexpr char32_t kSearch = 0xF0349;
    static constexpr char32_t kPhone = 0xF03F2;
    static constexpr char32_t kPdfDocument = 0xF0226;
    static constexpr char32_t kThemeSystem = 0xF00E1;
    static constexpr char32_t kThemeLight = 0xF05A8;
    static constexpr char32_t kThemeDark = 0xF0594;
    static constexpr char32_t kImage = 0xF02E9;
    static constexpr char32_t kCamera = 0xF0100;
    static constexpr char32_t kAccountPlus = 0xF0014;
    static constexpr char32_t kAccountRemove = 0xF0015;
    static constexpr char32_t kSave = 0xF0193;
    // A different glyph from kTrash, 0xF01B4, so the two deletion roles are not interchangeable on
    // screen.
    static constexpr char32_t kDeleteForever = 0xF05E8;
    // The configurator: steppers, sharing, templates, the bill of materials, refused access,
    // the primary action and the installation space.
    static constexpr char32_t kAdd = 0xF0415;
    static constexpr char32_t kRemove = 0xF0374;
    static constexpr char32_t kShare = 0xF0497;
    static constexpr char32_t kTankTemplate = 0xF0A1D;
    static constexpr char32_t kBillOfMaterials = 0xF0C7F;
    static constexpr char32_t kLock = 0xF0341;
    // Equal to the unselected navigation glyph kNavConfigurator, not to kNavConfiguratorSelected,
    // which is 0xF01A6.
    static constexpr char32_t kConfigurator = 0xF01A7;
    static constexpr char32_t kRuler = 0xF0CC2;
    // The settings menu's rows and its sign-out tile.
    static constexpr char32_t kSettingsParameters = 0xF062E;
    static constexpr char32_t kSettingsRawMaterials = 0xF03D7;
    static constexpr char32_t kSettingsServices = 0xF0BE0;
    static constexpr char32_t kSettingsCompany = 0xF01D7;
    static constexpr char32_t kSettingsArchiveEmail = 0xF01F0;
    static constexpr char32_t kSettingsNotifications = 0xF009C;
    static constexpr char32_t kSettingsUsers = 0xF0B58;
    static constexpr char32_t kSettingsAnnouncements = 0xF0B23;
    static constexpr char32_t kSettingsLanguage = 0xF05CA;
    static constexpr char32_t kSettingsAccessibility = 0xF02E6;
    // Only one above kInfo, 0xF02FC, yet a separate glyph; the two are easy to mix up when
    // editing.
    static constexpr char32_t kSettingsAbout = 0xF02FD;
    static constexpr char32_t kSignOut = 0xF0343;
    static constexpr char32_t kListBulleted = 0xF0279;
    static constexpr char32_t kRestore = 0xF099B;
    // The same value as kResizeGripTall, under a separate role, so either can change alone.
    static constexpr char32_t kDragHandle = 0xF01DD;
    // The report screen's date tiles and its conversion placeholder.
    static constexpr char32_t kCalendar = 0xF00ED;
    static constexpr char32_t kChartDonut = 0xF07AF;
    // The announcement send action and its cooldown banner.
    static constexpr char32_t kSend = 0xF048A;
    static constexpr char32_t kClockOutline = 0xF0150;

    // With its defaulted parent this counts as a default constructor, so the QML engine can create
    // the singleton itself and no create factory is needed, unlike in AppAssets.
    explicit AppIcons(QObject *parent = nullptr);

    // Every role with its code point, in the order of the properties.
    static std::span<const Glyph> table();
    // The one-character text of a code point, as the icon font draws it.
    static QString glyph(char32_t codePoint);

    // The one property that is not a glyph text. An item that shows a glyph has to use this
    // family, because the code points lie in a Unicode private use plane and have no agreed
    // picture in other fonts.
    static QString fontFamily() { return kFontFamily; }
    // This getter and those below share one pattern: each passes its constant to glyph(). The name
    // has to match the READ entry of its Q_PROPERTY, because the code generated by moc calls it;
    // renaming only one of them breaks the build. Being static, they can also be called from C++
    // without an instance.
    static QString check() { return glyph(kCheck); }
    // Gives the same text as alert(), so comparing texts cannot tell the two roles apart.
    static QString fieldError() { return glyph(kFieldError); }
    static QString alert() { return glyph(kAlert); }
    static QString info() { return glyph(kInfo); }
    static QString warning() { return glyph(kWarning); }
    static QString showPassword() { return glyph(kShowPassword); }
    static QString hidePassword() { return glyph(kHidePassword); }
    static QString resizeGripTall() { return glyph(kResizeGripTall); }
    static QString resizeGripWide() { return glyph(kResizeGripWide); }
    static QString avatar() { return glyph(kAvatar); }
    // Only returns a text, although the name reads like an action; the same goes for copy(),
    // save(), remove() and the other getters named after verbs.
    static QString clear() { return glyph(kClear); }
    static QString copy() { return glyph(kCopy); }
    static QString chevronDown() { return glyph(kChevronDown); }
    static QString chevronLeft() { return glyph(kChevronLeft); }
    static QString chevronRight() { return glyph(kChevronRight); }
    static QString chevronUp() { return glyph(kChevronUp); }
    static QString navOrders() { return glyph(kNavOrders); }
    // The class does not know which entry is selected; the caller chooses between this and
    // navOrders().
    static QString navOrdersSelected() { return glyph(kNavOrdersSelected); }
    static QString navOffers() { return glyph(kNavOffers); }
    static QString navOffersSelected() { return glyph(kNavOffersSelected); }
    static QString navConfigurator() { return glyph(kNavConfigurator); }
    static QString navConfiguratorSelected() { return glyph(kNavConfiguratorSelected); }
    static QString navReports() { return glyph(kNavReports); }
    static QString navReportsSelected() { return glyph(kNavReportsSelected); }
    static QString navSettings() { return glyph(kNavSettings); }
    static QString navSettingsSelected() { return glyph(kNavSettingsSelected); }
    static QString connectionLost() { return glyph(kConnectionLost); }
    static QString retry() { return glyph(kRetry); }
    // Equal to retry() as long as both constants are 0xF0450.
    static QString refresh() { return glyph(kRefresh); }
    static QString arrowUp() { return glyph(kArrowUp); }
    static QString trash() { return glyph(kTrash); }
    static QString arrowLeft() { return glyph(kArrowLeft); }
    static QString search() { return glyph(kSearch); }
    static QString phone() { return glyph(kPhone); }
    static QString pdfDocument() { return glyph(kPdfDocument); }
    static QString themeSystem() { return glyph(kThemeSystem); }
    static QString themeLight() { return glyph(kThemeLight); }
    static QString themeDark() { return glyph(kThemeDark); }
    static QString image() { return glyph(kImage); }
    static QString camera() { return glyph(kCamera); }
    static QString accountPlus() { return glyph(kAccountPlus); }
    static QString accountRemove() { return glyph(kAccountRemove); }
    static QString save() { return glyph(kSave); }
    static QString deleteForever() { return glyph(kDeleteForever); }
    static QString add() { return glyph(kAdd); }
    static QString remove() { return glyph(kRemove); }
    static QString share() { return glyph(kShare); }
    static QString tankTemplate() { return glyph(kTankTemplate); }
    static QString billOfMaterials() { return glyph(kBillOfMaterials); }
    static QString lock() { return glyph(kLock); }
    // Gives the same text as navConfigurator().
    static QString configurator() { return glyph(kConfigurator); }
    static QString ruler() { return glyph(kRuler); }
    static QString settingsParameters() { return glyph(kSettingsParameters); }
    static QString settingsRawMaterials() { return glyph(kSettingsRawMaterials); }
    static QString settingsServices() { return glyph(kSettingsServices); }
    static QString settingsCompany() { return glyph(kSettingsCompany); }
    static QString settingsArchiveEmail() { return glyph(kSettingsArchiveEmail); }
    static QString settingsNotifications() { return glyph(kSettingsNotifications); }
    static QString settingsUsers() { return glyph(kSettingsUsers); }
    static QString settingsAnnouncements() { return glyph(kSettingsAnnouncements); }
    static QString settingsLanguage() { return glyph(kSettingsLanguage); }
    static QString settingsAccessibility() { return glyph(kSettingsAccessibility); }
    static QString settingsAbout() { return glyph(kSettingsAbout); }
    static QString signOut() { return glyph(kSignOut); }
    static QString listBulleted() { return glyph(kListBulleted); }
    static QString restore() { return glyph(kRestore); }
    static QString dragHandle() { return glyph(kDragHandle); }
    static QString calendar() { return glyph(kCalendar); }
    static QString chartDonut() { return glyph(kChartDonut); }
    static QString send() { return glyph(kSend); }
    // The last role here, among the properties and in table(). A role added at the end has to go
    // last in the properties and in the table alike, to keep the order that table() promises.
    static QString clockOutline() { return glyph(kClockOutline); }
};

} // namespace quorvalin
