// Text on the link is one byte per character: the conversions the windows use, both ways.
#include "base/latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Latin1Text, EachCharacterIsOneByteAndOthersBecomeOneQuestionMark) {
    struct Case {
        QString Text;
        std::string Bytes;
    };
    const Case cases[] = {
        {"", ""},
        {"CQ N0AAA", "CQ N0AAA"},
        {QString::fromUtf8("café"), "caf\xE9"},
        {QString::fromUtf8("ÿ and \u00A0"), "\xFF and \xA0"},
        {QString::fromUtf8("5 €"), "5 ?"},
        {QString::fromUtf8("a😀b"), "a?b"}, // a character beyond 16 bits is still one "?"
        {QString(QChar(0xD800)) + "x", "?x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(ToLatin1(c.Text), c.Bytes);
    }
}

TEST(Latin1Text, EveryByteShowsAsItsOwnCharacterAndGoesBackUnchanged) {
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    const QString text = FromLatin1(bytes);
    ASSERT_EQ(text.size(), 256);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b].unicode(), b);
    EXPECT_EQ(FromLatin1("\xE9t\xE9"), QString::fromUtf8("été"));
    EXPECT_EQ(ToLatin1(text), bytes);
}

} // namespace
