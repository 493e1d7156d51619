// The file name and the folder of a path, as messages name files, and the
// ASCII letter case that file names, options and system names are matched in.
#include "platform/path_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ascii_case.h"

namespace qv {
namespace {

TEST(PathParts, FileNameAndFolderOfAPath) {
  struct Case {
    std::string path, folder, name;
  };
  const std::vector<Case> cases = {
      {"/usr/bin/prog", "/usr/bin", "prog"}, {"/prog", "/", "prog"}, {"/", "/", ""},
      {"prog", ".", "prog"},                 {"a/b", "a", "b"},      {"a/b/", "a/b", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FolderOf(c.path), c.folder) << c.path;
    EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
  }
}

// Only A to Z fold: a byte of a Polish letter (Windows-1250 "\xA3" is Ł,
// UTF-8 "\xC5\x81" too) is never taken for another letter.
TEST(AsciiCase, FoldsTheAsciiLettersAlone) {
  EXPECT_EQ(AsciiLowered("BLH_n.1 \xA3\xC5\x81Z@["), "blh_n.1 \xA3\xC5\x81z@[");
  EXPECT_EQ(AsciiUppered("pl-kron86-nh \xB3`{"), "PL-KRON86-NH \xB3`{");
  EXPECT_TRUE(SameAsciiIgnoringCase("Hn.Rep", "hn.rep"));
  EXPECT_FALSE(SameAsciiIgnoringCase("hn.rep", "hn.re"));
  EXPECT_FALSE(SameAsciiIgnoringCase("\xA3", "\xB3"));  // Ł and ł in Windows-1250
  EXPECT_FALSE(SameAsciiIgnoringCase("@", "`"));
}

}  // namespace
}  // namespace qv
