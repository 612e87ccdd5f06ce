/*
 * Supplies inputs for JSON conformance tests from two sources: a built-in table of named texts,
 * each with a flag telling whether it is to be accepted, and a public test suite on disk that may
 * be absent. The table is built once and handed out by reference. For the suite, SharedJsonSuite()
 * is asked first; its folder goes to SharedJsonSuiteFiles(), and when there is none
 * SharedJsonSuiteMissing() has the message to show. Nothing here parses JSON, so the flags are the
 * whole statement of what is expected.
 */
#include "Support/JsonCases.h"

#include <algorithm>
#include <system_error>

namespace TestSupport {

namespace {

using namespace std::string_literals;  // "..."s keeps NUL bytes in the text

// Nested(2) gives "[[]]": the innermost array is empty and the brackets balance, so depth is the
// one thing that can make a parser refuse it. The depth must not be negative, because it becomes
// an unsigned string length.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Each pass opens an object and an array, which is two levels: NestedObjects(4) gives
// {"a":[{"a":[]}]}. An odd depth is rounded down, so 65 would yield only 64 levels; that is why
// the refused case in the table uses 66.
std::string NestedObjects(int depth) {
  std::string text;
  for (int i = 0; i < depth / 2; ++i) text += "{\"a\":[";
  // Closes in reverse order, the array before the object that holds it.
  for (int i = 0; i < depth / 2; ++i) text += "]}";
  return text;
}

// The flags set a policy that is in places stricter than the JSON grammar, which by itself permits
// escaped lone surrogates, numbers too large for a double and any depth of nesting; all of these
// are refused here. A leading byte order mark, integers beyond 64 bits, duplicate keys and an
// exponent that underflows are accepted. Limits are tested from both sides, such as 64 nested
// arrays against 65. The final case never closes its brackets, so it is invalid at any depth and
// mainly tests that a parser gives up early.
std::vector<JsonCase> MakeCases() {
  // How a text is spelled decides which bytes it holds. Raw literals, R"(...)", leave backslashes
  // for the JSON parser, while "\x01" in an ordinary literal puts the byte itself into the text. A
  // text containing NUL needs the s suffix: "[1]\0"s is four bytes, but without it the text would
  // end at the NUL and become the valid "[1]". A hex escape takes in every hex digit that follows,
  // so a digit right after one has to be written as an escape too.
  return {
      // Structure and whitespace.
      {"empty array", "[]", true},
      {"empty object", "{}", true},
      {"a lone number", "0", true},
      {"a lone negative real", "-0.5", true},
      {"a lone string", "\"text\"", true},
      {"a lone empty string", "\"\"", true},
      {"a lone true", "true", true},
      {"a lone false", "false", true},
      {"a lone null", "null", true},
      {"space, tab, CR and LF around and between values", " \t\r\n[ 1 ,\t2\r\n, {\"a\" :\n 3} ]\n ", true},
      {"an array of every kind of value", "[null, 1, \"1\", {}, [], true, false, -0.5]", true},
      {"objects and arrays inside each other", R"({"a": {"b": [1, {"c": null}], "d": []}, "e": {}})", true},
      {"a UTF-8 byte order mark before the value", "\xef\xbb\xbf{}", true},
      {"an empty text", "", false},
      {"only whitespace", " \n", false},
      {"only a byte order mark", "\xef\xbb\xbf", false},
      {"a broken byte order mark", "\xef\xbb{}", false},
      {"an unclosed array", "[1", false},
      {"an unclosed array after a comma", "[1,", false},
      {"an unclosed object", "{\"a\":1", false},
      {"an unclosed object after its key", "{\"a\"", false},
      {"a lone opening bracket", "[", false},
      {"a lone closing bracket", "]", false},
      {"a lone closing brace", "}", false},
      {"an extra closing bracket", "[1]]", false},
      {"an array closed by a brace", "[}", false},
      {"an object closed by a bracket", "{]", false},
      {"two values at the top", "[][]", false},
      {"two numbers at the top", "1 2", false},
      {"garbage after the value", "{\"a\":1}x", false},
      {"a hash after the value", "[1]#", false},
      {"a missing comma", "[1 true]", false},
      {"a double comma", "[1,,2]", false},
      {"a leading comma", "[,1]", false},
      {"just a comma", "[,]", false},
      {"a trailing comma in an array", "[1,]", false},
      {"a trailing comma in an object", "{\"a\":1,}", false},
      {"several trailing commas", "{\"a\":1,,}", false},
      {"a semicolon for a comma", "[1;2]", false},
      {"a colon in an array", "[\"a\":1]", false},
      {"a missing colon", "{\"a\" 1}", false},
      {"a double colon", "{\"a\"::1}", false},
      {"a comma for a colon", "{\"a\",1}", false},
      {"a missing value", "{\"a\":}", false},
      {"a missing key", "{:1}", false},
      {"a number as a key", "{1:1}", false},
      {"null as a key", "{null:null}", false},
      {"an unquoted key", "{a:1}", false},
      {"a single-quoted key", "{'a':1}", false},
      {"a single-quoted string", "['a']", false},
      {"a block comment after the value", "{\"a\":1}/**/", false},
      {"a block comment inside", "[1/* one */]", false},
      {"a line comment", "[1]// one", false},
      {"a star", "[*]", false},
      {"angle brackets", "<null>", false},
      {"a form feed as whitespace", "[\f]", false},
      {"a vertical tab as whitespace", "[\v1]", false},
      {"a no-break space as whitespace", "[\xc2\xa0\x31]", false},  // \x31 is the digit 1
      {"a word joiner as whitespace", "[\xe2\x81\xa0]", false},

      // Literals.
      {"a capitalised True", "[True]", false},
      {"a truncated null", "[nul]", false},
      {"a truncated true", "tru", false},
      {"a truncated false", "[fals]", false},
      {"a null with an extra letter", "[nulll]", false},
      {"undefined", "[undefined]", false},

      // Numbers.
      {"zero and minus zero", "[0, -0]", true},
      {"a negative integer", "[-123]", true},
      {"a fraction", "[1.5]", true},
      {"exponents of either case", "[1e3, 1E3]", true},
      {"signed exponents", "[1e+3, 1E-3]", true},
      {"a fraction with an exponent", "[123.456e-78]", true},
      {"zero with an exponent", "[0e1, 0e+1, 0.0e-1]", true},
      {"the 64-bit integer limits", "[9223372036854775807, -9223372036854775808, 18446744073709551615]", true},
      {"integers beyond 64 bits (read as reals)", "[123123123123123123123123123123, -123123123123123123123123123123]",
       true},
      {"the largest double", "[1.7976931348623157e308]", true},
      {"the smallest subnormal double", "[4.9e-324]", true},
      {"an underflowing exponent (read as zero)", "[1e-400]", true},
      {"an overflowing exponent", "[1e400]", false},
      {"an overflowing negative exponent", "[-1e400]", false},
      {"a leading zero", "[01]", false},
      {"a negative leading zero", "[-01]", false},
      {"a double zero", "[00]", false},
      {"a plus sign", "[+1]", false},
      {"no integer part", "[.5]", false},
      {"a negative number without integer part", "[-.5]", false},
      {"no fraction digits", "[1.]", false},
      {"no fraction digits, negative", "[-2.]", false},
      {"no fraction digits before an exponent", "[1.e3]", false},
      {"a lone minus", "[-]", false},
      {"a space after the minus", "[- 1]", false},
      {"two minus signs", "[--1]", false},
      {"an exponent without digits", "[1e]", false},
      {"a signed exponent without digits", "[1e+]", false},
      {"a capital exponent without digits", "[0.3E-]", false},
      {"two exponent letters", "[1eE2]", false},
      {"hexadecimal", "[0x1]", false},
      {"digit separators", "[1_000]", false},
      {"two decimal points", "[1.0.0]", false},
      {"NaN", "[NaN]", false},
      {"negative NaN", "[-NaN]", false},
      {"Infinity", "[Infinity]", false},
      {"negative Infinity", "[-Infinity]", false},
      {"an expression", "[1+2]", false},
      {"a letter after the digits", "[1a]", false},
      {"letters after the minus", "[-foo]", false},
      {"a fullwidth digit", "[\xef\xbc\x91]", false},

      // Strings and escapes.
      {"every short escape", R"(["\" \\ \/ \b \f \n \r \t"])", true},
      {"unicode escapes of either case", R"(["\u0041\u00e9\u20AC\u20ac"])", true},
      {"an escaped NUL", R"(["\u0000"])", true},
      {"an escaped surrogate pair", R"(["\ud834\udd1e"])", true},
      {"two, three and four byte UTF-8", "[\"\xc3\xa9\xe2\x82\xac\xf0\x9d\x84\x9e\"]", true},
      {"Cyrillic text", "[\"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82\"]", true},
      {"the non-characters U+FFFF and U+10FFFF", "[\"\xef\xbf\xbf\xf4\x8f\xbf\xbf\"]", true},
      {"an escaped non-character", R"(["\uFFFF"])", true},
      {"a raw DEL", "[\"\x7f\"]", true},
      {"the line and paragraph separators", "[\"\xe2\x80\xa8\xe2\x80\xa9\"]", true},
      {"comment marks inside a string", R"(["/* not a comment */ // nor this"])", true},
      {"duplicate keys (the last one counts)", R"({"a":1,"a":2})", true},
      {"an empty key", R"({"":0})", true},
      {"an escaped NUL in a key", R"({"\u0000":1})", true},
      {"an unclosed string", "[\"abc]", false},
      {"a lone quote", "\"", false},
      {"an escaped closing quote", R"(["\"])", false},
      {"a backslash at the end", "[\"\\", false},
      {"a hex escape", R"(["\x41"])", false},
      {"an unknown escape", R"(["\a"])", false},
      {"an escaped apostrophe", R"(["\'"])", false},
      {"a capital U escape", R"(["\U0041"])", false},
      {"a short unicode escape", R"(["\u12"])", false},
      {"a unicode escape with a non-hex digit", R"(["\u00G0"])", false},
      {"a raw tab", "[\"\t\"]", false},
      {"a raw line feed", "[\"a\nb\"]", false},
      {"a raw control character", "[\"\x01\"]", false},
      {"a raw unit separator", "[\"\x1f\"]", false},
      {"an escaped raw tab", "[\"\\\t\"]", false},
      {"a lone high surrogate", R"(["\ud800"])", false},
      {"a lone low surrogate", R"(["\udc00"])", false},
      {"a high surrogate before a plain letter", R"(["\ud800\u0041"])", false},
      {"an inverted surrogate pair", R"(["\udd1e\ud834"])", false},
      {"a high surrogate before a bad escape", R"(["\ud800\x"])", false},
      {"a lone surrogate in a key", R"({"\udc00":1})", false},

      // Invalid UTF-8.
      {"a lone continuation byte", "[\"\x80\"]", false},
      {"a truncated three-byte sequence", "[\"\xe2\x82\"]", false},
      {"a truncated sequence at the end of the text", "[\"\xe2\x82", false},
      {"an overlong two-byte slash", "[\"\xc0\xaf\"]", false},
      {"an overlong six-byte sequence", "[\"\xfc\x80\x80\x80\x80\xaf\"]", false},
      {"an encoded surrogate", "[\"\xed\xa0\x80\"]", false},
      {"a code point beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]", false},
      {"a Latin-1 byte", "[\"caf\xe9\"]", false},
      {"a 0xFF byte", "[\"\xff\"]", false},
      {"an invalid byte outside a string", "[\xff]", false},
      {"an invalid byte in a key", "{\"\x80\":1}", false},
      {"an invalid byte inside a number", "[1\xe5]", false},

      // NUL bytes and other encodings.
      {"a raw NUL in a string", "[\"a\0b\"]"s, false},
      {"a NUL after the value", "[1]\0"s, false},
      {"UTF-16 little endian with its mark", "\xff\xfe[\0]\0"s, false},
      {"UTF-16 big endian without a mark", "\0[\0]"s, false},

      // Nesting depth: 64 levels are read, deeper is refused before it
      // can exhaust the stack.
      {"64 nested arrays", Nested(64), true},
      {"64 levels of objects and arrays", NestedObjects(64), true},
      {"65 nested arrays", Nested(65), false},
      {"66 levels of objects and arrays", NestedObjects(66), false},
      {"500 nested arrays", Nested(500), false},
      {"100000 opening brackets", std::string(100000, '['), false},
  };
}

}  // namespace

const std::vector<JsonCase>& JsonConformanceCases() {
  // Built on the first call, and the language guarantees that this happens once even with several
  // threads. Since it does not depend on the order in which globals of different source files are
  // set up, the table is complete even for a caller that runs before main(). The returned
  // reference stays good for the rest of the run.
  static const std::vector<JsonCase> cases = MakeCases();
  return cases;
}

// Looks in one place, fixed at build time by STORYGAME_SHARED_DIR. An empty optional means there
// is no such folder, which a caller can tell apart from a folder without matching files.
std::optional<std::filesystem::path> SharedJsonSuite() {
  const std::filesystem::path folder = std::filesystem::path(STORYGAME_SHARED_DIR) / "data/JSONTestSuite/test_parsing";
  std::error_code ec;
  // With the error code passed in, a failed lookup returns false instead of throwing, so an
  // unreadable path counts as no suite.
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  return folder;
}

// Lists the entries directly inside the folder, not those in subfolders, whose file name begins
// with the prefix: "y_" takes "y_array.json" and leaves "n_array.json". An empty prefix takes
// every entry.
std::vector<std::filesystem::path> SharedJsonSuiteFiles(const std::filesystem::path& suite, const std::string& prefix) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // A folder that cannot be opened sets the error code and gives no entries, so the result is an
  // empty list. A caller that only loops over the result would then check nothing, so it has to
  // test for emptiness itself. In the condition below, rfind() with position 0 compares only the
  // start of the name.
  for (const auto& entry : std::filesystem::directory_iterator(suite, ec))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
  // Directory order is unspecified; sorted paths give the same sequence on each run.
  std::sort(files.begin(), files.end());
  return files;
}

std::string SharedJsonSuiteMissing() {
  // STORYGAME_SHARED_DIR must be defined as a string literal, because it is joined to its
  // neighbours at compile time. The message thus names the place that SharedJsonSuite() looked in;
  // if the folder there changes, this text has to change with it.
  return "the public JSON test suite is not beside this checkout (" STORYGAME_SHARED_DIR
         "/data/JSONTestSuite); the project's own conformance table covers the same ground";
}

}  // namespace TestSupport
