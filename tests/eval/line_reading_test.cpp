// The reading of one input line: its fields by the form of the input (the
// record reader's separators, CSV with commas or semicolons, quotes, the
// decimal comma), the roles of the fields by their count or by --columns
// (every field read or the line refused, naming the field), header lines,
// fields quoted in messages, and lines too long to hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/eval/line_fields.h"
#include "cli/eval/line_layout.h"
#include "cli/eval/quoted_field.h"
#include "cli/eval/stream_lines.h"
#include "platform/error.h"

namespace qv {
namespace {

std::vector<std::string> Split(std::string_view line, LineForm form, bool* closed = nullptr) {
  LineFields fields;
  const bool ok = fields.Split(line, form);
  if (closed) *closed = ok;
  return std::vector<std::string>(fields.fields().begin(), fields.fields().end());
}

TEST(LineFields, FormOfTheFirstDataLine) {
  EXPECT_EQ(DetectLineForm("52.25 21.01"), LineForm::Blank);
  EXPECT_EQ(DetectLineForm("52.25\t21.01"), LineForm::Blank);
  EXPECT_EQ(DetectLineForm("52.25,21.01"), LineForm::Comma);
  EXPECT_EQ(DetectLineForm("52,25;21,01"), LineForm::Semicolon);
  EXPECT_EQ(DetectLineForm("A;52.25;21.01"), LineForm::Semicolon);
}

TEST(LineFields, SeparatorsOfEachForm) {
  using Fields = std::vector<std::string>;
  struct Case {
    const char* line;
    LineForm form;
    Fields fields;
  };
  const Case cases[] = {
      // As quavelor-batch reads its records: runs of blanks, tabs, commas and
      // semicolons are one separator.
      {"P1  52 19", LineForm::Blank, {"P1", "52", "19"}},
      {" P1,52;19\t", LineForm::Blank, {"P1", "52", "19"}},
      {"52,25 21,01", LineForm::Blank, {"52", "25", "21", "01"}},
      // CSV: each separator ends one field, empty ones too; blanks around a
      // field are no part of it; a trailing separator adds nothing.
      {"52.25,21.01", LineForm::Comma, {"52.25", "21.01"}},
      {"P1, 52.25 ,21.01", LineForm::Comma, {"P1", "52.25", "21.01"}},
      {"P1,,52.25,21.01", LineForm::Comma, {"P1", "", "52.25", "21.01"}},
      {"P1,52.25,21.01,,", LineForm::Comma, {"P1", "52.25", "21.01"}},
      {"Punkt 1;52,25;21,01", LineForm::Semicolon, {"Punkt 1", "52,25", "21,01"}},
      {";52,25;21,01", LineForm::Semicolon, {"", "52,25", "21,01"}},
      // Quotes: the separator inside is text, "" is one quote.
      {"\"Kowalski, Jan\",52.25,21.01", LineForm::Comma, {"Kowalski, Jan", "52.25", "21.01"}},
      {"\"A \"\"1\"\"\";\"52,25\" ;21,01", LineForm::Semicolon, {"A \"1\"", "52,25", "21,01"}},
  };
  for (const Case& c : cases) {
    bool closed = false;
    EXPECT_EQ(Split(c.line, c.form, &closed), c.fields) << c.line;
    EXPECT_TRUE(closed) << c.line;
  }
  bool closed = true;
  Split("\"P1;52,25;21,01", LineForm::Semicolon, &closed);
  EXPECT_FALSE(closed);
  Split("\"P1\"x;52,25;21,01", LineForm::Semicolon, &closed);
  EXPECT_FALSE(closed);
}

// Views of earlier fields with doubled quotes stay valid however many follow.
TEST(LineFields, ManyQuotedFieldsStayValid) {
  std::string line;
  for (int k = 0; k < 100; ++k) line += "\"a\"\"" + std::to_string(k) + "\";";
  LineFields fields;
  ASSERT_TRUE(fields.Split(line, LineForm::Semicolon));
  ASSERT_EQ(fields.size(), 100);
  for (int k = 0; k < 100; ++k) EXPECT_EQ(fields[k], "a\"" + std::to_string(k));
}

TEST(LineFields, DecimalCommaOnlyAfterSemicolons) {
  std::string scratch;
  EXPECT_EQ(NumberText("52,25", LineForm::Semicolon, scratch), "52.25");
  EXPECT_EQ(NumberText("52.25", LineForm::Semicolon, scratch), "52.25");
  EXPECT_EQ(NumberText("52,25", LineForm::Comma, scratch), "52,25");
  EXPECT_EQ(NumberText("52,25", LineForm::Blank, scratch), "52,25");
}

LayoutRule GeoRule(bool name, bool height, std::vector<int> columns = {}) {
  LayoutRule rule;
  rule.name = name;
  rule.height = height;
  rule.angular = true;
  rule.axisNames = {"szerokość geograficzna", "długość geograficzna"};
  rule.axisShortNames = {"B", "L"};
  rule.columns = std::move(columns);
  return rule;
}

LayoutRule PlaneRule(bool name, bool height) {
  LayoutRule rule = GeoRule(name, height);
  rule.angular = false;
  rule.axisNames = {"współrzędna x", "współrzędna y"};
  rule.axisShortNames = {"x", "y"};
  return rule;
}

// The roles as text, "n=0 p=1,2 h=3", or "!" and the reason.
std::string Roles(const LayoutRule& rule, const std::string& line) {
  LineFields fields;
  fields.Split(line, DetectLineForm(line));
  std::string reason;
  const std::optional<FieldRoles> roles = AssignFields(rule, fields, reason);
  if (!roles) return "! " + reason;
  std::string text = "n=" + std::to_string(roles->name) + " p=";
  for (int k = 0; k < roles->positionCount; ++k) {
    text += (k ? "," : "") + std::to_string(roles->position[static_cast<size_t>(k)]);
  }
  return text + " h=" + std::to_string(roles->height);
}

TEST(LineLayout, EveryFieldReadOrTheLineRefused) {
  struct Case {
    LayoutRule rule;
    const char* line;
    const char* roles;  // or the beginning of "! reason"
  };
  const Case cases[] = {
      {GeoRule(false, false), "52 19", "n=-1 p=0,1 h=-1"},
      {GeoRule(true, false), "P1 52 19", "n=0 p=1,2 h=-1"},
      {GeoRule(true, true), "P1 52 19 100", "n=0 p=1,2 h=3"},
      // The bl layout: degrees, minutes and seconds in six fields.
      {GeoRule(true, false), "Warszawa 52 13 47.12 21 0 42.35", "n=0 p=1,2,3,4,5,6 h=-1"},
      {GeoRule(false, false), "52 15 30.12 21 00 45", "n=-1 p=0,1,2,3,4,5 h=-1"},
      {GeoRule(true, true), "P 52 13 47.12 21 0 42.35 145.2", "n=0 p=1,2,3,4,5,6 h=7"},
      // Too few fields: the first missing.
      {GeoRule(false, false), "52", "! brak długości geograficznej"},
      {GeoRule(true, false), "P1", "! brak szerokości geograficznej"},
      {GeoRule(false, true), "52 19", "! brak wysokości"},
      {PlaneRule(false, false), "500000", "! brak współrzędnej y"},
      // Fields that no layout reads are named.
      {GeoRule(false, false), "52 19 comment",
       "! pole 3 \"comment\" nie jest czytane: wiersz ma 3"},
      {GeoRule(true, false), "A-1 52 19 250", "! pole 4 \"250\" nie jest czytane"},
      {GeoRule(false, false), "Warszawa 52 13 47.12 21 0 42.35",
       "! pole 7 \"42.35\" nie jest czytane: wiersz ma 7 pól"},
      {GeoRule(true, true), "P 52 13 47.12 21 0 42.35 145.2 uwagi",
       "! pole 9 \"uwagi\" nie jest czytane"},
      {PlaneRule(false, false), "5800000 6500000 120", "! pole 3 \"120\" nie jest czytane"},
      // Planar coordinates have no six-field form.
      {PlaneRule(false, false), "1 2 3 4 5 6", "! pole 3 \"3\" nie jest czytane"},
      // CSV: an empty cell is a field too.
      {GeoRule(true, false), "P1,,52.25,21.01", "! pole 4 \"21.01\" nie jest czytane"},
      // --columns: the fields named, in that order; the others left alone.
      {GeoRule(true, false, {2, 5, 4}), "x;P1;y;21,01;52,25;z", "n=1 p=4,3 h=-1"},
      {GeoRule(false, true, {1, 2, 9}), "52 19 x x x x x x 100", "n=-1 p=0,1 h=8"},
      {GeoRule(false, true, {1, 2, 9}), "52 19 100", "! brak pola 9 (wiersz ma 3 pola"},
  };
  for (const Case& c : cases) {
    const std::string got = Roles(c.rule, c.line);
    EXPECT_TRUE(got.starts_with(c.roles)) << c.line << "\n" << got;
  }
}

TEST(LineLayout, ColumnsMustNameEveryFieldRead) {
  EXPECT_NO_THROW(CheckColumns(GeoRule(true, false, {1, 3, 4})));
  EXPECT_NO_THROW(CheckColumns(GeoRule(true, true, {1, 2, 3, 4, 5, 6, 7, 8})));
  EXPECT_THROW(CheckColumns(GeoRule(true, false, {3, 4})), Error);
  EXPECT_THROW(CheckColumns(GeoRule(false, false, {1, 2, 3})), Error);
  LayoutRule plane = PlaneRule(false, false);
  plane.columns = {1, 2, 3, 4, 5, 6};
  EXPECT_THROW(CheckColumns(plane), Error);
}

// A first line is a header only when it can be one: as many fields as are
// read, each a name that looks like no number.  A line of names too short is
// told apart, for the note of its refusal.
TEST(LineLayout, HeaderLinesHaveEnoughNamesAndNoNumbers) {
  struct Case {
    LayoutRule rule;
    const char* line;
    bool header, namesOnly;
  };
  const LayoutRule geo = GeoRule(false, false), named = GeoRule(true, false);
  const Case cases[] = {
      {geo, "nazwa;B;L", true, true},
      {named, "nazwa;B;L", true, true},
      {geo, "Nr X Y H", true, true},
      {geo, "Punkt;B [°];L [°];H", true, true},
      {geo, "N E", true, true},  // letters of hemispheres alone are no angles
      {geo, "L1 L2", true, true},
      // Too few fields for a line of data: a typing error or a title.
      {geo, "x", false, true},
      {named, "B L", false, true},
      {named, "PUNKTY_DO_OBLICZENIA_N", false, true},
      {GeoRule(false, true), "B L", false, true},
      // Number-like: a digit first, or after a sign, point or comma; a
      // number or angle in any form a field is read in.
      {named, "P1 5a.2297 2l.0122", false, false},
      {geo, "A -5x", false, false},
      {geo, "A +.5e", false, false},
      {geo, "A;,5x", false, false},
      {geo, "A E1", false, false},   // an angle with its hemisphere
      {geo, "A N52", false, false},  // the hemisphere in front
      {geo, "A xFF", false, false},  // a hexadecimal whole number
      {geo, "A 52", false, false},
      {geo, "P1;52,25;21,01", false, false},
      {geo, "52 19", false, false},
      {geo, "P1 52N 19E", false, false},
      {geo, "1;2;3", false, false},
      // An empty cell or a field without a letter is no name.
      {named, "Punkt;;L", false, false},
      {geo, "B ?", false, false},
  };
  for (const Case& c : cases) {
    LineFields fields;
    fields.Split(c.line, DetectLineForm(c.line));
    EXPECT_EQ(LooksLikeHeader(c.rule, fields), c.header) << c.line;
    EXPECT_EQ(NamesOnly(c.rule, fields), c.namesOnly) << c.line;
  }
  // With --columns only the fields read count, and each must be there.
  LineFields fields;
  fields.Split("1;nazwa;B;L", LineForm::Semicolon);
  EXPECT_TRUE(LooksLikeHeader(GeoRule(true, false, {2, 3, 4}), fields));
  EXPECT_FALSE(LooksLikeHeader(GeoRule(true, false, {2, 3, 5}), fields));
  EXPECT_TRUE(NamesOnly(GeoRule(true, false, {2, 3, 5}), fields));
}

TEST(QuotedField, CutAfterFortyCharactersAndControlsEscaped) {
  struct Case {
    std::string field, quoted;
  };
  const std::string forty(40, 'x');
  const std::string polish = "łódź";  // 4 characters, 7 bytes
  std::string tenPolish;
  for (int k = 0; k < 10; ++k) tenPolish += polish;
  std::string fortyEscapes;
  for (int k = 0; k < 40; ++k) fortyEscapes += "\\x1b";
  const Case cases[] = {
      {"abc", "\"abc\""},
      {"", "\"\""},
      {forty, "\"" + forty + "\""},
      {forty + "y", "\"" + forty + "…\""},
      {std::string(10'000'000, 'z'), "\"" + std::string(40, 'z') + "…\""},
      {tenPolish, "\"" + tenPolish + "\""},
      {tenPolish + "ą", "\"" + tenPolish + "…\""},
      // Control characters escaped, the cut counted on the field as read.
      {"52\x1b[31m", "\"52\\x1b[31m\""},
      {"a\tb\rc\nd", "\"a\\tb\\rc\\nd\""},
      {std::string("\0\x01\x1f\x7f", 4), "\"\\x00\\x01\\x1f\\x7f\""},
      {"x\xC2\x9By\xC2\xA0", "\"x\\u009by\xC2\xA0\""},  // CSI escaped, a no-break space kept
      {std::string(40, '\x1b') + "z", "\"" + fortyEscapes + "…\""},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendQuotedField(out, c.field);
    EXPECT_EQ(out, c.quoted) << c.field.substr(0, 50);
  }
  // Bytes of another encoding (Windows-1250 "ł" is B3, which UTF-8 would
  // take for a continuation) are held by the byte limit.
  std::string out;
  AppendQuotedField(out, std::string(1'000'000, '\xB3'));
  EXPECT_LE(out.size(), 2 + 160 + 3u);
}

// A line longer than the limit comes cut, once, and the lines after it
// whole: memory holds one buffer whatever the line.
TEST(InputLines, LongLineIsCutAndThenPassedOver) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string text = "52 19\n" + std::string(3 * InputLines::kMostLineBytes + 5, 'x') +
                           "\r\n51 18\n" + std::string(InputLines::kMostLineBytes, 'y') + "\n" +
                           std::string(InputLines::kMostLineBytes + 1, 'w') + "\nz";
  // The writer runs beside the reader, so that the pipe never fills.
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
      const ssize_t n = write(fds[1], p, left);
      if (n <= 0) _exit(1);
      p += n;
      left -= static_cast<size_t>(n);
    }
    _exit(0);
  }
  close(fds[1]);
  InputLines lines(fds[0], "pipe", [] {});
  std::vector<std::pair<std::string, bool>> got;
  InputLine line;
  while (lines.Next(line)) {
    got.emplace_back(std::string(line.text.substr(0, 8)), line.cut);
    EXPECT_LE(line.text.size(), InputLines::kMostLineBytes);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  const std::vector<std::pair<std::string, bool>> expected = {
      {"52 19", false},    {"xxxxxxxx", true}, {"51 18", false},
      {"yyyyyyyy", false}, {"wwwwwwww", true}, {"z", false}};
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace qv
