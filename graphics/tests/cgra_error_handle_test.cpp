// The graphics error table, its lookup and the texts CGraErrorHandle builds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "graphics/cgra_error_handle.h"

// An unknown code gets the text of record 0, so the number in the message is 0 and not the 2406
// asked for. Lookup returns the table text as stored: the %s of 2434 is still there, and spacing
// and wording have to match to the character.
TEST(GrErrorText, FindsRecordsAndFallsBackToRecordZero) {
  EXPECT_STREQ(GrErrorText(2450), "Sorvane Error (2450) \n Texture Compile Render: Texture not resident.");
  EXPECT_STREQ(GrErrorText(2406), "Sorvane Error (0) \n Error Code not found. ");
  EXPECT_STREQ(GrErrorText(0), "Sorvane Error (0) \n Error Code not found. ");
  EXPECT_STREQ(GrErrorText(2470), "Sorvane Error (2470) \n Create  Cylindrical Arrow: Invalid input data.");
  EXPECT_STREQ(GrErrorText(2434), "Sorvane Error (2434) \n Create Light. \n Light name already already in use. \n %s");
}

TEST(GrErrorText, TableRecordsAreConsistent) {
  // Asserted, not just expected, because the index 33 used below exists only if the table has 34
  // records.
  ASSERT_EQ(kGrErrorCount, 34);
  EXPECT_EQ(kGrErrorTable[0].code, 0);
  EXPECT_EQ(kGrErrorTable[33].code, 9999);
  for (const GR_ERROR_ENTRY& entry : kGrErrorTable) {
    SCOPED_TRACE(entry.code);
    const std::string prefix = "Sorvane Error (" + std::to_string(entry.code) + ") \n ";
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with test without a scan of the whole text.
    EXPECT_EQ(std::string(entry.text).rfind(prefix, 0), 0u);
    // The flag must agree with the text: 1 exactly when the text has a %s to fill, otherwise 0.
    EXPECT_EQ(entry.takesArgument, std::strstr(entry.text, "%s") != nullptr ? 1 : 0);
  }
}

TEST(CGraErrorHandle, BuildsTheMessage) {
  struct CASE {
    const char* what;
    int code;
    const char* argument;
    // Passed on beside the argument. Some cases make it smaller than the argument's real length to
    // show that the message is not cut to it.
    int length;
    const char* text;
  };
  const CASE cases[] = {
      {"argument put in", 2402, "materials.d", 11,
       "Sorvane Error (2402) \n Reading Graphic File. \n File not found \n materials.d"},
      {"empty argument keeps %s", 2421, "", 0,
       "Sorvane Error (2421) \n Reading Graphic File: \n Graphic Format not available \n %s"},
      {"null argument keeps %s", 2433, nullptr, 5,
       "Sorvane Error (2433) \n Create Camera. \n Camera name already in use. \n %s"},
      {"no placeholder", 9999, "ignored", 7, "Sorvane Error (9999) \n Out of Memory"},
      {"unknown code", 1234, "x", 1, "Sorvane Error (0) \n Error Code not found. "},
      // A length shorter than the text must not cut the buffer short.
      {"length below the argument's", 2402, "a/long/path/to/object.prv", 3,
       "Sorvane Error (2402) \n Reading Graphic File. \n File not found \n a/long/path/to/object.prv"},
      // A name holding a conversion is text, not a format.
      {"argument with %", 2431, "node %s %n %d", 13,
       "Sorvane Error (2431) \n Create Entity. \n Entity name already in use. \n node %s %n %d"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const CGraErrorHandle error(c.code, c.argument, c.length);
    // The code is kept as passed even when the text falls back: 1234 stays 1234 beside the message
    // of record 0.
    EXPECT_EQ(error.GetCode(), c.code);
    EXPECT_STREQ(error.GetText(), c.text);
  }
}

TEST(CGraErrorHandle, CaughtCopiesOwnTheirText) {
  std::string seen;
  try {
    // This string is destroyed while the stack unwinds, before the handler runs. The text can only
    // survive if the error object holds its own copy.
    const std::string name = "club.vof";
    throw CGraErrorHandle(2413, name.c_str(), int(name.size()));
  } catch (const CGraErrorHandle& error) {
    CGraErrorHandle again = error;  // a copy, as catching by value makes
    // Copied into a string declared outside the try block, so it can be compared after both error
    // objects are gone.
    seen = again.GetText();
    EXPECT_EQ(again.GetCode(), 2413);
  }
  EXPECT_EQ(seen,
            "Sorvane Error (2413) \n Velmar Binary Graphic Object File Error. \n Not Velmar Binary file format. \n "
            "club.vof");
}
