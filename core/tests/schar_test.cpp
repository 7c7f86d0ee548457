// Tests of SCHAR: copies, extension assignment and replacement over both separators, its error object.
#include "core/schar.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_exception.h"

// Checks SCHAR through its text and its length together, as a change must keep both in step. A
// table runs each text through ChangeExtension, which edits a name, and AssignExtension, which
// takes the extension out of another string. The later tests cover copies, a string passed to its
// own methods, and the exception that Error throws.
TEST(Schar, ExtensionsAsATable) {
  struct CASE {
    const char* text;
    const char* extension;  // given to ChangeExtension
    const char* changed;    // its result
    const char* assigned;   // AssignExtension of text onto "old"
  };
  // ChangeExtension looks for the dot only after the last / or \, while AssignExtension takes what
  // follows the last dot anywhere. So "a.b/logo" keeps its folder in the first and yields "b/logo"
  // in the second. With "name." the dot counts though nothing follows it, so "old" becomes empty.
  const CASE cases[] = {
      {"logo.bmp", "", "logo", "bmp"},
      {"logo.bmp", "tif", "logo.tif", "bmp"},
      {"logo", "", "logo", "old"},  // no dot: AssignExtension leaves the string
      {"logo", "bmp", "logo.bmp", "old"},
      {"a.b/logo", "", "a.b/logo", "b/logo"},  // the folder's dot is not the file's
      {"a.b\\logo", "x", "a.b\\logo.x", "b\\logo"},
      {"dir.d/sub\\f.tar.gz", "", "dir.d/sub\\f.tar", "gz"},
      {"dir\\sub.d/f", "y", "dir\\sub.d/f.y", "d/f"},
      {"name.", "", "name", ""},
      {".hidden", "", "", "hidden"},
      {"", "e", ".e", "old"},
      {"dir/", "e", "dir/.e", "old"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " + " + c.extension);
    SCHAR changed(c.text);
    changed.ChangeExtension(SCHAR(c.extension));
    EXPECT_STREQ(changed.GetText(), c.changed);
    EXPECT_EQ(changed.GetLength(), int(std::string(c.changed).size()));
    SCHAR assigned("old");
    assigned.AssignExtension(SCHAR(c.text));
    EXPECT_STREQ(assigned.GetText(), c.assigned);
    EXPECT_EQ(assigned.GetLength(), int(std::string(c.assigned).size()));
  }
}

TEST(Schar, CopiesOwnTheirTextAndSelfUseIsSafe) {
  const SCHAR empty;
  EXPECT_STREQ(empty.GetText(), "");
  EXPECT_STREQ(SCHAR(nullptr).GetText(), "");
  SCHAR a("a.txt");
  SCHAR b(a);
  b.ChangeExtension(SCHAR("bmp"));
  EXPECT_STREQ(a.GetText(), "a.txt");
  a = b;
  EXPECT_STREQ(a.GetText(), "a.bmp");
  SCHAR& same = a;
  a = same;
  EXPECT_STREQ(a.GetText(), "a.bmp");
  // Source and target are one object: "bmp" has to be read out of "a.bmp" before that text is
  // given up.
  a.AssignExtension(a);
  EXPECT_STREQ(a.GetText(), "bmp");
  a.ChangeExtension(a);  // "bmp" + "bmp"
  EXPECT_STREQ(a.GetText(), "bmp.bmp");
}

TEST(Schar, ErrorsCarryTheirLocalCodeAndText) {
  struct CASE {
    int local;
    const char* label;
  };
  const CASE cases[] = {{1, "Out of memory"},
                        {2, "Index exceeds string dimensions"},
                        {3, "The string has not extension"},
                        {4, "Number of characters to delete exceeds string dimensions"},
                        {7, "Unknow error code"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.local);
    try {
      // Error must throw; if it returned, the next line would record the failure.
      SCHAR::Error(c.local, "");
      ADD_FAILURE() << "no exception";
    } catch (const ERROR_EXCEPTION& error) {
      // The exception's code is the local one plus 1000, so 3 arrives as 1003, while className
      // spells the local number.
      EXPECT_EQ(error.code, 1000 + c.local);
      EXPECT_STREQ(error.label, c.label);
      EXPECT_STREQ(error.description, "");
      EXPECT_EQ(std::string(error.className), "Error code " + std::to_string(c.local) + " in class SCHAR");
    }
  }
}
