#include "lib/i18n/catalog.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include <string>

using libi18nlite::MessageMap;
using libi18nlite::ReadCatalog;

namespace {

std::string Catalog(const std::string& messages) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<language>\r\n<messages>\r\n" + messages +
           "</messages>\r\n</language>\r\n";
}

// The text of whatever ReadCatalog throws, or "" when it succeeds.
std::string FailureOf(const std::string& bytes) {
    try {
        ReadCatalog(bytes);
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(Catalog, ShippedShapeWithAndWithoutByteOrderMarkGivesTheSameMap) {
    const std::string body = Catalog(
        "  <message id=\"A\">First</message>\r\n"
        "  <message id=\"a\">lower</message>\r\n"
        "  <message id=\"Empty\"></message>\r\n"
        "  <message id=\"A\">Second</message>\r\n"
        "  <message id=\"Lines\">Line1\\nLine2</message>\r\n");
    const MessageMap expected = {
        {L"A", L"First"}, {L"a", L"lower"}, {L"Empty", L""}, {L"Lines", L"Line1\nLine2"}};
    EXPECT_EQ(expected, ReadCatalog(body));
    EXPECT_EQ(expected, ReadCatalog("\xEF\xBB\xBF" + body));
}

// RapidXml classifies characters by their low byte; parsing UTF-16 would take U+043C for '<' and
// U+0126 for '&'. The catalog is therefore parsed as UTF-8 bytes.
TEST(Catalog, CharactersWhoseLowByteIsMarkupSurviveParsing) {
    const MessageMap map = ReadCatalog(Catalog(
        "<message id=\"\xD0\xBC\xC4\xA6\">\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E \xC4\xA6 \xF0\x9F\x98\x80</message>"));
    EXPECT_EQ((MessageMap{{L"\u043C\u0126", L"\u043C\u0435\u043D\u044E \u0126 \U0001F600"}}), map);
}

TEST(Catalog, TextIsTheFirstRunOfCharacterDataWithMoreThanWhiteSpace) {
    struct Case {
        const char* name;
        const char* message;
        const wchar_t* text;
    } const cases[] = {
        {"surrounding blanks and CR LF kept", "<message id=\"k\">  a b \r\n</message>", L"  a b \r\n"},
        {"white space alone is empty", "<message id=\"k\"> \r\n\t</message>", L""},
        {"white space written as references is text", "<message id=\"k\">&#32;&#9;&#xD;&#xA;</message>", L" \t\r\n"},
        {"references amid written white space", "<message id=\"k\"> &#32; </message>", L"   "},
        {"referenced blank after a white-space run",
         "<message id=\"k\">\r\n <!-- c --><b/>&#32;</message>", L" "},
        {"comment ends the first run", "<message id=\"k\">one<!-- c -->two</message>", L"one"},
        {"cdata and children are not text", "<message id=\"k\"><![CDATA[x]]><b>y</b> <i/>z</message>", L"z"},
        {"entities decoded", "<message id=\"k\">&lt;&gt;&amp;&quot;&apos;&#65;&#x10FFFF;</message>",
         L"<>&\"'A\U0010FFFF"},
        {"entities in the id", "<message id=\"&amp;&#x41;\">v</message>", nullptr},
        {"escapes after entities", "<message id=\"k\">C:&#92;&#92;Temp\\x\\</message>", L"C:\\Temp"},
    };
    for (const Case& c : cases) {
        const MessageMap map = ReadCatalog(Catalog(c.message));
        if (c.text) {
            ASSERT_EQ(1u, map.count(L"k")) << c.name;
            EXPECT_EQ(c.text, map.at(L"k")) << c.name;
        } else {
            EXPECT_EQ(1u, map.count(L"&A")) << c.name;
        }
    }
}

TEST(Catalog, OnlyTheFirstLanguageAndMessagesElementsAreReadAndOtherElementsAreSkipped) {
    const MessageMap map = ReadCatalog(
        "<!DOCTYPE language><?pi x?><!-- lead -->"
        "<language><other/><messages><note>n</note><message id=\"1\">one</message>"
        "<group><message id=\"deep\">no</message></group><message id=\"2\">two</message></messages>"
        "<messages><message id=\"3\">no</message></messages></language>");
    EXPECT_EQ((MessageMap{{L"1", L"one"}, {L"2", L"two"}}), map);
}

TEST(Catalog, IdsKeepEscapedLineFeedsAndLookupIsExact) {
    libi18nlite::InstallCatalog(ReadCatalog(Catalog("<message id=\"x\\ny\">v</message><message id=\"A\"/>")));
    libi18nlite::CDefaultTranslator translator;
    EXPECT_EQ(L"v", translator.Translate(L"x\ny"));
    EXPECT_EQ(L"x\\ny", translator.Translate(L"x\\ny"));
    EXPECT_TRUE(translator.HasTranslation(L"A"));
    EXPECT_EQ(L"", translator.Translate(L"A"));
    EXPECT_FALSE(libi18nlite::HasTranslation(L"a"));
    EXPECT_EQ(L"Install {PRODUCT} to:", libi18nlite::Translate(L"Install {PRODUCT} to:"));
    libi18nlite::InstallCatalog({});
    EXPECT_FALSE(translator.HasTranslation(L"A"));
}

TEST(Catalog, EmptyMessagesElementIsNoError) {
    EXPECT_TRUE(ReadCatalog("<language><messages/></language>").empty());
}

TEST(Catalog, EachFailureHasItsDocumentedText) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    } const cases[] = {
        {"empty document", "", "No xml node found"},
        {"root named Language", "<Language><messages/></Language>", "No xml node found"},
        {"no messages element", "<language><message id=\"a\"/></language>", "No xml node found"},
        {"message without id", Catalog("<message id=\"a\">x</message><message ID=\"b\">y</message>"),
         "No attribute found"},
        {"invalid lead byte", Catalog("<message id=\"a\">\xFF</message>"), "Invalid UTF-8"},
        {"overlong slash", Catalog("<message id=\"a\">\xC0\xAF</message>"), "Invalid UTF-8"},
        {"lone continuation byte", Catalog("<message id=\"a\">\x80</message>"), "Invalid UTF-8"},
        {"sequence cut inside the text", Catalog("<message id=\"a\">\xE2\x82!</message>"), "Invalid UTF-8"},
        {"sequence cut at the end", Catalog("") + "\xE2\x82", "Not enough space"},
        {"encoded surrogate", Catalog("<message id=\"a\">\xED\xA0\x80</message>"), "Invalid code point"},
        {"above U+10FFFF", Catalog("<message id=\"a\">\xF4\x90\x80\x80</message>"), "Invalid code point"},
        {"reference above U+10FFFF", Catalog("<message id=\"a\">&#x110000;</message>"),
         "invalid numeric character entity"},
        {"text before the root", "x<language><messages/></language>", "expected <"},
        {"second byte-order mark", "\xEF\xBB\xBF\xEF\xBB\xBF<language><messages/></language>", "expected <"},
        {"unclosed element", "<language><messages>", "unexpected end of data"},
        {"zero byte ends the document", std::string("<language><mess\0ages/></language>", 33), "expected >"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error, FailureOf(c.bytes)) << c.name;
}

TEST(Catalog, UnescapeCatalogText) {
    struct Case {
        const wchar_t* in;
        const wchar_t* out;
    } const cases[] = {
        {L"Line1\\nLine2", L"Line1\nLine2"},
        {L"\\r\\t\\\"\\'", L"\r\t\"'"},
        {L"C:\\\\Temp", L"C:\\Temp"},
        {L"\\\\n", L"\\n"},  // an escaped backslash never starts a new escape
        {L"a\\xb", L"ab"},
        {L"end\\", L"end"},
        {L"", L""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.out, libi18nlite::UnescapeCatalogText(c.in)) << c.in;
}

TEST(Catalog, DeepNestingIsRefusedBeforeItReachesTheParser) {
    auto nested = [](size_t depth, const std::string& inner) {
        std::string open, close;
        for (size_t i = 0; i < depth; ++i) {
            open += "<g a='>'>";
            close = "</g>" + close;
        }
        return Catalog("<message id=\"k\">v</message>" + open + inner + close);
    };
    // language and messages are two levels of their own.
    EXPECT_EQ((MessageMap{{L"k", L"v"}}), ReadCatalog(nested(254, "<!-- <x> --><![CDATA[<y>]]><e/>")));
    EXPECT_EQ("element nesting too deep", FailureOf(nested(255, "")));
    std::string flood = "<language><messages>";
    for (int i = 0; i < 100000; ++i) flood += "<a>";
    EXPECT_EQ("element nesting too deep", FailureOf(flood));
}
