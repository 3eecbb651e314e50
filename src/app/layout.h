// The stored layout of a window: a small text format read at start-up, one object per control.
//
//   object frmMain: TfrmMain
//     Caption = 'Text with ''quotes'''
//     ClientWidth = 128
//     BorderIcons = [biSystemMenu]
//     object imgStartGame: TImage
//       Left = 8
//     end
//   end
//
// Values are integers, quoted strings (UTF-8, '' for a quote), identifiers (True, bsDialog,
// clBtnFace) and sets of identifiers. A '#' starts a comment line.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct TLayoutValue {
  enum TKind { vkInteger, vkString, vkIdent, vkSet } Kind = vkInteger;
  std::int32_t Integer = 0;
  std::string Text;               // a string's text (UTF-8) or an identifier
  std::vector<std::string> Set;   // the members of a set
};

struct TLayoutProperty {
  std::string Name;  // may be dotted: Font.Height
  TLayoutValue Value;
  int Line = 0;
};

struct TLayoutObject {
  std::string Name;
  std::string ClassName;
  std::vector<TLayoutProperty> Properties;
  std::vector<TLayoutObject> Children;
  int Line = 0;
};

class ELayoutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses one top-level object; throws ELayoutError, naming the line, on anything malformed.
TLayoutObject ParseLayout(const std::string& text);

}  // namespace app
