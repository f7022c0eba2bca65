/*
 * Checks that plat::from_cp1252 turns each byte into one character, that plat::to_cp1252 gives the
 * same bytes back and plat::is_cp1252 accepts the result, and that characters with no byte are
 * rejected by is_cp1252 and written by to_cp1252 as one '?'.
 */
#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "platform/text.h"

namespace {

struct Case {
  const char* name;
  std::string bytes;
  char32_t code_point;
};

// The upper half's interesting corners: the 0x80..0x9F block that differs
// from Latin-1, its five unassigned bytes, and the Latin-1 range.
const Case kCases[] = {
    {"euro", "\x80", 0x20AC},
    {"unassigned 81", "\x81", 0x0081},
    {"low quote", "\x82", 0x201A},
    {"unassigned 8D", "\x8D", 0x008D},
    {"S caron", "\x8A", 0x0160},
    {"trademark", "\x99", 0x2122},
    {"Y diaeresis", "\x9F", 0x0178},
    {"nbsp", "\xA0", 0x00A0},
    {"e acute", "\xE9", 0x00E9},
    {"y diaeresis", "\xFF", 0x00FF},
    {"ascii", "A", 'A'},
    {"nul kept", std::string(1, '\0'), 0},
};

TEST(Cp1252, EachByteMapsToItsCharacterAndBack) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QString u = plat::from_cp1252(c.bytes);
    // One byte must give exactly one character, counted in code points rather than UTF-16 units.
    ASSERT_EQ(u.toUcs4().size(), 1);
    EXPECT_EQ(char32_t(u.toUcs4()[0]), c.code_point);
    EXPECT_EQ(plat::to_cp1252(u), c.bytes);
    EXPECT_TRUE(plat::is_cp1252(u));
  }
}

TEST(Cp1252, EveryByteStringRoundTrips) {
  std::string all;
  for (int b = 0; b < 256; ++b)
    all.push_back(char(b));
  EXPECT_EQ(plat::to_cp1252(plat::from_cp1252(all)), all);
}

TEST(Cp1252, CharactersWithoutAFormAreFlaggedAndBecomeOneQuestionMark) {
  struct Foreign {
    const char* name;
    QString text;
  };
  const Foreign foreign[] = {
      {"cyrillic", QString::fromUtf8("\xD0\x96")},
      {"emoji (surrogate pair)", QString::fromUtf8("\xF0\x9F\x98\x80")},
      {"C1 control without byte", QString(QChar(0x0080))},
  };
  for (const Foreign& f : foreign) {
    SCOPED_TRACE(f.name);
    EXPECT_FALSE(plat::is_cp1252(f.text));
    // The letters around the character show that it becomes exactly one '?' in place, even for the
    // emoji's two UTF-16 units.
    EXPECT_EQ(plat::to_cp1252(QStringLiteral("a") + f.text + QStringLiteral("b")), "a?b");
  }
}

}  // namespace
