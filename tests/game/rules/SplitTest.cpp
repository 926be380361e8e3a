/*
 * Checks that split cuts a text at one separator character and keeps only non-empty pieces, so a
 * piece's index can be lower than its field's position in the text, and an empty text gives an
 * empty list.
 */
#include <gtest/gtest.h>

#include "rules/Split.h"

namespace {

struct SplitCase {
    const char* text;
    char sep;
    std::vector<std::string> pieces;
};

TEST(Split, DropsEveryEmptyPiece) {
    const SplitCase cases[] = {
        {"7200;1", ';', {"7200", "1"}},
        {"", ';', {}},
        {";", ';', {}},
        {"a;;b", ';', {"a", "b"}},          // the piece after a double separator moves forward
        {"a;b;", ';', {"a", "b"}},          // no empty last piece
        {";a", ';', {"a"}},
        {"No,No,No", ',', {"No", "No", "No"}},
        {"1:2:3,4:5:2024", ',', {"1:2:3", "4:5:2024"}},
        {"abc", ';', {"abc"}},
    };
    for (const auto& c : cases) EXPECT_EQ(split(c.text, c.sep), c.pieces) << "text: \"" << c.text << "\"";
}

}  // namespace
