// The stored layout's reader: objects, properties and values, and the texts it refuses.
#include "app/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Layout, ReadsObjectsPropertiesAndValues) {
  const app::TLayoutObject root = app::ParseLayout(
      "\xEF\xBB\xBF# a comment\n"
      "object frmTest: TfrmTest\n"
      "  Caption = 'It''s \xD0\xA2\xD0\xB0'\n"
      "  ClientWidth = 128\n"
      "  Font.Height = -11\n"
      "  BorderIcons = [biSystemMenu, biMinimize]\n"
      "  Font.Style = []\n"
      "  Position = poScreenCenter\n"
      "  object imgOne: TImage\n"
      "    Hint = '\"quoted\"'\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(root.Name, "frmTest");
  EXPECT_EQ(root.ClassName, "TfrmTest");
  ASSERT_EQ(root.Properties.size(), 6u);
  EXPECT_EQ(root.Properties[0].Value.Kind, app::TLayoutValue::vkString);
  EXPECT_EQ(root.Properties[0].Value.Text, "It's \xD0\xA2\xD0\xB0");
  EXPECT_EQ(root.Properties[1].Value.Integer, 128);
  EXPECT_EQ(root.Properties[2].Name, "Font.Height");
  EXPECT_EQ(root.Properties[2].Value.Integer, -11);
  EXPECT_EQ(root.Properties[3].Value.Set, (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
  EXPECT_TRUE(root.Properties[4].Value.Set.empty());
  EXPECT_EQ(root.Properties[4].Value.Kind, app::TLayoutValue::vkSet);
  EXPECT_EQ(root.Properties[5].Value.Kind, app::TLayoutValue::vkIdent);
  ASSERT_EQ(root.Children.size(), 1u);
  EXPECT_EQ(root.Children[0].Name, "imgOne");
  EXPECT_EQ(root.Children[0].Properties[0].Value.Text, "\"quoted\"");
}

TEST(Layout, RejectsMalformedText) {
  const char* const bad[] = {
      "",                                       // no object
      "object a: T\n",                          // no end
      "end\n",                                  // end without object
      "object a: T\nend\nobject b: T\nend\n",   // two top-level objects
      "object a\nend\n",                        // no class
      "object a: T\n  X = 'open\nend\n",        // unterminated string
      "object a: T\n  X = 'a' b\nend\n",        // text after a string
      "object a: T\n  X = [a, \nend\n",         // unterminated set
      "object a: T\n  X = 12x\nend\n",          // bad number
      "object a: T\n  X = 99999999999\nend\n",  // out of range
      "object a: T\n  X = -\nend\n",            // lone minus
      "object a: T\n  X =\nend\n",              // no value
      "object a: T\n  just words\nend\n",       // no '='
      "X = 1\nobject a: T\nend\n",              // property outside an object
      "object a: T\n  1X = 1\nend\n",           // bad name
  };
  for (const char* text : bad) EXPECT_THROW(app::ParseLayout(text), app::ELayoutError) << text;
}

}  // namespace
