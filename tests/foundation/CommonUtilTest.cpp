/*
 * Checks the joining of lists into text and the line-by-line layout of JSON. The layout is
 * compared with fixed results and with a slower regular-expression version written here, which
 * must agree on malformed input as well.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "foundation/CommonUtil.h"

namespace {

// An element type whose text form comes from ToString, to cover lists of objects beside numbers
// and strings.
struct Named {
  std::string name;
  std::string ToString() const { return "<" + name + ">"; }
};

// The tokenizer written as the regular expression it stands for, as a check
// on the hand-written scan.
std::string BeautifyByRegex(const std::string& json) {
  // Groups: 1 an empty pair, 2 an opener, 3 a closer, 4 a key with its colon, 5 the value after
  // it, 6 an opener ending that value, 7 a bare value.
  static const std::regex pattern(
      R"((?:([{\[][}\]],?)|([{\[])|([}\]],?)|([^{}:]+:)([^{}\[\],]*(?:([{\[])|,)?)|([^{}\[\],]+,?)))");
  std::string out;
  int level = 0;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), pattern); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // Lowered before the indent is written, so a closer lines up with its opener's line. The check
    // keeps input such as "}}]" from going below zero.
    if (m[3].matched && level > 0) --level;
    out += std::string(static_cast<size_t>(level) * 4, ' ');
    out += m[4].matched ? m[4].str() + " " + m[5].str() : m[7].matched ? m[7].str() : m.str();
    out += '\n';
    if (m[2].matched || m[6].matched) ++level;
  }
  return out;
}

}  // namespace

TEST(CommonUtilTest, ArrayToStringJoinsTextForms) {
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<int>{}), "[]");
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<int>{3, 1, 2}), "[3,1,2]");
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<int>{-4}), "[-4]");
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<std::string>{"a", "b"}), "[a,b]");
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<double>{1.5, 2}), "[1.5,2]");
  EXPECT_EQ(CommonUtil::ArrayToString(std::vector<Named>{{"x"}, {"y"}}), "[<x>,<y>]");
}

TEST(CommonUtilTest, BeautifyPutsOneTokenALineIndentedByLevel) {
  EXPECT_EQ(CommonUtil::JsonUtil::Beautify(R"({"a":1,"b":{"c":"x"},"d":[],"e":[1,2]})"),
            "{\n"
            "    \"a\": 1,\n"
            "    \"b\": {\n"
            "        \"c\": \"x\"\n"
            "    },\n"
            "    \"d\": [\n"
            "    ],\n"
            "    \"e\": [\n"
            "        1,\n"
            "        2\n"
            "    ]\n"
            "}\n");
  // A bare "[]" is one token and stays on one line, whereas in "d":[] the key takes the opener
  // with it and the closer lands on the next line.
  EXPECT_EQ(CommonUtil::JsonUtil::Beautify("[[],{}]"), "[\n    [],\n    {}\n]\n");
  EXPECT_EQ(CommonUtil::JsonUtil::Beautify(""), "");
}

TEST(CommonUtilTest, BeautifyScansLikeItsPattern) {
  for (const std::string json : {
           R"({"a":1,"b":{"c":"x"},"d":[],"e":[1,2]})",
           R"({"a":[1,2],"b":{"c":3}})",  // a key may swallow the list before it
           R"([{},[],{"k":[{"x":null}]}])",
           R"({ "spaced" : "v" , "n" : -1.5e3 })",
           "}}]{[,,,::a:b,c",
           R"({"url":"http://x/y","t":"a,b"})",
       }) {
    EXPECT_EQ(CommonUtil::JsonUtil::Beautify(json), BeautifyByRegex(json)) << json;
  }
}
