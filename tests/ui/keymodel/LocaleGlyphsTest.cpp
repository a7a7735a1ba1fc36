// Every character of every shipped text must be drawable by a font the views ask for: a text
// whose script no installed family covers would show as empty boxes.

#include "model/keymodel/StringsFile.h"
#include "runtime/Resources.h"
#include "ui/kit/FontRoles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFontDatabase>
#include <QRawFont>

#include <algorithm>
#include <vector>

using namespace fingora;

namespace {

// Characters that draw nothing of their own: spaces, controls, joiners and emoji
// presentation selectors.
bool drawsNothing(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Separator_Space || category == QChar::Other_Control
        || category == QChar::Other_Format || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph || c == 0xFE0E || c == 0xFE0F;
}

} // namespace

TEST(LocaleGlyphs, EveryTextOfEveryTableHasItsGlyphsInEachFontRole)
{
    const QString locales = Resources::locate(QStringLiteral("Locales"));
    ASSERT_FALSE(locales.isEmpty());
    const QStringList tables
        = QDir(locales).entryList({QStringLiteral("*.lproj")}, QDir::Dirs, QDir::Name);
    ASSERT_GE(tables.size(), 23);

    using FontRoles::Role;
    for (Role role : {Role::system, Role::rounded, Role::condensedNumerals, Role::monospaced,
             Role::display, Role::displayText, Role::cjk}) {
        // Each family on its own, without the desktop's fallback fonts, which a user's machine
        // may not have; asked once per writing system it claims, since a family that lacks
        // Latin is not picked for the default one.
        std::vector<QRawFont> fonts;
        for (const QString &family : FontRoles::families(role)) {
            for (QFontDatabase::WritingSystem system : QFontDatabase::writingSystems(family)) {
                const QRawFont raw = QRawFont::fromFont(QFont(family), system);
                if (raw.isValid() && raw.familyName() == family)
                    fonts.push_back(raw);
            }
        }
        ASSERT_FALSE(fonts.empty()) << "no family of role " << int(role) << " is installed";

        for (const QString &dir : tables) {
            const auto entries
                = StringsFile::read(locales + QLatin1Char('/') + dir
                    + QStringLiteral("/Localizable.strings"))
                      .entries();
            for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
                for (char32_t c : it.value().toUcs4()) {
                    if (drawsNothing(c))
                        continue;
                    const bool drawn = std::any_of(fonts.cbegin(), fonts.cend(),
                        [c](const QRawFont &f) { return f.supportsCharacter(c); });
                    EXPECT_TRUE(drawn) << dir.toStdString() << " \"" << it.key().toStdString()
                                       << "\": no font of role " << int(role) << " has U+"
                                       << QString::number(uint(c), 16).toUpper().toStdString();
                }
            }
        }
    }
}
