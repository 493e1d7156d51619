// Tasks 1 to 4 on inputs written in UTF-8: names cut and padded in
// characters, the results and the program's own texts in UTF-8, and task 4
// pairing its points by name whatever the encoding of each of its two files.
// The strongest check is the twin: the same text saved in Windows-1250 gives
// the same result text, only in the other encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_encoding.h"
#include "platform/win1250.h"
#include "run_fixture.h"

namespace qv::test {
namespace {

// The points of the tests, UTF-8: names of 15, 16 and 17 characters, "Ł" on
// either side of the cut, bad records and points outside the model area.
const std::vector<std::string> kPointLines = {
    "Łódź 52 0 18 19 0 18",
    "ŚwiętokrzyskiŻół 52 0 18 19 0 18",   // 16 characters
    "ŚwiętokrzyskiŻó 52 0 18 19 0 18",    // 15
    "ŚwiętokrzyskiŻółw 52 0 18 19 0 18",  // 17
    "ABCDEFGHIJKLMNOŁP 52 0 18 19 0 18",  // "Ł" the 16th character
    "ABCDEFGHIJKLMNOPŁ 52 0 18 19 0 18",  // "Ł" the 17th
    "Kraków 52 x 18 19 0 18",             // bad
    "Źdźbło 56 0 40 19 0 18",             // outside
    "ŹdźbłoŹdźbłoŹdźbło 47 59 20 19 0 18",
    "ASCII 52 0 18 19 0 18",
};

std::string InputOf(int task) {
  std::string text;
  for (const std::string& line : kPointLines) text += line + (task == 1 ? "" : " 100.5") + "\r\n";
  return text;
}

const char* const kInputs[] = {"bl", "blh_e", "blh_n"};
const char* const kResults[] = {"bln", "blh_n.1", "blh_e.1"};

// Task 1's lines written out by hand, UTF-8, for the plane model.
TEST(Utf8Tasks, Task1LinesInUtf8) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("bl", InputOf(1));
  RunIn(folder, Frame::ETRF2000, OnlyTask(1));
  const PointText in{"IN", 52, 0, "18", 19, 0, "18"};
  // Everything after the name field of every computed line.
  char tail[160];
  std::snprintf(tail, sizeof tail,
                " 52  0 18.00000 19  0 18.00000 %s KSI = %s[\"] ETA = %s[\"]  %s",
                Fixed(PlaneN(in.B(), in.L()), 9, 4).c_str(), Fixed(PlaneKSI(400), 6, 2).c_str(),
                Fixed(PlaneETA(400), 6, 2).c_str(), " PL-ETRF2000");
  EXPECT_EQ(folder.Read("bln"), Lines({
                                    "            Łódź" + std::string(tail),
                                    "ŚwiętokrzyskiŻół" + std::string(tail),
                                    " ŚwiętokrzyskiŻó" + std::string(tail),
                                    "ŚwiętokrzyskiŻół" + std::string(tail),
                                    "ABCDEFGHIJKLMNOŁ" + std::string(tail),
                                    "ABCDEFGHIJKLMNOP" + std::string(tail),
                                    "*** Błędny rekord: Kraków 52 x 18 19 0 18",
                                    "Źdźbło *** punkt poza obszarem dopuszczalnym (1)",
                                    "ŹdźbłoŹdźbłoŹdźb *** punkt poza obszarem dopuszczalnym (1)",
                                    "           ASCII" + std::string(tail),
                                }));
}

// Tasks 1 to 3 in both frames: the UTF-8 input gives, in UTF-8, the very text
// that its Windows-1250 twin gives.
TEST(Utf8Tasks, TasksOneToThreeGiveTheTextOfTheWindows1250Twin) {
  for (Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    WorkFolder utf8, windows1250;
    for (const WorkFolder* f : {&utf8, &windows1250}) f->WriteModel(Plane);
    for (int task = 1; task <= 3; ++task) {
      utf8.Write(kInputs[task - 1], InputOf(task));
      windows1250.Write(kInputs[task - 1], Utf8ToWin1250(InputOf(task)));
    }
    RunIn(utf8, frame, {true, true, true, false});
    RunIn(windows1250, frame, {true, true, true, false});
    for (const char* result : kResults) {
      const std::string bytes = utf8.Read(result);
      EXPECT_EQ(DetectEncoding(bytes).encoding, TextEncoding::Utf8) << result;
      EXPECT_EQ(bytes, Win1250ToUtf8(windows1250.Read(result))) << result;
      EXPECT_EQ(bytes.find("\r\n"), bytes.find('\n') - 1) << result;
    }
    EXPECT_NE(utf8.Read("blh_n.1").find("*** Błedny rekord: Kraków"), std::string::npos);
  }
}

// A byte-order mark is no part of the first name, and the result keeps it.
TEST(Utf8Tasks, ByteOrderMarkKeptInTheResult) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write(
      "bl", std::string(kUtf8ByteOrderMark) + "Łódź 56 0 40 19 0 18\r\nASCII 56 0 40 19 0 18\r\n");
  RunIn(folder, Frame::ETRF2000, OnlyTask(1));
  EXPECT_EQ(folder.Read("bln"), std::string(kUtf8ByteOrderMark) +
                                    Lines({"Łódź *** punkt poza obszarem dopuszczalnym (1)",
                                           "ASCII *** punkt poza obszarem dopuszczalnym (1)"}));
}

// Task 4's files: points with Polish names of 15 to 17 characters (one
// outside the area), vectors between them, one of them bad and one to a point
// the list lacks.
const std::string kPoints = Lines({
    "Łódź 52 0 0 19 0 0 100",
    "ŚwiętokrzyskiŻółw 50 0 0 15 0 0 100",
    "ŚwiętokrzyskiŻó 51 0 0 16 0 0 100",
    "Źdźbło 56 0 40 19 0 0 100",
    "ABCDEFGHIJKLMNOŁP 53 0 0 20 0 0 100",
});
const std::string kVectors = Lines({
    "NrI NrJ DH 1/w",
    "Łódź ŚwiętokrzyskiŻółwie 1.5 0.25",
    "ŚwiętokrzyskiŻó ABCDEFGHIJKLMNOŁ -2.25 0.5",
    "Łódź Źdźbło 1 1",
    "Łódź Kraków x 1",
    "0 0 0 0",
});

std::string In(TextEncoding encoding, const std::string& utf8) {
  return encoding == TextEncoding::Utf8 ? utf8 : Utf8ToWin1250(utf8);
}

// Every pairing of the two files' encodings gives, in the encoding of
// deltah.gps, the text that both in Windows-1250 give.
TEST(Utf8Tasks, Task4PairsNamesAcrossEncodings) {
  for (Frame frame : {Frame::ETRF2000, Frame::ETRF89}) {
    WorkFolder reference;
    reference.WriteModel(Plane);
    reference.Write("blh.grs", Utf8ToWin1250(kPoints));
    reference.Write("deltah.gps", Utf8ToWin1250(kVectors));
    RunIn(reference, frame, OnlyTask(4));
    const std::string expected = Win1250ToUtf8(reference.Read("deltah1"));
    // Three vectors pair their points; the two others are the missing point
    // and the bad record.
    ASSERT_NE(expected.find("*** Brak współrzędnych B,L"), std::string::npos);
    ASSERT_NE(expected.find("Źdźbło *** punkt poza obszarem dopuszczalnym"), std::string::npos);
    ASSERT_NE(expected.find("            Łódź ŚwiętokrzyskiŻół "), std::string::npos);
    ASSERT_NE(expected.find(" ŚwiętokrzyskiŻó ABCDEFGHIJKLMNOŁ"), std::string::npos);

    for (TextEncoding points : {TextEncoding::Windows1250, TextEncoding::Utf8}) {
      for (TextEncoding vectors : {TextEncoding::Windows1250, TextEncoding::Utf8}) {
        WorkFolder folder;
        folder.WriteModel(Plane);
        folder.Write("blh.grs", In(points, kPoints));
        folder.Write("deltah.gps", In(vectors, kVectors));
        RunIn(folder, frame, OnlyTask(4));
        EXPECT_EQ(folder.Read("deltah1"), In(vectors, expected))
            << EncodingName(points) << " points, " << EncodingName(vectors) << " vectors";
      }
    }
  }
}

// A UTF-8 point name that Windows-1250 cannot write pairs with no vector of a
// Windows-1250 file, and its out-of-area line marks the character by "?".
TEST(Utf8Tasks, Task4NameWindows1250CannotHold) {
  WorkFolder folder;
  folder.WriteModel(Plane);
  folder.Write("blh.grs",
               Lines({"Ж1 52 0 0 19 0 0 100", "Ж2 56 0 40 19 0 0 100", "Łódź 50 0 0 15 0 0 100"}));
  folder.Write("deltah.gps", Utf8ToWin1250(Lines({"?1 Łódź 1 1", "0 0 0 0"})));
  RunIn(folder, Frame::ETRF2000, OnlyTask(4));
  EXPECT_EQ(Win1250ToUtf8(folder.Read("deltah1")),
            Lines({"?2 *** punkt poza obszarem dopuszczalnym",
                   "              ?1             Łódź *** Brak współrzędnych B,L",
                   "               0    0    0    0  "}));
}

}  // namespace
}  // namespace qv::test
