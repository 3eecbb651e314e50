// What the user reads at the end of a search, in the window (Russian) and from the tool (English).
#include <gtest/gtest.h>

#include <string>

#include "core/search_end.h"

namespace {

// The tests build a search's outcome by hand, with no search run, and look for fragments of the
// two texts made from it, SearchEndMessage in Russian and SearchEndLine in English. This helper
// sets just the end and the move count; other fields keep their defaults, so a test that depends
// on the visibility fills it in afterwards. Checking fragments leaves the rest of the wording free
// to change.
TSearchAccount Account(TSearchEnd end, int moves = 0) {
  TSearchAccount a;
  a.End = end;
  a.Moves = moves;
  return a;
}

// Compares bytes, case included: a Cyrillic part is found only if the text has the same encoding
// as the literals here.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Kept by hand: an end missing from this list is not compared with the others.
const TSearchEnd kAllEnds[] = {
    TSearchEnd::NoMove,   TSearchEnd::Won,        TSearchEnd::Lost,     TSearchEnd::Fresh,        TSearchEnd::NoWindow,
    TSearchEnd::NoBoard,  TSearchEnd::NotVisible, TSearchEnd::Doubtful, TSearchEnd::Inconsistent, TSearchEnd::Unchanged,
    TSearchEnd::NoAnswer, TSearchEnd::Refused,    TSearchEnd::Stopped,
};

TEST(SearchEnd, EveryEndHasItsOwnWordsInBothLanguages) {
  for (const TSearchEnd a : kAllEnds) {
    for (const TSearchEnd b : kAllEnds) {
      if (a == b) continue;
      // Both accounts have zero moves, so a difference must come from the end itself and not from
      // the count.
      EXPECT_NE(SearchEndMessage(Account(a)), SearchEndMessage(Account(b))) << int(a) << " " << int(b);
      EXPECT_NE(SearchEndLine(Account(a)), SearchEndLine(Account(b))) << int(a) << " " << int(b);
    }
  }
}

TEST(SearchEnd, SaysHowManyMovesWerePlayedBeforeTheEnd) {
  for (const TSearchEnd end : {TSearchEnd::NoMove, TSearchEnd::Won, TSearchEnd::Lost, TSearchEnd::NoAnswer,
                               TSearchEnd::NotVisible, TSearchEnd::Stopped}) {
    SCOPED_TRACE(static_cast<int>(end));
    EXPECT_TRUE(Has(SearchEndMessage(Account(end, 17)), "Сделано ходов: 17."));
    // With no moves the Russian text drops the count sentence, while the English one says so in
    // words.
    EXPECT_FALSE(Has(SearchEndMessage(Account(end, 0)), "Сделано ходов"));
    EXPECT_TRUE(Has(SearchEndLine(Account(end, 17)), "played 17 moves, then "));
    EXPECT_TRUE(Has(SearchEndLine(Account(end, 0)), "played nothing: "));
  }
  // One move takes the singular; 17 above takes the plural.
  EXPECT_TRUE(Has(SearchEndLine(Account(TSearchEnd::Won, 1)), "played 1 move, then "));
  // Won or lost with no move played: the game had ended before the search.
  EXPECT_TRUE(Has(SearchEndMessage(Account(TSearchEnd::Won, 0)), "уже выиграна"));
  EXPECT_FALSE(Has(SearchEndMessage(Account(TSearchEnd::Won, 3)), "уже"));
  EXPECT_TRUE(Has(SearchEndLine(Account(TSearchEnd::Lost, 0)), "already lost"));
}

TEST(SearchEnd, AGameNotInFullViewSaysWhereAndWhichWindowCoversIt) {
  TSearchAccount covered = Account(TSearchEnd::NotVisible);
  covered.Visibility.State = TVisibility::Covered;
  // The title goes in as wide characters and is looked for in a narrow string, so its conversion
  // is checked too.
  covered.Visibility.CoverTitle = L"\u0411\u043b\u043e\u043a\u043d\u043e\u0442";  // "Блокнот"
  covered.Visibility.CoverClass = L"Notepad";
  EXPECT_TRUE(Has(SearchEndMessage(covered), "окно «Блокнот»"));
  EXPECT_TRUE(Has(SearchEndLine(covered), "the window \"Блокнот\" of class \"Notepad\""));
  // State and class stay set from above; with the title empty, the class has to name the window.
  covered.Visibility.CoverTitle.clear();
  EXPECT_TRUE(Has(SearchEndMessage(covered), "окно класса «Notepad»"));

  TSearchAccount off = Account(TSearchEnd::NotVisible);
  off.Visibility.State = TVisibility::OffScreen;
  EXPECT_TRUE(Has(SearchEndMessage(off), "за край экрана"));
  TSearchAccount hidden = Account(TSearchEnd::NotVisible);
  hidden.Visibility.State = TVisibility::Hidden;
  EXPECT_TRUE(Has(SearchEndMessage(hidden), "свёрнуто"));
}

}  // namespace
