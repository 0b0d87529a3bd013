/*
 * Loads Qt's own Russian translations through loadQtTranslations and checks that texts of the
 * standard file dialog and buttons come out translated into Cyrillic.
 */
#include "player/startup/QtTranslations.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vantor;

TEST(QtTranslations, StandardDialogsSpeakRussian)
{
    const auto translator = loadQtTranslations();
    ASSERT_NE(translator, nullptr) << "Qt's Russian translations are not installed";
    const struct {
        const char* context;
        const char* english;
    } texts[] = {
        { "QFileDialog", "Look in:" },
        { "QFileDialog", "File &name:" },
        { "QFileDialog", "&Open" },
        { "QPlatformTheme", "Cancel" },
    };
    for (const auto& t : texts) {
        const QString translated = translator->translate(t.context, t.english);
        // QTranslator::translate gives an empty string for a text it has no entry for; the next
        // check catches an entry left equal to the English.
        EXPECT_FALSE(translated.isEmpty()) << t.english;
        EXPECT_NE(translated, QString::fromUtf8(t.english)) << t.english;
        // Cyrillic, not a copy of the English text.
        EXPECT_TRUE(std::any_of(translated.begin(), translated.end(), [](QChar c) { return c.script() == QChar::Script_Cyrillic; }))
            << translated.toStdString();
    }
}
