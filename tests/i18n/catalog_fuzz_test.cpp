// Mutated catalogs must either parse or fail with one of the reader's documented errors; never
// crash, hang or read past the text.
#include "lib/i18n/catalog.h"

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>
#include <utf8.h>

#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace {

const char kSeedCatalog[] =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n"
    "<!DOCTYPE language [ <!ELEMENT language ANY> ]>\r\n"
    "<language>\r\n<messages>\r\n"
    "  <message id=\"{PRODUCT} Setup\">{PRODUCT} Setup</message>\r\n"
    "  <message id=\"CHECK_WINDOWS_SP\">Line\\nService Pack\xC2\xA0{SP_VERSION}.</message>\r\n"
    "  <message id=\"ru\">\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x8E \xC4\xA6 &amp; &#x43C; &#128512;</message>\r\n"
    "  <!-- comment --><message id=\"c\"><![CDATA[<x>]]> text </message>\r\n"
    "  <message id=\"e\"/>\r\n"
    "</messages>\r\n</language>\r\n";

// Bytes that steer the parser and the decoder into their interesting branches.
const char kInterestingBytes[] = {'<', '>', '/', '!', '?', '&', '#', ';', 'x', '"', '\'', '=', '[', ']', '-',
                                  '\\', ' ', '\0', '\x80', '\xBF', '\xC0', '\xC2', '\xE2', '\xED', '\xEF',
                                  '\xF4', '\xF8', '\xFF'};

std::string Mutate(std::string text, std::mt19937& random) {
    auto pick = [&random](size_t bound) { return std::uniform_int_distribution<size_t>(0, bound)(random); };
    const size_t mutations = 1 + pick(3);
    for (size_t m = 0; m < mutations && !text.empty(); ++m) {
        const size_t at = pick(text.size() - 1);
        switch (pick(5)) {
            case 0: text[at] = kInterestingBytes[pick(sizeof kInterestingBytes - 1)]; break;
            case 1: text.insert(at, 1, kInterestingBytes[pick(sizeof kInterestingBytes - 1)]); break;
            case 2: text.erase(at, 1 + pick(8)); break;
            case 3: text.insert(at, text.substr(pick(text.size() - 1), 1 + pick(16))); break;
            case 4: text.resize(at); break;
            default: text[at] = static_cast<char>(pick(255)); break;
        }
    }
    return text;
}

}  // namespace

TEST(CatalogFuzz, MutatedCatalogsParseOrFailWithADocumentedError) {
    const std::set<std::string> documented = {"Invalid UTF-8", "Not enough space", "Invalid code point",
                                              "No xml node found", "No attribute found"};
    std::mt19937 random(20261212);
    size_t parsed = 0;
    size_t failed = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string mutated = Mutate(kSeedCatalog, random);
        // The reader gets a copy of exactly the mutated length, so any read beyond it would run into
        // memory the test does not own rather than into a convenient terminator.
        const std::string bytes(mutated.data(), mutated.size());
        try {
            libi18nlite::ReadCatalog(bytes);
            ++parsed;
        } catch (const rapidxml::parse_error& error) {
            EXPECT_NE(std::string(), error.what()) << "case " << i;
            ++failed;
        } catch (const utf8::exception& error) {
            EXPECT_EQ(1u, documented.count(error.what())) << "case " << i << ": " << error.what();
            ++failed;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(1u, documented.count(error.what())) << "case " << i << ": " << error.what();
            ++failed;
        }
    }
    // Both outcomes must occur, or the mutations are not reaching the reader's branches.
    EXPECT_GT(parsed, 100u);
    EXPECT_GT(failed, 100u);
}
