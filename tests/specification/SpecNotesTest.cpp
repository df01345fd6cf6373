/*
 * Checks the choice between the singular and the plural heading for a list of notes. NoteHead also
 * changes its list by indenting numbered notes, while NoteHeadSpaced leaves its argument as it
 * was.
 */
#include <gtest/gtest.h>

#include "specification/SpecNotes.h"

TEST(SpecNotes, NoteHeadChoosesTheHeadingAndIndentsNumberedNotes)
{
    struct Case {
        QStringList notes;
        const char* head;
        QStringList listed;
        qsizetype first;
    };
    // The plural needs a second note numbered as such; 12 after 1 does not count. The last value
    // is the index where listing starts: 0 under a plural heading, 1 when the first note already
    // stands in the singular heading, and the preset -1 when no note is left.
    const Case cases[] = {
        {{"Текст"}, "Примечание — Текст", {"Текст"}, -1},
        {{"1 А", "2 Б", "3 В"}, "Примечания.", {"   1 А", "   2 Б", "   3 В"}, 0},
        {{"1. А", "12. Б"}, "Примечание — 1. А", {"1. А", "   12. Б"}, 1},
        {{"1. А", "2. Б", "3. В", "x"}, "Примечания.", {"   1. А", "   2. Б", "   3. В", "x"}, 0},
        {{"1 А", "12 Б"}, "Примечание — 1 А", {"1 А", "12 Б"}, 1},
        {{"1) А", "2) Б", "10) В"}, "Примечания.", {"   1) А", "   2) Б", "   10) В"}, 0},
        {{"* А", "** Б", "*** В"}, "Примечания.", {"   * А", "   ** Б", "   *** В"}, 0},
        {{"А", "Б"}, "Примечание — А", {"А", "Б"}, 1},
    };
    for (const Case& c : cases) {
        QStringList notes = c.notes;
        QString sHead;
        qsizetype nFirst = -1;
        // The third argument is the last index, not the number of notes.
        Spec::NoteHead(sHead, notes, notes.size() - 1, nFirst);
        EXPECT_EQ(sHead, c.head) << c.notes.join('|').toStdString();
        EXPECT_EQ(notes, c.listed) << c.notes.join('|').toStdString();
        EXPECT_EQ(nFirst, c.first) << c.notes.join('|').toStdString();
    }
}

TEST(SpecNotes, NoteHeadSpacedIsPluralOnlyForASecondNumberedNote)
{
    // Both numbers matter: the first note must be 1 and the second 2, so «А» followed by «2. Б»
    // stays singular.
    const std::pair<QStringList, const char*> cases[] = {
        {{"1. А", "2. Б"}, "П р и м е ч а н и я."},
        {{"1. А", "12. Б"}, "П р и м е ч а н и е — "},
        {{"2. А"}, "П р и м е ч а н и е — "},
        {{"А", "2. Б"}, "П р и м е ч а н и е — "},
    };
    for (const auto& [notes, head] : cases) {
        const QStringList before = notes;
        EXPECT_EQ(Spec::NoteHeadSpaced(notes), head) << notes.join('|').toStdString();
        EXPECT_EQ(notes, before);
    }
}
